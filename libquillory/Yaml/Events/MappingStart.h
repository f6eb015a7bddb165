/*
 * Describes the start of a mapping node, adding the implicit flag and the style to the anchor and
 * tag kept by NodeEvent.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/Yaml/Events/NodeEvent.h"
#include "libquillory/Yaml/MappingStyle.h"

namespace Quillory::Yaml::Events {

class MappingStart : public NodeEvent {
 public:
  MappingStart(std::optional<std::string> anchor, std::optional<std::string> tag, bool is_implicit,
               MappingStyle style = MappingStyle::ANY);
  // Public for make_shared, but FromRaw is protected in Event, so callers outside the hierarchy
  // have to use from_raw.
  MappingStart(FromRaw, const yaml_event_s& raw);
  // Null (with a critical message) when raw is not a YAML_MAPPING_START_EVENT.
  static std::shared_ptr<MappingStart> from_raw(const yaml_event_s& raw);

  bool get_is_implicit() const { return is_implicit_; }
  MappingStyle get_style() const { return style_; }
  bool get_is_canonical() const override { return !is_implicit_; }

  // EventReader::skip adds this to its depth and goes on until the matching end takes it away.
  int get_nesting_increase() const override { return 1; }
  void create_raw_event(yaml_event_s& raw) const override;
  const char* get_type_name() const override { return type_name(); }
  // Static so that EventReader::get can name the expected type without an object.
  static const char* type_name() { return "QuilloryYamlEventsMappingStart"; }

 private:
  bool is_implicit_;
  MappingStyle style_;
};

}  // namespace Quillory::Yaml::Events
