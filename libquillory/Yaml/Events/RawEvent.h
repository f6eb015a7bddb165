#pragma once

#include <yaml.h>

#include <optional>
#include <string>

namespace Quillory::Yaml::Events {

// Owns one libyaml event and deletes it. Internal to the library (it needs libyaml's header).
class RawEvent {
 public:
  RawEvent() = default;
  ~RawEvent() { yaml_event_delete(&event_); }
  RawEvent(const RawEvent&) = delete;
  RawEvent& operator=(const RawEvent&) = delete;

  yaml_event_t& get() { return event_; }
  const yaml_event_t& get() const { return event_; }

  // Deletes the held event and takes over other's, leaving other all zero.
  void take(yaml_event_t& other) {
    yaml_event_delete(&event_);
    event_ = other;
    other = yaml_event_t{};
  }

  // libyaml's initializers take mutable pointers but copy the text.
  static yaml_char_t* text(const std::optional<std::string>& value) {
    return value ? text(*value) : nullptr;
  }
  static yaml_char_t* text(const std::string& value) {
    return reinterpret_cast<yaml_char_t*>(const_cast<char*>(value.c_str()));
  }

 private:
  yaml_event_t event_{};
};

}  // namespace Quillory::Yaml::Events
