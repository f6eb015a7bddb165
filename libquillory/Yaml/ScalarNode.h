#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/Yaml/Node.h"
#include "libquillory/Yaml/ScalarStyle.h"

namespace Quillory::Yaml {

namespace Events {
class Scalar;
}

// A scalar's value is bytes. Valid UTF-8 is written as it stands; other bytes (a Latin-1 file
// name) are written as their base64 under the tag !!binary, and such a scalar reads back as the
// plain string scalar of the same bytes, so every reader of strings gets them unchanged.
class ScalarNode : public Node {
 public:
  ScalarNode(std::optional<std::string> anchor, std::optional<std::string> tag, std::string value,
             bool is_plain_implicit = true, bool is_quoted_implicit = false,
             ScalarStyle style = ScalarStyle::ANY);
  // A !!binary event becomes the string scalar of its bytes (a text that is not base64 stays).
  static std::shared_ptr<ScalarNode> from_event(const Events::Scalar& event);
  // As from_event. The value ends at its first NUL byte. Null (with a critical message) for
  // another event type.
  static std::shared_ptr<ScalarNode> from_raw(const yaml_event_s& raw);

  const std::string& get_value() const { return value_; }
  bool get_is_plain_implicit() const { return is_plain_implicit_; }
  bool get_is_quoted_implicit() const { return is_quoted_implicit_; }
  ScalarStyle get_style() const { return style_; }

  NodeType get_node_type() const override { return NodeType::SCALAR; }
  bool get_is_canonical() const override { return !is_plain_implicit_ && !is_quoted_implicit_; }
  // The scalar as it is written: a value that is not UTF-8 as its !!binary form.
  std::shared_ptr<Events::Event> get_event() const override;
  void create_raw_event(yaml_event_s& raw) const override;
  // The raw event of a scalar node of these fields, made without one, for writers that emit
  // events straight from their objects.
  static void create_raw_event(yaml_event_s& raw, const std::optional<std::string>& anchor,
                               const std::optional<std::string>& tag, const std::string& value,
                               bool is_plain_implicit, bool is_quoted_implicit, ScalarStyle style);

  // The empty plain scalar without tag.
  static const std::shared_ptr<ScalarNode>& get_empty();

 private:
  std::string value_;
  bool is_plain_implicit_;
  bool is_quoted_implicit_;
  ScalarStyle style_;
};

}  // namespace Quillory::Yaml
