/*
 * Converts a scalar between its object form and libyaml's raw event. Parsed text is copied into
 * the object, so it does not depend on the raw event's lifetime.
 */
#include "libquillory/Yaml/Events/Scalar.h"

#include <cstring>

#include "libquillory/Yaml/Events/RawEvent.h"

namespace Quillory::Yaml::Events {

Scalar::Scalar(std::optional<std::string> anchor, std::optional<std::string> tag, std::string value,
               bool is_plain_implicit, bool is_quoted_implicit, ScalarStyle style)
    : NodeEvent(EventType::SCALAR, std::move(anchor), std::move(tag)),
      value_(std::move(value)),
      is_plain_implicit_(is_plain_implicit),
      is_quoted_implicit_(is_quoted_implicit),
      style_(style) {}

Scalar::Scalar(FromRaw, const yaml_event_s& raw)
    : NodeEvent(raw),
      value_(raw.data.scalar.value ? reinterpret_cast<const char*>(raw.data.scalar.value) : ""),
      is_plain_implicit_(raw.data.scalar.plain_implicit != 0),
      is_quoted_implicit_(raw.data.scalar.quoted_implicit != 0),
      style_(static_cast<ScalarStyle>(raw.data.scalar.style)) {}

std::shared_ptr<Scalar> Scalar::from_raw(const yaml_event_s& raw) {
  // The constructor reads data.scalar unchecked, so the type has to be settled first.
  if (!check_raw_type(raw, YAML_SCALAR_EVENT, "Scalar::from_raw", "YAML_SCALAR_EVENT")) {
    return nullptr;
  }
  return std::make_shared<Scalar>(FromRaw{}, raw);
}

void Scalar::create_raw_event(yaml_event_s& raw) const {
  // libyaml rejects text that is not UTF-8; raw then stays zero, and the emitter fails on it
  // instead of reading stray memory.
  std::memset(&raw, 0, sizeof raw);
  yaml_scalar_event_initialize(&raw, RawEvent::text(get_anchor()), RawEvent::text(get_tag()),
                               RawEvent::text(value_),
                               static_cast<int>(std::strlen(value_.c_str())), is_plain_implicit_,
                               is_quoted_implicit_, static_cast<yaml_scalar_style_t>(style_));
}

// Shows the value as it is, without quotes or escapes: 42 gives "[Scalar, value: 42]".
std::string Scalar::to_string() const { return "[Scalar, value: " + value_ + "]"; }

}  // namespace Quillory::Yaml::Events
