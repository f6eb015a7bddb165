/*
 * Converts the opening of a YAML list between libyaml's event and an object with its anchor, tag,
 * implicit flag and style. from_raw checks the event type before the FromRaw constructor reads
 * data.sequence_start, and create_raw_event builds a fresh libyaml event from the stored fields.
 */
#include "libquillory/Yaml/Events/SequenceStart.h"

#include <cstring>

#include "libquillory/Yaml/Events/RawEvent.h"

namespace Quillory::Yaml::Events {

SequenceStart::SequenceStart(std::optional<std::string> anchor, std::optional<std::string> tag,
                             bool is_implicit, SequenceStyle style)
    : NodeEvent(EventType::SEQUENCE_START, std::move(anchor), std::move(tag)),
      is_implicit_(is_implicit),
      style_(style) {}

SequenceStart::SequenceStart(FromRaw, const yaml_event_s& raw)
    : NodeEvent(raw),
      is_implicit_(raw.data.sequence_start.implicit != 0),
      style_(static_cast<SequenceStyle>(raw.data.sequence_start.style)) {}

std::shared_ptr<SequenceStart> SequenceStart::from_raw(const yaml_event_s& raw) {
  if (!check_raw_type(raw, YAML_SEQUENCE_START_EVENT, "SequenceStart::from_raw",
                      "YAML_SEQUENCE_START_EVENT")) {
    return nullptr;
  }
  return std::make_shared<SequenceStart>(FromRaw{}, raw);
}

void SequenceStart::create_raw_event(yaml_event_s& raw) const {
  // libyaml fills the event only when its initializer succeeds, so clearing it first leaves
  // YAML_NO_EVENT rather than stale bytes after a failure.
  std::memset(&raw, 0, sizeof raw);
  yaml_sequence_start_event_initialize(&raw, RawEvent::text(get_anchor()),
                                       RawEvent::text(get_tag()), is_implicit_,
                                       static_cast<yaml_sequence_style_t>(style_));
}

}  // namespace Quillory::Yaml::Events
