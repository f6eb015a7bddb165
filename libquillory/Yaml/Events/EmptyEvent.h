#pragma once

#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

// An event of type no-event: what a reader holds before its first move.
class EmptyEvent : public Event {
 public:
  EmptyEvent();

  int get_nesting_increase() const override { return 0; }
  // All zero, of type no-event.
  void create_raw_event(yaml_event_s& raw) const override;
  const char* get_type_name() const override { return type_name(); }
  static const char* type_name() { return "QuilloryYamlEventsEmptyEvent"; }
};

}  // namespace Quillory::Yaml::Events
