/*
 * Converts the start of a mapping to and from libyaml's raw event, with anchor and tag handled by
 * NodeEvent.
 */
#include "libquillory/Yaml/Events/MappingStart.h"

#include <cstring>

#include "libquillory/Yaml/Events/RawEvent.h"

namespace Quillory::Yaml::Events {

MappingStart::MappingStart(std::optional<std::string> anchor, std::optional<std::string> tag,
                           bool is_implicit, MappingStyle style)
    : NodeEvent(EventType::MAPPING_START, std::move(anchor), std::move(tag)),
      is_implicit_(is_implicit),
      style_(style) {}

MappingStart::MappingStart(FromRaw, const yaml_event_s& raw)
    : NodeEvent(raw),
      is_implicit_(raw.data.mapping_start.implicit != 0),
      style_(static_cast<MappingStyle>(raw.data.mapping_start.style)) {}

std::shared_ptr<MappingStart> MappingStart::from_raw(const yaml_event_s& raw) {
  if (!check_raw_type(raw, YAML_MAPPING_START_EVENT, "MappingStart::from_raw",
                      "YAML_MAPPING_START_EVENT")) {
    return nullptr;
  }
  return std::make_shared<MappingStart>(FromRaw{}, raw);
}

void MappingStart::create_raw_event(yaml_event_s& raw) const {
  // If libyaml refuses the anchor or tag, raw keeps these zeros and reads as no-event.
  std::memset(&raw, 0, sizeof raw);
  yaml_mapping_start_event_initialize(&raw, RawEvent::text(get_anchor()), RawEvent::text(get_tag()),
                                      is_implicit_, static_cast<yaml_mapping_style_t>(style_));
}

}  // namespace Quillory::Yaml::Events
