/*
 * Declares the event that opens a document, along with the directives that may precede it. It is
 * built from separate values or, through from_raw(), from a libyaml event, and it has no setters,
 * so it stays as constructed. create_raw_event() turns it back into libyaml's form.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

class DocumentStart : public Event {
 public:
  class VersionDirective {
   public:
    VersionDirective(int major, int minor) : major_(major), minor_(minor) {}
    int get_major() const { return major_; }
    int get_minor() const { return minor_; }
    // Compares both numbers: 1.1 equals 1.1 but not 1.2.
    bool operator==(const VersionDirective&) const = default;

   private:
    int major_;
    int minor_;
  };

  // One %TAG line: the handle is the shorthand written in tags and the prefix is what replaces it.
  // With handle !e! and prefix tag:x, the tag !e!y stands for tag:xy.
  class TagDirective {
   public:
    TagDirective(std::string handle, std::string prefix)
        : handle_(std::move(handle)), prefix_(std::move(prefix)) {}
    const std::string& get_handle() const { return handle_; }
    const std::string& get_prefix() const { return prefix_; }

   private:
    std::string handle_;
    std::string prefix_;
  };

  DocumentStart(std::optional<VersionDirective> version, std::vector<TagDirective> tag_directives,
                bool is_implicit);
  // raw must be a document start event; from_raw() checks this before calling.
  DocumentStart(FromRaw, const yaml_event_s& raw);
  // Null (with a critical message) when raw is not a YAML_DOCUMENT_START_EVENT.
  static std::shared_ptr<DocumentStart> from_raw(const yaml_event_s& raw);

  const std::optional<VersionDirective>& get_version() const { return version_; }
  const std::vector<TagDirective>& get_tag_directives() const { return tag_directives_; }
  bool get_is_implicit() const { return is_implicit_; }

  // Opens one level, which DocumentEnd closes again with -1.
  int get_nesting_increase() const override { return 1; }
  // The tag directives are handed to libyaml too.
  void create_raw_event(yaml_event_s& raw) const override;
  const char* get_type_name() const override { return type_name(); }
  static const char* type_name() { return "QuilloryYamlEventsDocumentStart"; }

 private:
  // Empty when the document names no version, which is different from a version of 0.0.
  std::optional<VersionDirective> version_;
  std::vector<TagDirective> tag_directives_;
  bool is_implicit_;
};

}  // namespace Quillory::Yaml::Events
