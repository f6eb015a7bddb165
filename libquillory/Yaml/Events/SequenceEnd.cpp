/*
 * Converts the end of a sequence between its object form and libyaml's raw event.
 */
#include "libquillory/Yaml/Events/SequenceEnd.h"

#include <yaml.h>

#include <cstring>

namespace Quillory::Yaml::Events {

SequenceEnd::SequenceEnd() : Event(EventType::SEQUENCE_END) {}

SequenceEnd::SequenceEnd(FromRaw, const yaml_event_s& raw) : Event(raw) {}

std::shared_ptr<SequenceEnd> SequenceEnd::from_raw(const yaml_event_s& raw) {
  // EventReader chooses this factory by raw type, so the null result concerns direct callers, who
  // must check for it.
  if (!check_raw_type(raw, YAML_SEQUENCE_END_EVENT, "SequenceEnd::from_raw",
                      "YAML_SEQUENCE_END_EVENT"))
    return nullptr;
  return std::make_shared<SequenceEnd>(FromRaw{}, raw);
}

void SequenceEnd::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  // Sets only the type; no text is attached, and the marks stay zero.
  yaml_sequence_end_event_initialize(&raw);
}

}  // namespace Quillory::Yaml::Events
