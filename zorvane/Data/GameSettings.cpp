/*
 * Registers the game settings entity and its per-program map with the type system, and converts
 * the map to and from YAML. Saving has every non-null settings object write its own mapping under
 * its application id. Loading goes the other way: a fresh settings object is created for an entry
 * and kept only if it accepts its node. The entity's setters store the new value before they
 * notify, so a listener that reads the property back sees the new state.
 */
#include "Data/GameSettings.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

#include <glib.h>

Quillory::Type GameSettings::ProgramSettingsMap::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<
          ProgramSettingsMap,
          Quillory::Gee::HashMap<std::string, std::shared_ptr<Data::Programs::ProgramSettings>>>(
          "GameSettingsProgramSettingsMap")
          .implements<Quillory::IYamlObject>()
          .build();
  return type;
}

std::shared_ptr<Quillory::Yaml::Node> GameSettings::ProgramSettingsMap::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
  for (const auto& [app_id, settings] : *this) {
    // A null entry writes no key at all, so it is absent after the next load.
    if (!settings) continue;
    // The settings write their own mapping; the builder itself holds no state.
    auto value = settings->build_settings_node(const_cast<Quillory::Yaml::NodeBuilder&>(builder));
    mapping->set_scalar(app_id, value);
  }
  return mapping;
}

bool GameSettings::ProgramSettingsMap::apply_yaml_node(const Quillory::Yaml::Node& node,
                                                       Quillory::Yaml::NodeParser&) {
  const auto* mapping = node.as_mapping();
  // Tested before anything is added, so a failed call leaves the map as it was.
  if (!mapping) return false;
  for (const auto& pair : mapping->pairs()) {
    const auto* key = pair.key->as_scalar();
    // One unusable entry does not stop the load: with "a: 5" beside "b: {}", a is skipped and b is
    // still tried.
    if (!key || !pair.value->as_mapping()) continue;
    auto settings = Data::Programs::ProgramSettings::create();
    // Entries already in the map are not cleared first, so loading merges into them.
    if (settings->apply_settings_node(*pair.value)) set(key->get_value(), settings);
  }
  return true;
}

Quillory::Type GameSettings::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameSettings, Quillory::Entity>("GameSettings")
          .property("selected-program-id", &GameSettings::get_selected_program_id,
                    &GameSettings::set_selected_program_id)
          .property("program-settings", &GameSettings::get_program_settings,
                    &GameSettings::set_program_settings)
          .property("platform", &GameSettings::get_platform, &GameSettings::set_platform)
          .build();
  return type;
}

GameSettings::GameSettings() : program_settings_(std::make_shared<ProgramSettingsMap>()) {}

void GameSettings::set_selected_program_id(const std::optional<std::string>& id) {
  selected_program_id_ = id;
  notify("selected-program-id");
}

void GameSettings::set_program_settings(const std::shared_ptr<ProgramSettingsMap>& settings) {
  // Null becomes an empty map, because users edit the map through the getter without a null check.
  program_settings_ = settings ? settings : std::make_shared<ProgramSettingsMap>();
  notify("program-settings");
}

void GameSettings::set_platform(const std::optional<std::string>& platform_id) {
  platform_ = platform_id;
  notify("platform");
}

std::optional<std::string> GameSettings::generate_id() const {
  // Reaching this is a caller's mistake: it is logged as critical and no id is returned.
  g_critical("GameSettings are saved under their game's id only.");
  return std::nullopt;
}
