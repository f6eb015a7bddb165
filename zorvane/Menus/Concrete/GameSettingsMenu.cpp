/*
 * Builds the settings rows of one game from layered values and turns the edited rows back into a
 * stored entry. The constructor settles which program is current, populate_items makes a field for
 * each option that program offers, and do_save collects the fields into a new entry under the
 * program's app id. Changing the program or choosing Reset only alters a few members and then
 * refreshes, so the rows are rebuilt from the layers. When there is a program, populate_items has
 * to run before do_save, because it creates the fields that do_save reads.
 */
#include "Menus/Concrete/GameSettingsMenu.h"

#include <glib.h>

#include "Data/GameList/GameItem.h"
#include "Data/GameSettings.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Provider.h"
#include "Editors/ClockSpeedField.h"
#include "Editors/OptionGroupingEditor.h"
#include "Menus/Concrete/SettingsMenuSupport.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuItemSeparator.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

Quillory::Type GameSettingsMenu::GameProgramSelectionField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameProgramSelectionField, ::Editors::ProgramSelectionField>(
          "MenusConcreteGameSettingsMenuGameProgramSelectionField")
          .build();
  return type;
}

// The width is the length of the selected program's name, so "Quake" asks for 5. With no program
// selected it is 0, which sets no minimum.
int GameSettingsMenu::GameProgramSelectionField::get_minimum_menu_value_text_length() const {
  auto program = get_selected_program();
  return program ? static_cast<int>(program->get_name().size()) : 0;
}

GameSettingsMenu::GameSettingsMenu(std::string game_id, std::string game_name,
                                   std::shared_ptr<Platform> platform,
                                   std::shared_ptr<GameSettings> settings)
    : Menu("Game Settings: " + game_name),
      game_id_(std::move(game_id)),
      game_name_(std::move(game_name)),
      platform_(std::move(platform)),
      settings_(std::move(settings)) {
  // The stored choice goes first. If there is none, or the platform has no program under that id,
  // the platform's default is used. program_ can still end up null, so populate_items and do_save
  // both test it.
  if (const auto& selected = settings_->get_selected_program_id())
    program_ = platform_->get_program(*selected);
  if (!program_) program_ = platform_->get_default_program();
  notify("program");

  program_field_ = std::make_shared<GameProgramSelectionField>(
      "program", "Program", std::string("Change the program to use for this game"),
      platform_->get_programs(), program_);
  // Connected only after the field exists with its first selection, so setting up the menu does
  // not count as a program change.
  program_field_->signal_changed().connect(
      sigc::mem_fun(*this, &GameSettingsMenu::on_program_changed));
  // With fewer than two programs there is nothing to choose from, so the row is shown but cannot
  // be used.
  if (platform_->get_programs()->size() < 2) program_field_->set_enabled(false);
}

GameSettingsMenu::~GameSettingsMenu() = default;

std::shared_ptr<GameSettingsMenu> GameSettingsMenu::create(const Data::GameList::GameItem& game) {
  auto platform = game.platform();
  g_return_val_if_fail(platform != NULL, nullptr);
  auto settings = Data::get_game_settings(game.get_id());
  // A game without stored settings gets a new object that carries the platform's id, since
  // create_for_stored finds the platform again through that id. Nothing is stored until do_save
  // runs.
  if (!settings) {
    settings = std::make_shared<GameSettings>();
    settings->set_platform(platform->get_id());
  }
  return create_custom(game.get_id(), game.get_full_name(), platform, settings);
}

std::shared_ptr<GameSettingsMenu> GameSettingsMenu::create_custom(
    const std::string& game_id, const std::string& game_name,
    const std::shared_ptr<Platform>& platform, const std::shared_ptr<GameSettings>& settings) {
  g_return_val_if_fail(platform != NULL, nullptr);
  g_return_val_if_fail(settings != NULL, nullptr);
  return std::make_shared<GameSettingsMenu>(game_id, game_name, platform, settings);
}

std::shared_ptr<GameSettingsMenu> GameSettingsMenu::create_for_stored(
    const std::string& game_id, const std::shared_ptr<GameSettings>& settings,
    std::string& error_text) {
  g_return_val_if_fail(settings != NULL, nullptr);
  const std::string platform_id = settings->get_platform().value_or("");
  std::shared_ptr<Platform> platform;
  // Settings without a platform id and settings naming an unknown platform end in the same error,
  // not in a critical message, because stored data can outlive its platform.
  if (!platform_id.empty()) platform = Data::platforms()->get_platform(platform_id);
  if (!platform) {
    error_text =
        Fields::format_message("Platform '%s' not found for these settings.", platform_id.c_str());
    return nullptr;
  }
  // Only the id is known here, so it also serves as the game's name in the title and in the save
  // error.
  return create_custom(game_id, game_id, platform, settings);
}

Quillory::Type GameSettingsMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameSettingsMenu, Menu>("MenusConcreteGameSettingsMenu")
          .property("program", &GameSettingsMenu::get_program)
          .property("program-changed", &GameSettingsMenu::get_program_changed)
          .build();
  return type;
}

void GameSettingsMenu::populate_items(ItemList& items) {
  items.add(program_field_);
  // Fields of the previous program are dropped first, so none of them can be read at save. Without
  // a program both members stay empty, and do_save does not touch them in that case.
  clockspeed_field_.reset();
  option_fields_.reset();
  if (program_) {
    // do_save derives the key in the same way, so the entry read here is the one a save replaces.
    const std::string app_id = program_->get_app_id().value_or("");
    // The platform's entry replaces the program's defaults as a whole.
    auto defaults = Data::Programs::ProgramSettings::create();
    // lookup separates "no entry" from "an entry that is null". A null entry still counts as
    // found: nothing is merged and the program's own defaults are not used either.
    if (const auto* entry = platform_->get_program_settings()->lookup(app_id)) {
      if (*entry) defaults->merge_override(**entry);
    } else if (program_->get_default_settings()) {
      defaults->merge_override(*program_->get_default_settings());
    }
    // The game's values go onto a copy, so that defaults stays free of them for the Reset of the
    // grouping menus. An option that is 2 in the defaults and 3 in the game's entry starts at 3,
    // or at 2 while showing_defaults_ is set.
    auto working = Data::Programs::ProgramSettings::create();
    working->merge_override(*defaults);
    if (!showing_defaults_) {
      if (const auto* entry = settings_->get_program_settings()->lookup(app_id)) {
        if (*entry) working->merge_override(**entry);
      }
    }

    option_fields_.emplace();
    for (const auto& option : *program_->get_options()) {
      if (!option) continue;
      std::shared_ptr<Fields::MenuItemField> field;
      if (auto grouping = std::dynamic_pointer_cast<Data::Options::OptionGrouping>(option)) {
        // The game's name stands where the grouping menus show a program name.
        field = Editors::OptionGroupingEditor::get_grouping_field(grouping, working, defaults,
                                                                  game_name_, std::nullopt);
      } else if (!option->get_locked()) {
        field = Editors::OptionEditor::create_for(*option)->get_setting_field(
            setting_value(*working, *option));
      }
      // An option that yields no field gets no place in the map, so do_save leaves it out of the
      // stored entry. The map is keyed by the option's address, which means do_save has to walk
      // the same option objects.
      if (!field) continue;
      (*option_fields_)[option.get()] = field;
      items.add(field);
    }

    clockspeed_field_ = std::make_shared<::Editors::ClockSpeedField>(
        "clockspeed", "Clockspeed", std::nullopt, working->get_clockspeed(), 150u, 1000u, 5u);
    items.add(clockspeed_field_);
  }
  items.add(std::make_shared<MenuItemSeparator>());
  // Taken just before Reset is added, so it is Reset's own index. The program row, two options,
  // the clock speed and the separator make 5 items, and Reset then sits at 5.
  const auto position = static_cast<unsigned>(items.size());
  items.add(std::make_shared<MenuItem>("Reset", std::string("Reset settings to defaults"),
                                       std::string(), [this, position] { reset(position); }));
  items.add(MenuItem::create_cancel_item());
  items.add(MenuItem::create_save_item());
}

// The index is not needed, as the whole list is rebuilt whichever row asked for it. Clearing comes
// first so that ensure_items has to populate again.
void GameSettingsMenu::do_refresh(unsigned) {
  clear_items();
  ensure_items();
}

// Only the flag changes: settings_ keeps the game's values, so leaving without a save loses
// nothing. Without a program there are no values to reset, and the rows are merely rebuilt.
void GameSettingsMenu::reset(unsigned position) {
  if (program_) showing_defaults_ = true;
  refresh(position);
}

void GameSettingsMenu::on_program_changed() {
  // program_ is updated before the notifications, so a listener that reads it gets the new
  // program. program_changed_ stays true even if the first program is chosen again. The flag of an
  // earlier Reset must be cleared before the refresh, or the new program's fields would leave out
  // the game's stored values.
  program_ = program_field_->get_selected_program();
  notify("program");
  program_changed_ = true;
  notify("program-changed");
  showing_defaults_ = false;
  refresh(0);
}

bool GameSettingsMenu::do_save() {
  // The old selection and the old entry are kept before settings_ is altered, since the save works
  // on settings_ itself and may fail.
  const std::optional<std::string> old_selected = settings_->get_selected_program_id();
  std::optional<std::string> app_id;
  std::shared_ptr<Data::Programs::ProgramSettings> old_entry;
  bool had_entry = false;

  settings_->set_selected_program_id(program_ ? program_->get_app_id() : std::nullopt);
  if (program_) {
    app_id = program_->get_app_id().value_or("");
    if (const auto* entry = settings_->get_program_settings()->lookup(*app_id)) {
      had_entry = true;
      old_entry = *entry;
    }
    // The entry starts empty and is filled from the fields alone, so values of options without a
    // field are not carried over. Storing a new object under the key also leaves the one held by
    // old_entry unaltered for the way back.
    auto stored = Data::Programs::ProgramSettings::create();
    for (const auto& option : *program_->get_options()) {
      if (!option || option->get_locked()) continue;
      auto it = option_fields_->find(option.get());
      if (it != option_fields_->end()) take_setting(*stored, *option, *it->second);
    }
    stored->set_clockspeed(clockspeed_field_->get_value());
    settings_->get_program_settings()->set(*app_id, stored);
  }

  if (!Data::save_game_settings(*settings_, game_id_)) {
    // Nothing was stored, so the loaded settings stay as they were too.
    settings_->set_selected_program_id(old_selected);
    if (app_id) {
      // had_entry tells a null entry, which is put back as null, from a key that was not there and
      // has to be removed again.
      if (had_entry) {
        settings_->get_program_settings()->set(*app_id, old_entry);
      } else {
        settings_->get_program_settings()->unset(*app_id);
      }
    }
    signal_error().emit(
        Fields::format_message("Unable to save game settings for '%s'.", game_name_.c_str()));
    return false;
  }
  // The game's stored values now equal what the fields show, so later rebuilds may layer them in
  // again. After a failed save the flag is left alone and a rebuild still shows the defaults.
  showing_defaults_ = false;
  return true;
}

}  // namespace Menus::Concrete
