#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/Yaml/Events/NodeEvent.h"
#include "libquillory/Yaml/ScalarStyle.h"

namespace Quillory::Yaml::Events {

class Scalar : public NodeEvent {
 public:
  Scalar(std::optional<std::string> anchor, std::optional<std::string> tag, std::string value,
         bool is_plain_implicit, bool is_quoted_implicit, ScalarStyle style = ScalarStyle::ANY);
  // The value ends at its first NUL byte, as libyaml's C string holds it.
  Scalar(FromRaw, const yaml_event_s& raw);
  // Null (with a critical message) when raw is not a YAML_SCALAR_EVENT.
  static std::shared_ptr<Scalar> from_raw(const yaml_event_s& raw);

  const std::string& get_value() const { return value_; }
  bool get_is_plain_implicit() const { return is_plain_implicit_; }
  bool get_is_quoted_implicit() const { return is_quoted_implicit_; }
  ScalarStyle get_style() const { return style_; }
  bool get_is_canonical() const override { return !is_plain_implicit_ && !is_quoted_implicit_; }

  int get_nesting_increase() const override { return 0; }
  void create_raw_event(yaml_event_s& raw) const override;
  std::string to_string() const override;
  const char* get_type_name() const override { return type_name(); }
  static const char* type_name() { return "QuilloryYamlEventsScalar"; }

 private:
  std::string value_;
  bool is_plain_implicit_;
  bool is_quoted_implicit_;
  ScalarStyle style_;
};

}  // namespace Quillory::Yaml::Events
