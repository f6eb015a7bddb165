/*
 * Carries a document's start between libyaml's event and an Event object: the optional version,
 * the tag directives and the implicit flag. Reading copies the strings out of the raw event, so
 * these members do not depend on its lifetime; writing builds temporary libyaml structs that are
 * needed for one call only.
 */
#include "libquillory/Yaml/Events/DocumentStart.h"

#include <cstring>

#include "libquillory/Yaml/Events/RawEvent.h"

namespace Quillory::Yaml::Events {

DocumentStart::DocumentStart(std::optional<VersionDirective> version,
                             std::vector<TagDirective> tag_directives, bool is_implicit)
    : Event(EventType::DOCUMENT_START),
      version_(version),
      tag_directives_(std::move(tag_directives)),
      is_implicit_(is_implicit) {}

DocumentStart::DocumentStart(FromRaw, const yaml_event_s& raw)
    : Event(raw), is_implicit_(raw.data.document_start.implicit != 0) {
  const auto& data = raw.data.document_start;
  // A null pointer means no version was given, and version_ stays empty; a %YAML 1.1 line gives
  // major 1 and minor 1.
  if (data.version_directive) {
    version_.emplace(data.version_directive->major, data.version_directive->minor);
  }
  // start and end bound a half-open array; the null test on the pointer covers an event without
  // directives.
  for (auto* directive = data.tag_directives.start;
       directive && directive != data.tag_directives.end; ++directive) {
    tag_directives_.emplace_back(reinterpret_cast<const char*>(directive->handle),
                                 reinterpret_cast<const char*>(directive->prefix));
  }
}

std::shared_ptr<DocumentStart> DocumentStart::from_raw(const yaml_event_s& raw) {
  if (!check_raw_type(raw, YAML_DOCUMENT_START_EVENT, "DocumentStart::from_raw",
                      "YAML_DOCUMENT_START_EVENT")) {
    return nullptr;
  }
  return std::make_shared<DocumentStart>(FromRaw{}, raw);
}

void DocumentStart::create_raw_event(yaml_event_s& raw) const {
  std::memset(&raw, 0, sizeof raw);
  // Declared outside the if because its address is passed to libyaml further down.
  yaml_version_directive_t version{};
  if (version_) {
    version.major = version_->get_major();
    version.minor = version_->get_minor();
  }
  // With no directives both bounds are passed as null; otherwise the end bound is one past the
  // last entry, so two directives give data() and data() + 2.
  std::vector<yaml_tag_directive_t> directives;
  directives.reserve(tag_directives_.size());
  for (const auto& directive : tag_directives_) {
    directives.push_back(
        {RawEvent::text(directive.get_handle()), RawEvent::text(directive.get_prefix())});
  }
  // libyaml copies the version and the directives.
  yaml_document_start_event_initialize(
      &raw, version_ ? &version : nullptr, directives.empty() ? nullptr : directives.data(),
      directives.empty() ? nullptr : directives.data() + directives.size(), is_implicit_);
}

}  // namespace Quillory::Yaml::Events
