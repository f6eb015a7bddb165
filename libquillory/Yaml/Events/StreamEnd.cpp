/*
 * Converts the end-of-stream marker to and from libyaml's event; the marker adds no fields to its
 * base, so the type check in from_raw is the one condition to meet before construction.
 */
#include "libquillory/Yaml/Events/StreamEnd.h"

#include <yaml.h>

#include <cstring>

namespace Quillory::Yaml::Events {

StreamEnd::StreamEnd() : Event(EventType::STREAM_END) {}

StreamEnd::StreamEnd(FromRaw, const yaml_event_s& raw) : Event(raw) {}

std::shared_ptr<StreamEnd> StreamEnd::from_raw(const yaml_event_s& raw) {
  if (!check_raw_type(raw, YAML_STREAM_END_EVENT, "StreamEnd::from_raw", "YAML_STREAM_END_EVENT"))
    return nullptr;
  return std::make_shared<StreamEnd>(FromRaw{}, raw);
}

void StreamEnd::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  yaml_stream_end_event_initialize(&raw);
}

}  // namespace Quillory::Yaml::Events
