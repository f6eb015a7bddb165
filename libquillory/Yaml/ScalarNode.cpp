#include "libquillory/Yaml/ScalarNode.h"

#include <glib.h>

#include <cstring>

#include "libquillory/Yaml/EmptyScalarNode.h"
#include "libquillory/Yaml/Events/RawEvent.h"
#include "libquillory/Yaml/Events/Scalar.h"

namespace Quillory::Yaml {

namespace {

std::optional<std::string> optional_text(const yaml_char_t* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text));
}

}  // namespace

ScalarNode::ScalarNode(std::optional<std::string> anchor, std::optional<std::string> tag,
                       std::string value, bool is_plain_implicit, bool is_quoted_implicit,
                       ScalarStyle style)
    : Node(std::move(anchor), std::move(tag)),
      value_(std::move(value)),
      is_plain_implicit_(is_plain_implicit),
      is_quoted_implicit_(is_quoted_implicit),
      style_(style) {}

std::shared_ptr<ScalarNode> ScalarNode::from_event(const Events::Scalar& event) {
  return std::make_shared<ScalarNode>(event.get_anchor(), event.get_tag(), event.get_value(),
                                      event.get_is_plain_implicit(), event.get_is_quoted_implicit(),
                                      event.get_style());
}

std::shared_ptr<ScalarNode> ScalarNode::from_raw(const yaml_event_s& raw) {
  if (raw.type != YAML_SCALAR_EVENT) {
    g_critical("ScalarNode::from_raw: assertion 'event->type == YAML_SCALAR_EVENT' failed");
    return nullptr;
  }
  const auto& data = raw.data.scalar;
  return std::make_shared<ScalarNode>(
      optional_text(data.anchor), optional_text(data.tag),
      std::string(data.value ? reinterpret_cast<const char*>(data.value) : ""),
      data.plain_implicit != 0, data.quoted_implicit != 0, static_cast<ScalarStyle>(data.style));
}

std::shared_ptr<Events::Event> ScalarNode::get_event() const {
  return std::make_shared<Events::Scalar>(get_anchor(), get_tag(), value_, is_plain_implicit_,
                                          is_quoted_implicit_, style_);
}

void ScalarNode::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  yaml_scalar_event_initialize(&raw, Events::RawEvent::text(get_anchor()),
                               Events::RawEvent::text(get_tag()), Events::RawEvent::text(value_),
                               static_cast<int>(std::strlen(value_.c_str())), is_plain_implicit_,
                               is_quoted_implicit_, static_cast<yaml_scalar_style_t>(style_));
}

const std::shared_ptr<ScalarNode>& ScalarNode::get_empty() {
  static const auto* empty = new std::shared_ptr<ScalarNode>(std::make_shared<EmptyScalarNode>());
  return *empty;
}

}  // namespace Quillory::Yaml
