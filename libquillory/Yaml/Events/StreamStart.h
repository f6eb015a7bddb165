#pragma once

#include <memory>

#include "libquillory/Yaml/Events/EncodingType.h"
#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

class StreamStart : public Event {
 public:
  explicit StreamStart(EncodingType encoding = EncodingType::ANY_ENCODING);
  // Takes over the parsed encoding.
  StreamStart(FromRaw, const yaml_event_s& raw);
  // Null (with a critical message) when raw is not a YAML_STREAM_START_EVENT.
  static std::shared_ptr<StreamStart> from_raw(const yaml_event_s& raw);

  int get_nesting_increase() const override { return 1; }
  void create_raw_event(yaml_event_s& raw) const override;
  const char* get_type_name() const override { return type_name(); }
  static const char* type_name() { return "QuilloryYamlEventsStreamStart"; }

 private:
  EncodingType encoding_;
};

}  // namespace Quillory::Yaml::Events
