#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Editors/ProgramSelectionField.h"
#include "Menus/Menu.h"

class GameSettings;
class Platform;
class Program;
namespace Data::GameList {
class GameItem;
}
namespace Data::Options {
class Option;
}
namespace Editors {
class ClockSpeedField;
}

namespace Menus::Concrete {

// What one game overrides for its platform: the program that runs it, that program's option
// values and the clock speed. The fields start from three layers: the program's defaults, or
// the platform's settings for the program in their place, and the game's stored values on top.
// Save stores the game's layer, every unlocked option's value as shown.
class GameSettingsMenu : public Menu {
 public:
  // The program row: its value cell is as wide as the chosen program's name.
  class GameProgramSelectionField : public ::Editors::ProgramSelectionField {
   public:
    using ProgramSelectionField::ProgramSelectionField;

    static Quillory::Type static_type();
    Quillory::Type get_type() const override { return static_type(); }

    int get_minimum_menu_value_text_length() const override;
  };

  GameSettingsMenu(std::string game_id, std::string game_name, std::shared_ptr<Platform> platform,
                   std::shared_ptr<GameSettings> settings);
  ~GameSettingsMenu() override;

  // Over the game's stored settings, or new ones for its platform. Null, with a critical
  // message, for a game without a platform.
  static std::shared_ptr<GameSettingsMenu> create(const Data::GameList::GameItem& game);
  // Null, with a critical message, when any of them is missing.
  static std::shared_ptr<GameSettingsMenu> create_custom(
      const std::string& game_id, const std::string& game_name,
      const std::shared_ptr<Platform>& platform, const std::shared_ptr<GameSettings>& settings);
  // For stored settings edited by their id: null, with error_text set to what the status line
  // shows, when the settings' platform no longer exists.
  static std::shared_ptr<GameSettingsMenu> create_for_stored(
      const std::string& game_id, const std::shared_ptr<GameSettings>& settings,
      std::string& error_text);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Program>& get_program() const { return program_; }
  bool get_program_changed() const { return program_changed_; }
  const std::shared_ptr<GameSettings>& get_game_settings() const { return settings_; }

  void populate_items(ItemList& items) override;
  bool do_save() override;
  void do_refresh(unsigned index) override;

 private:
  void on_program_changed();
  void reset(unsigned position);

  std::string game_id_;
  std::string game_name_;
  std::shared_ptr<Platform> platform_;
  std::shared_ptr<GameSettings> settings_;
  std::shared_ptr<GameProgramSelectionField> program_field_;
  std::shared_ptr<::Editors::ClockSpeedField> clockspeed_field_;
  std::optional<
      std::unordered_map<const Data::Options::Option*, std::shared_ptr<Fields::MenuItemField>>>
      option_fields_;
  std::shared_ptr<Program> program_;
  bool program_changed_ = false;
  // Set by Reset: the fields show the defaults without the game's stored values, which stay
  // loaded until a Save replaces them.
  bool showing_defaults_ = false;
};

}  // namespace Menus::Concrete
