#pragma once

#include "Data/Programs/ProgramSettings.h"

#include "libquillory/Entity.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/IYamlObject.h"

#include <memory>
#include <optional>
#include <string>

// The program chosen for one game and the game's overrides of the programs' settings, stored as
// GameSettings/<game node id>.
class GameSettings : public Quillory::Entity {
 public:
  // Per program application id, the game's settings for that program.
  class ProgramSettingsMap
      : public Quillory::Gee::HashMap<std::string,
                                      std::shared_ptr<Data::Programs::ProgramSettings>>,
        public Quillory::IYamlObject {
   public:
    ProgramSettingsMap() = default;

    // "GameSettingsProgramSettingsMap".
    static Quillory::Type static_type();
    Quillory::Type get_type() const override { return static_type(); }

    std::string get_yaml_tag() const override { return {}; }
    // A mapping of application id to that program's settings mapping.
    std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
        const Quillory::Yaml::NodeBuilder& builder) const override;
    std::shared_ptr<Quillory::Yaml::Node> build_unhandled_value_node(
        const Quillory::Yaml::NodeBuilder&, const Quillory::Value&) const override {
      return nullptr;
    }
    // Adds every entry whose value is a mapping; other values are skipped. False for no mapping.
    bool apply_yaml_node(const Quillory::Yaml::Node& node,
                         Quillory::Yaml::NodeParser& parser) override;
    bool apply_unhandled_value_node(const Quillory::Yaml::Node&, const std::string&,
                                    Quillory::Yaml::NodeParser&) override {
      return false;
    }
  };

  GameSettings();

  // "GameSettings".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::optional<std::string>& get_selected_program_id() const { return selected_program_id_; }
  void set_selected_program_id(const std::optional<std::string>& id);
  // Never null; changed in place by its users.
  const std::shared_ptr<ProgramSettingsMap>& get_program_settings() const {
    return program_settings_;
  }
  void set_program_settings(const std::shared_ptr<ProgramSettingsMap>& settings);
  const std::optional<std::string>& get_platform() const { return platform_; }
  void set_platform(const std::optional<std::string>& platform_id);

  // Game settings are always saved under the game node's id; there is no id of their own.
  std::optional<std::string> generate_id() const override;

 private:
  std::optional<std::string> selected_program_id_;
  std::shared_ptr<ProgramSettingsMap> program_settings_;
  std::optional<std::string> platform_;
};
