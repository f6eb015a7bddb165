#pragma once

#include <memory>
#include <string>

#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

class AnchorAlias : public Event {
 public:
  explicit AnchorAlias(std::string anchor);
  // Stops the program when the parsed anchor is not made of letters, digits, '_' and '-' only.
  AnchorAlias(FromRaw, const yaml_event_s& raw);
  // Null (with a critical message) when raw is not a YAML_ALIAS_EVENT.
  static std::shared_ptr<AnchorAlias> from_raw(const yaml_event_s& raw);

  const std::string& get_anchor() const { return anchor_; }

  int get_nesting_increase() const override { return 0; }
  void create_raw_event(yaml_event_s& raw) const override;
  const char* get_type_name() const override { return type_name(); }
  static const char* type_name() { return "QuilloryYamlEventsAnchorAlias"; }

 private:
  std::string anchor_;
};

}  // namespace Quillory::Yaml::Events
