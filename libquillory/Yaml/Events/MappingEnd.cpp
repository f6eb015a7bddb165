/*
 * Converts the end of a mapping between its object form and libyaml's raw event, which carries no
 * data beyond type and marks.
 */
#include "libquillory/Yaml/Events/MappingEnd.h"

#include <yaml.h>

#include <cstring>

namespace Quillory::Yaml::Events {

MappingEnd::MappingEnd() : Event(EventType::MAPPING_END) {}

MappingEnd::MappingEnd(FromRaw, const yaml_event_s& raw) : Event(raw) {}

std::shared_ptr<MappingEnd> MappingEnd::from_raw(const yaml_event_s& raw) {
  if (!check_raw_type(raw, YAML_MAPPING_END_EVENT, "MappingEnd::from_raw",
                      "YAML_MAPPING_END_EVENT"))
    return nullptr;
  // make_shared needs a public constructor; the FromRaw argument keeps outside code from calling
  // it and skipping the type check.
  return std::make_shared<MappingEnd>(FromRaw{}, raw);
}

void MappingEnd::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  yaml_mapping_end_event_initialize(&raw);
}

}  // namespace Quillory::Yaml::Events
