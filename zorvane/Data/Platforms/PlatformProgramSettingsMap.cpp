/*
 * Adds YAML reading, writing and deep copying to a hash map of settings objects keyed by
 * application id. The map itself is the mapping node: its pairs are handled here one by one, and
 * the settings objects read and write their own values. The two hooks for unhandled values do
 * nothing, as reading and writing here do not go through them.
 */
#include "Data/Platforms/PlatformProgramSettingsMap.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"

namespace Data::Platforms {

using Programs::ProgramDefaultSettings;
using Quillory::Yaml::Constants;
using Quillory::Yaml::MappingNode;
using Quillory::Yaml::ScalarNode;

Quillory::Type PlatformProgramSettingsMap::static_type() {
  using Base = Quillory::Gee::HashMap<std::string, std::shared_ptr<ProgramDefaultSettings>>;
  static const Quillory::Type type = Quillory::ClassBuilder<PlatformProgramSettingsMap, Base>(
                                         "DataPlatformsPlatformProgramSettingsMap")
                                         .implements<Quillory::IYamlObject>()
                                         .build();
  return type;
}

PlatformProgramSettingsMap::PlatformProgramSettingsMap() = default;

std::shared_ptr<PlatformProgramSettingsMap> PlatformProgramSettingsMap::create() {
  return std::make_shared<PlatformProgramSettingsMap>();
}

std::shared_ptr<PlatformProgramSettingsMap> PlatformProgramSettingsMap::create_clone(
    const PlatformProgramSettingsMap& basis) {
  auto clone = create();
  for (const auto& [app_id, settings] : basis) {
    auto copy = ProgramDefaultSettings::create();
    // A null entry in the basis becomes a freshly created settings object, so the clone holds no
    // null values.
    if (settings) copy->merge_override(*settings);
    clone->set(app_id, copy);
  }
  return clone;
}

std::shared_ptr<Quillory::Yaml::Node> PlatformProgramSettingsMap::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<MappingNode>();
  for (const auto& [app_id, settings] : *this) {
    // Null entries leave no pair behind, so they are missing after the map is read back.
    if (!settings) continue;
    // The key carries the string tag, marking the id as text even when it looks like a number.
    auto key = std::make_shared<ScalarNode>(std::nullopt, Constants::Tag::get_STR(), app_id);
    mapping->set(std::move(key), settings->build_yaml_node(builder));
  }
  return mapping;
}

std::shared_ptr<Quillory::Yaml::Node> PlatformProgramSettingsMap::build_unhandled_value_node(
    const Quillory::Yaml::NodeBuilder&, const Quillory::Value&) const {
  return nullptr;
}

bool PlatformProgramSettingsMap::apply_unhandled_value_node(const Quillory::Yaml::Node&,
                                                            const std::string&,
                                                            Quillory::Yaml::NodeParser&) {
  return false;
}

bool PlatformProgramSettingsMap::apply_yaml_node(const Quillory::Yaml::Node& node,
                                                 Quillory::Yaml::NodeParser& parser) {
  const MappingNode* mapping = node.as_mapping();
  if (!mapping) return false;
  for (const auto& pair : mapping->pairs()) {
    const ScalarNode* key = pair.key->as_scalar();
    // A key that is itself a sequence or mapping cannot be an application id, so its pair is
    // passed over and the rest is still read.
    if (!key || !pair.value->as_mapping()) continue;
    // Each pair starts from a new object, so values of an earlier entry with the same key are not
    // merged in.
    auto settings = ProgramDefaultSettings::create();
    settings->apply_yaml_node(*pair.value, parser);
    set(key->get_value(), settings);
  }
  return true;
}

}  // namespace Data::Platforms
