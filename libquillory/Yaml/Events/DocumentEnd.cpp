/*
 * Converts the end of a document between libyaml's event and an Event object; the implicit flag is
 * the only data that belongs to it.
 */
#include "libquillory/Yaml/Events/DocumentEnd.h"

#include <yaml.h>

#include <cstring>

namespace Quillory::Yaml::Events {

DocumentEnd::DocumentEnd(bool is_implicit)
    : Event(EventType::DOCUMENT_END), is_implicit_(is_implicit) {}

DocumentEnd::DocumentEnd(FromRaw, const yaml_event_s& raw)
    : Event(raw), is_implicit_(raw.data.document_end.implicit != 0) {}

std::shared_ptr<DocumentEnd> DocumentEnd::from_raw(const yaml_event_s& raw) {
  // The type is checked first because data is a union: document_end is meaningful only for this
  // kind of event.
  if (!check_raw_type(raw, YAML_DOCUMENT_END_EVENT, "DocumentEnd::from_raw",
                      "YAML_DOCUMENT_END_EVENT")) {
    return nullptr;
  }
  return std::make_shared<DocumentEnd>(FromRaw{}, raw);
}

void DocumentEnd::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  yaml_document_end_event_initialize(&raw, is_implicit_);
}

}  // namespace Quillory::Yaml::Events
