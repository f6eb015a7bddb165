/*
 * Holds the anchor and tag shared by the node events. Values given by a caller pass an anchor
 * check, while those from a parsed event are copied out of the union member that fits its type.
 */
#include "libquillory/Yaml/Events/NodeEvent.h"

#include <glib.h>
#include <yaml.h>

#include "libquillory/Helpers/RegexHelper.h"

namespace Quillory::Yaml::Events {

namespace {

// Keeps absent and empty apart: a null pointer gives nullopt, an empty C string gives an empty
// string.
std::optional<std::string> optional_text(const yaml_char_t* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text));
}

// The anchor, tag and kind of a node event sit in a different union member per kind.
const yaml_char_t* raw_anchor(const yaml_event_s& raw) {
  switch (raw.type) {
    case YAML_SCALAR_EVENT:
      return raw.data.scalar.anchor;
    case YAML_SEQUENCE_START_EVENT:
      return raw.data.sequence_start.anchor;
    case YAML_MAPPING_START_EVENT:
      return raw.data.mapping_start.anchor;
    // Other event types have no member read here, so they count as having no anchor.
    default:
      return nullptr;
  }
}

const yaml_char_t* raw_tag(const yaml_event_s& raw) {
  switch (raw.type) {
    case YAML_SCALAR_EVENT:
      return raw.data.scalar.tag;
    case YAML_SEQUENCE_START_EVENT:
      return raw.data.sequence_start.tag;
    case YAML_MAPPING_START_EVENT:
      return raw.data.mapping_start.tag;
    default:
      return nullptr;
  }
}

}  // namespace

NodeEvent::NodeEvent(EventType event_type, std::optional<std::string> anchor,
                     std::optional<std::string> tag)
    : Event(event_type) {
  // Despite the helper's name, a match means the anchor is accepted. A missing anchor skips the
  // check, and the check comes before the move because the message still needs the text.
  if (anchor && !Helpers::RegexHelper::get_non_alpha_numeric_characters().match(*anchor)) {
    g_error("NodeEvent:12: Anchor value must contain alphanumerical characters only: %s.",
            anchor->c_str());
  }
  anchor_ = std::move(anchor);
  tag_ = std::move(tag);
}

NodeEvent::NodeEvent(const yaml_event_s& raw)
    : Event(raw), anchor_(optional_text(raw_anchor(raw))), tag_(optional_text(raw_tag(raw))) {}

}  // namespace Quillory::Yaml::Events
