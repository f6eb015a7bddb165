/*
 * Gives the event classes their shared base state: a type alone when built by hand, or type and
 * both marks when copied from a raw event.
 */
#include "libquillory/Yaml/Events/Event.h"

#include <glib.h>
#include <yaml.h>

namespace Quillory::Yaml::Events {

Event::Event(EventType event_type) : event_type_(event_type) {}

Event::Event(const yaml_event_s& raw)
    : start_(Mark::from_raw(raw.start_mark)),
      end_(Mark::from_raw(raw.end_mark)),
      event_type_(static_cast<EventType>(raw.type)) {}

Event::~Event() = default;

std::string Event::to_string() const {
  std::string name = get_type_name();
  static constexpr std::string_view prefix = "QuilloryYamlEvents";
  // Erasing shifts the rest of the name down to at, so the search resumes there.
  // "QuilloryYamlEventsScalar" becomes "Scalar" and prints as "[Scalar]".
  for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) {
    name.erase(at, prefix.size());
  }
  return "[" + name + "]";
}

bool Event::check_raw_type(const yaml_event_s& raw, int expected, const char* function,
                           const char* expected_name) {
  if (raw.type == expected) return true;
  g_critical("%s: assertion 'event->type == %s' failed", function, expected_name);
  return false;
}

}  // namespace Quillory::Yaml::Events
