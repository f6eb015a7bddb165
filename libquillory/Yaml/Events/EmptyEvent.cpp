/*
 * Builds the event that stands for no event at all, without marks or data.
 */
#include "libquillory/Yaml/Events/EmptyEvent.h"

#include <yaml.h>

#include <cstring>

namespace Quillory::Yaml::Events {

EmptyEvent::EmptyEvent() : Event(EventType::NO_EVENT) {}

void EmptyEvent::create_raw_event(yaml_event_s& raw) const { std::memset(&raw, 0, sizeof raw); }

}  // namespace Quillory::Yaml::Events
