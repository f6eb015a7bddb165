/*
 * Converts the start-of-stream marker and its encoding to and from libyaml's event. from_raw must
 * check the type first, because the FromRaw constructor reads data.stream_start, a union member
 * that has meaning for this event type alone.
 */
#include "libquillory/Yaml/Events/StreamStart.h"

#include <yaml.h>

#include <cstring>

namespace Quillory::Yaml::Events {

StreamStart::StreamStart(EncodingType encoding)
    : Event(EventType::STREAM_START), encoding_(encoding) {}

StreamStart::StreamStart(FromRaw, const yaml_event_s& raw)
    : Event(raw), encoding_(static_cast<EncodingType>(raw.data.stream_start.encoding)) {}

std::shared_ptr<StreamStart> StreamStart::from_raw(const yaml_event_s& raw) {
  if (!check_raw_type(raw, YAML_STREAM_START_EVENT, "StreamStart::from_raw",
                      "YAML_STREAM_START_EVENT")) {
    return nullptr;
  }
  return std::make_shared<StreamStart>(FromRaw{}, raw);
}

void StreamStart::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  // The encoding is cast by number here and in the FromRaw constructor, so EncodingType has to
  // share libyaml's numbering.
  yaml_stream_start_event_initialize(&raw, static_cast<yaml_encoding_t>(encoding_));
}

}  // namespace Quillory::Yaml::Events
