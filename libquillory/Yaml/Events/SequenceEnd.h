#pragma once

#include <memory>

#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

class SequenceEnd : public Event {
 public:
  SequenceEnd();
  SequenceEnd(FromRaw, const yaml_event_s& raw);
  // Null (with a critical message) when raw is not a YAML_SEQUENCE_END_EVENT.
  static std::shared_ptr<SequenceEnd> from_raw(const yaml_event_s& raw);

  int get_nesting_increase() const override { return -1; }
  void create_raw_event(yaml_event_s& raw) const override;
  const char* get_type_name() const override { return type_name(); }
  static const char* type_name() { return "QuilloryYamlEventsSequenceEnd"; }
};

}  // namespace Quillory::Yaml::Events
