/*
 * Declares the event that closes a document, built either from a flag or from a libyaml event. Its
 * nesting change of -1 cancels the +1 of DocumentStart.
 */
#pragma once

#include <memory>

#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

class DocumentEnd : public Event {
 public:
  explicit DocumentEnd(bool is_implicit);
  // raw must be a document end event; from_raw() checks this before calling.
  DocumentEnd(FromRaw, const yaml_event_s& raw);
  // Null (with a critical message) when raw is not a YAML_DOCUMENT_END_EVENT.
  static std::shared_ptr<DocumentEnd> from_raw(const yaml_event_s& raw);

  bool get_is_implicit() const { return is_implicit_; }

  int get_nesting_increase() const override { return -1; }
  void create_raw_event(yaml_event_s& raw) const override;
  const char* get_type_name() const override { return type_name(); }
  static const char* type_name() { return "QuilloryYamlEventsDocumentEnd"; }

 private:
  bool is_implicit_;
};

}  // namespace Quillory::Yaml::Events
