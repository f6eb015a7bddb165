/*
 * Tests the menus for game settings, a program's default settings and a platform's settings per
 * program. A test usually builds a menu over the fixture's programs, changes fields or presses
 * rows, and then compares a text dump of the rows, the settings object handed to the menu, or what
 * the config folder holds. Edits stay in the menu until its save, and cancel drops them; a
 * grouping's values are stored by the save of the menu around it. Two tests drive the menus with
 * scripted keys through a browser.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Provider.h"
#include "Editors/ClockSpeedField.h"
#include "Editors/OptionGroupingField.h"
#include "Editors/PlatformProgramSettingsMapField.h"
#include "Editors/ProgramDefaultSettingsField.h"
#include "Menus/Concrete/GameSettingsMenu.h"
#include "Menus/Concrete/OptionGroupingMenu.h"
#include "Menus/Concrete/PlatformProgramSettingsMapMenu.h"
#include "Menus/Concrete/ProgramDefaultSettingsMenu.h"
#include "Menus/Concrete/tests/SettingsFixture.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuSelector.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/MenuDump.h"
#include "testsupport/MenuScript.h"

using Data::Programs::ProgramDefaultSettings;
using Data::Programs::ProgramSettings;
using Menus::Concrete::GameSettingsMenu;
using Menus::Concrete::PlatformProgramSettingsMapMenu;
using Menus::Concrete::ProgramDefaultSettingsMenu;
using TestSupport::dump_menu;

namespace {

// Builds the rows before looking one up by id. A missing field or one of another type records a
// failure and returns null without ending the test.
template <class F>
std::shared_ptr<F> field_of(Menus::Menu& menu, const std::string& id) {
  menu.ensure_items();
  auto field = std::dynamic_pointer_cast<F>(menu.get_field(id));
  EXPECT_TRUE(field) << "no field " << id;
  return field;
}

// Searches by the shown name, not by id, which is how rows such as "Reset" or a program's submenu
// are reached. The first match wins.
std::shared_ptr<Menus::MenuItem> item_named(Menus::Menu& menu, const std::string& name) {
  auto items = menu.get_items();
  for (int i = 0; i < items->size(); ++i)
    if (items->get(i)->get_name() == name) return items->get(i);
  ADD_FAILURE() << "no item " << name;
  return nullptr;
}

// Passes a missing field on as null, so that the caller can assert on it.
std::shared_ptr<Menus::Concrete::OptionGroupingMenu> grouping_menu(Menus::Menu& menu,
                                                                   const std::string& id) {
  auto field = field_of<Editors::OptionGroupingField>(menu, id);
  return field ? field->get_grouping_menu() : nullptr;
}

// Puts the clock speed first and then the entries in the order the settings iterate them, so
// comparing this text checks the stored order too. Extra arguments and the show-output flag are
// not part of it.
std::string settings_text(const ProgramSettings& settings) {
  std::string text = "clockspeed=" + std::to_string(settings.get_clockspeed());
  for (const auto& entry : settings) text += " " + entry.key + "=" + entry.value;
  return text;
}

class SettingsMenusTest : public testing::Test {
 protected:
  // Runs a custom item's action as its activation on a screen does.
  void press(Menus::Menu& menu, const std::string& name) {
    auto item = item_named(menu, name);
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(item);
    // The selector takes a shared pointer to the menu, so the menu passed in must be owned by one;
    // a menu declared as a local object can't be pressed this way.
    auto selector = std::make_shared<Menus::MenuSelector>(
        "selector", 100, 40, std::static_pointer_cast<Menus::Menu>(menu.shared_from_this()), 400,
        40, 40);
    item->activate(*selector);
  }

  // The menu gets the caller's settings object itself, which is why tests can look into it after a
  // save or cancel.
  std::shared_ptr<GameSettingsMenu> game_menu(const std::shared_ptr<GameSettings>& settings) {
    return GameSettingsMenu::create_custom("pacman.zip", "Pac-Man", fx_.platform, settings);
  }

  // Members are constructed in this order for each test and destroyed in reverse, so the screen
  // and the config folder exist before the fixture data and outlive it.
  HarnessScreen screen_;
  TestSupport::ConfigFolder config_;
  SettingsFixture fx_;
};

// Vsync is missing from the Video rows because it is locked. The grouping ends in Return instead
// of Cancel and Save, since it has no save of its own.
TEST_F(SettingsMenusTest, GameSettingsMenuShowsUnlockedOptionsAndTheGameNameInItsGroupings) {
  auto menu = game_menu(fx_.new_game_settings());
  EXPECT_EQ(dump_menu(*menu),
            "Game Settings: Pac-Man\n"
            "  Program : Emu\n"
            "  Fullscreen : false\n"
            "  Filter : None\n"
            "  Video >\n"
            "    Video Settings: Pac-Man\n"
            "      Scale : 1\n"
            "      ---\n"
            "      Reset\n"
            "      Return\n"
            "  Clockspeed : default\n"
            "  ---\n"
            "  Reset\n"
            "  Cancel\n"
            "  Save\n");
}

TEST_F(SettingsMenusTest, ProgramDefaultSettingsMenuShowsLockedOptionsUnderItsPrefix) {
  // The -1 and the nullopt hand over no clock speed and no extra arguments, so these rows show
  // what the settings hold.
  auto menu = std::make_shared<ProgramDefaultSettingsMenu>(
      "Default", "Emu", fx_.emu->get_default_settings(), fx_.emu->get_options(), -1, std::nullopt);
  EXPECT_EQ(dump_menu(*menu),
            "Default Settings: Emu\n"
            "  Fullscreen : false\n"
            "  Filter : None\n"
            "  Video >\n"
            "    Default Video Settings: Emu\n"
            "      Scale : 1\n"
            "      Vsync : false\n"
            "      ---\n"
            "      Reset\n"
            "      Return\n"
            "  Extra Arguments : \n"
            "  Clockspeed : default\n"
            "  Show Output : false\n"
            "  ---\n"
            "  Reset\n"
            "  Cancel\n"
            "  Save\n");
}

// The argument row's name depends on the program: Emu has options and gets "Extra Arguments",
// Other Emu has none and gets "Arguments".
TEST_F(SettingsMenusTest, PlatformProgramSettingsMenuListsOneMenuPerProgram) {
  auto menu = std::make_shared<PlatformProgramSettingsMapMenu>(
      "Arcade", fx_.platform->get_program_settings(), fx_.platform->get_programs());
  EXPECT_EQ(dump_menu(*menu),
            "Arcade Program Settings\n"
            "  Emu >\n"
            "    Arcade Settings: Emu\n"
            "      Fullscreen : false\n"
            "      Filter : None\n"
            "      Video >\n"
            "        Arcade Video Settings: Emu\n"
            "          Scale : 1\n"
            "          Vsync : false\n"
            "          ---\n"
            "          Reset\n"
            "          Return\n"
            "      Extra Arguments : \n"
            "      Clockspeed : default\n"
            "      Show Output : false\n"
            "      ---\n"
            "      Reset\n"
            "      Cancel\n"
            "      Save\n"
            "  Other Emu >\n"
            "    Arcade Settings: Other Emu\n"
            "      Arguments : \n"
            "      Clockspeed : default\n"
            "      Show Output : false\n"
            "      ---\n"
            "      Reset\n"
            "      Cancel\n"
            "      Save\n"
            "  ---\n"
            "  Cancel\n"
            "  Save\n");
}

// Which layer each shown value comes from: the platform's entry replaces the program's defaults
// as a whole, the game's values go on top.
TEST_F(SettingsMenusTest, FieldsStartFromThreeLayers) {
  // One row of the table: what each layer stores, then what the menu must show. An absent scale is
  // not stored at all, and a clock speed of 0 means none is chosen and shows as "default".
  struct Case {
    const char* name;
    std::optional<std::string> program_scale;
    bool program_fullscreen;
    unsigned program_clockspeed;
    // Kept apart from the values below, so that a case can store an entry that is present but
    // empty.
    bool platform_entry;
    std::optional<std::string> platform_scale;
    unsigned platform_clockspeed;
    std::optional<std::string> game_scale;
    unsigned game_clockspeed;
    // From here on, the expected field values.
    int scale;
    bool fullscreen;
    std::string clockspeed;
  };
  // In "platform replaces program" the program has scale 2, fullscreen on and speed 700, while the
  // platform entry holds just scale 3. The menu shows 3, but fullscreen falls back to false and
  // the speed to "default", because nothing of the program's layer shines through. In "game over
  // platform" the game's scale 4 wins, while its speed 0 lets the platform's 500 through.
  const Case cases[] = {
      {"nothing stored", {}, false, 0, false, {}, 0, {}, 0, 1, false, "default"},
      {"program defaults", "2", true, 700, false, {}, 0, {}, 0, 2, true, "700"},
      {"platform replaces program", "2", true, 700, true, "3", 0, {}, 0, 3, false, "default"},
      {"empty platform entry still replaces",
       "2",
       true,
       700,
       true,
       {},
       0,
       {},
       0,
       1,
       false,
       "default"},
      {"game over platform", "2", true, 700, true, "3", 500, "4", 0, 4, false, "500"},
      {"game over program", "2", true, 700, false, {}, 0, "4", 900, 4, true, "900"},
      {"stored value out of range clamps", {}, false, 0, false, {}, 0, "9", 0, 4, false, "default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps defaults and platform entries from leaking into the next
    // one.
    SettingsFixture fx;
    auto& program = *fx.emu->get_default_settings();
    if (c.program_scale) program.set("Video/Scale", *c.program_scale);
    if (c.program_fullscreen) program.set("Fullscreen", "true");
    program.set_clockspeed(c.program_clockspeed);
    if (c.platform_entry) {
      auto entry = ProgramDefaultSettings::create();
      if (c.platform_scale) entry->set("Video/Scale", *c.platform_scale);
      entry->set_clockspeed(c.platform_clockspeed);
      fx.platform->get_program_settings()->set("emu", entry);
    }
    auto settings = fx.new_game_settings();
    // Without a scale or a speed the game gets no entry, which leaves the lower layers alone.
    if (c.game_scale || c.game_clockspeed) {
      auto entry = ProgramSettings::create();
      if (c.game_scale) entry->set("Video/Scale", *c.game_scale);
      entry->set_clockspeed(c.game_clockspeed);
      settings->get_program_settings()->set("emu", entry);
    }
    auto menu = GameSettingsMenu::create_custom("pacman.zip", "Pac-Man", fx.platform, settings);
    auto video = grouping_menu(*menu, "Video");
    ASSERT_TRUE(video);
    // Inside the grouping's menu the field goes by its bare name, although its value is stored as
    // "Video/Scale". The stored 9 of the last case shows as 4, the option's maximum.
    EXPECT_EQ(field_of<Menus::Fields::IntegerField>(*video, "Scale")->get_value(), c.scale);
    EXPECT_EQ(field_of<Menus::Fields::BooleanField>(*menu, "Fullscreen")->get_value(),
              c.fullscreen);
    EXPECT_EQ(field_of<Editors::ClockSpeedField>(*menu, "clockspeed")->get_value_text(),
              c.clockspeed);
  }
}

TEST_F(SettingsMenusTest, SaveStoresEveryUnlockedValueAndTheClockSpeedButNoLockedOption) {
  auto settings = fx_.new_game_settings();
  auto menu = game_menu(settings);
  field_of<Menus::Fields::BooleanField>(*menu, "Fullscreen")->set_value(true);
  field_of<Editors::ClockSpeedField>(*menu, "clockspeed")->set_value(800);
  ASSERT_TRUE(menu->save());
  // The file names the program by its id and holds untouched options at their shown values.
  // Video/Vsync is absent because it is locked.
  EXPECT_EQ(config_.read("GameSettings/pacman.zip"),
            "selected-program-id: emu\n"
            "program-settings:\n"
            "  emu:\n"
            "    clockspeed: 800\n"
            "    Fullscreen: true\n"
            "    Filter: None\n"
            "    Video/Scale: 1\n"
            "platform: arcade\n\n");
  // Reads the settings back through the store, so the written text must also parse to the same
  // values.
  auto stored = Data::get_game_settings("pacman.zip");
  ASSERT_TRUE(stored);
  const auto* entry = stored->get_program_settings()->lookup("emu");
  ASSERT_TRUE(entry);
  EXPECT_EQ(settings_text(**entry), "clockspeed=800 Fullscreen=true Filter=None Video/Scale=1");
  EXPECT_EQ(fx_.platform->get_program_arguments(*fx_.emu, entry->get()), "-fs --filter=none")
      << "the stored default scale adds nothing, the explicitly stored default choice does";
}

TEST_F(SettingsMenusTest, ResetShowsTheDefaultsAndOnlySaveReplacesTheEntry) {
  auto settings = fx_.new_game_settings();
  // The entry has no Filter value, so the later save can be seen to add one.
  auto stored = ProgramSettings::create();
  stored->set("Fullscreen", "true");
  stored->set("Video/Scale", "3");
  stored->set_clockspeed(900);
  settings->get_program_settings()->set("emu", stored);

  auto cancelled = game_menu(settings);
  press(*cancelled, "Reset");
  EXPECT_FALSE(field_of<Menus::Fields::BooleanField>(*cancelled, "Fullscreen")->get_value());
  EXPECT_EQ(field_of<Menus::Fields::IntegerField>(*grouping_menu(*cancelled, "Video"), "Scale")
                ->get_value(),
            1);
  EXPECT_EQ(field_of<Editors::ClockSpeedField>(*cancelled, "clockspeed")->get_value(), 0u);
  ASSERT_TRUE(cancelled->cancel());
  EXPECT_EQ(settings_text(**settings->get_program_settings()->lookup("emu")),
            "clockspeed=900 Fullscreen=true Video/Scale=3")
      << "Reset then Cancel leaves the loaded settings";
  EXPECT_FALSE(config_.exists("GameSettings/pacman.zip")) << "and writes nothing";

  // A second menu over the same settings shows the stored values again, as the first menu's reset
  // never left that menu.
  auto saved = game_menu(settings);
  EXPECT_TRUE(field_of<Menus::Fields::BooleanField>(*saved, "Fullscreen")->get_value());
  press(*saved, "Reset");
  ASSERT_TRUE(saved->save());
  // Saving after a reset writes the defaults out instead of removing the entry: speed 900 becomes
  // 0, scale 3 becomes 1, and Filter appears with its default choice.
  EXPECT_EQ(settings_text(**settings->get_program_settings()->lookup("emu")),
            "clockspeed=0 Fullscreen=false Filter=None Video/Scale=1");
}

TEST_F(SettingsMenusTest, AFailedWriteKeepsTheMenuOpenWithAnErrorAndTheSettingsAsLoaded) {
  // A file where the folder belongs: the store cannot write into it.
  config_.write("GameSettings", "not a folder\n");
  auto settings = fx_.new_game_settings();
  auto menu = game_menu(settings);
  std::vector<std::string> errors;
  // The error text reaches the outside through this signal; save itself only returns false.
  menu->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  bool saved = false;
  menu->signal_saved().connect([&] { saved = true; });
  field_of<Editors::ClockSpeedField>(*menu, "clockspeed")->set_value(800);

  EXPECT_FALSE(menu->save());
  EXPECT_FALSE(saved);
  EXPECT_EQ(errors, std::vector<std::string>{"Unable to save game settings for 'Pac-Man'."});
  // The settings began without a choice or an entry. Both must still be absent, or a failed save
  // would leave memory ahead of the file.
  EXPECT_FALSE(settings->get_selected_program_id());
  EXPECT_EQ(settings->get_program_settings()->size(), 0);
}

TEST_F(SettingsMenusTest, PickingAnotherProgramRebuildsItsRowsAndSavesItsChoice) {
  auto settings = fx_.new_game_settings();
  auto menu = game_menu(settings);
  auto program = field_of<Editors::ProgramSelectionField>(*menu, "program");
  EXPECT_TRUE(program->get_enabled());
  // The field takes the program's shown name, while the saved choice below is its id, "other".
  program->set_value(std::string("Other Emu"));
  EXPECT_TRUE(menu->get_program_changed());
  EXPECT_EQ(menu->get_program(), fx_.other);
  // Other Emu has no options, so only the program and clock speed rows remain. The dump directly
  // after the change shows that the rows are rebuilt at once, without reopening the menu.
  EXPECT_EQ(dump_menu(*menu),
            "Game Settings: Pac-Man\n"
            "  Program : Other Emu\n"
            "  Clockspeed : default\n"
            "  ---\n"
            "  Reset\n"
            "  Cancel\n"
            "  Save\n");
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(settings->get_selected_program_id(), "other");
  // The entry is stored under the program chosen at the time of saving.
  EXPECT_TRUE(settings->get_program_settings()->has_key("other"));
}

TEST_F(SettingsMenusTest, OneProgramDisablesTheProgramRowAndAStaleChoiceFallsBack) {
  // Index 1 is Other Emu, which leaves Emu as the sole program and nothing to pick between.
  fx_.platform->get_programs()->remove_at(1);
  auto settings = fx_.new_game_settings();
  // No program has this id; the menu then takes Emu, the platform's default, instead of failing.
  settings->set_selected_program_id(std::string("gone"));
  auto menu = game_menu(settings);
  EXPECT_EQ(menu->get_program(), fx_.emu);
  EXPECT_FALSE(field_of<Editors::ProgramSelectionField>(*menu, "program")->get_enabled());
}

TEST_F(SettingsMenusTest, StoredSettingsWhosePlatformIsGoneSaySo) {
  auto settings = fx_.new_game_settings();
  settings->set_platform(std::string("vanished"));
  std::string error;
  // A null menu is the sign of failure, and the reason comes back in the error argument with the
  // platform's id in it.
  EXPECT_FALSE(GameSettingsMenu::create_for_stored("pacman.zip", settings, error));
  EXPECT_EQ(error, "Platform 'vanished' not found for these settings.");
}

TEST_F(SettingsMenusTest, DefaultSettingsSaveWritesEveryValueAndCancelNothing) {
  auto target = ProgramDefaultSettings::create();
  target->set("Fullscreen", "true");
  // No option of Emu has this key, so it shows what a save does with values that have no row.
  target->set("Stale", "x");
  {
    ProgramDefaultSettingsMenu menu("Default", "Emu", target, fx_.emu->get_options(), -1,
                                    std::nullopt);
    field_of<Menus::Fields::BooleanField>(menu, "Fullscreen")->set_value(false);
    ASSERT_TRUE(menu.cancel());
    EXPECT_FALSE(menu.get_was_saved());
    EXPECT_EQ(settings_text(*target), "clockspeed=0 Fullscreen=true Stale=x");
  }
  // The cancelled edit set Fullscreen to false, yet this menu starts from the stored true. This
  // time a clock speed and extra arguments are handed in.
  ProgramDefaultSettingsMenu menu("Default", "Emu", target, fx_.emu->get_options(), 800,
                                  std::string("-v"));
  EXPECT_EQ(field_of<Editors::ClockSpeedField>(menu, "clockspeed")->get_value(), 800u)
      << "a handed clock speed pre-fills its field";
  ASSERT_TRUE(menu.save());
  EXPECT_TRUE(menu.get_was_saved());
  // Save replaces the entries as a whole: "Stale" has no row and is gone, while options that were
  // never stored are written at their defaults. The locked Vsync is stored here, unlike in game
  // settings.
  EXPECT_EQ(settings_text(*target),
            "clockspeed=800 Fullscreen=true Filter=None Video/Scale=1 Video/Vsync=false");
  EXPECT_EQ(target->get_extra_arguments(), "-v");
  // The flag is stored as an explicit false, which differs from having no value.
  EXPECT_EQ(target->get_show_output(), std::optional<bool>(false));
}

TEST_F(SettingsMenusTest, DefaultSettingsResetReachesIntoGroupingsAndAGroupingResetIsNoSave) {
  auto target = ProgramDefaultSettings::create();
  target->set("Video/Scale", "3");
  target->set_clockspeed(700);
  {
    auto menu = std::make_shared<ProgramDefaultSettingsMenu>(
        "Default", "Emu", target, fx_.emu->get_options(), -1, std::nullopt);
    // Resets only the grouping's own rows. Cancelling the outer menu must then leave the stored
    // scale of 3 as it was.
    press(*grouping_menu(*menu, "Video"), "Reset");
    ASSERT_TRUE(menu->cancel());
    EXPECT_EQ(settings_text(*target), "clockspeed=700 Video/Scale=3");
  }
  auto menu = std::make_shared<ProgramDefaultSettingsMenu>(
      "Default", "Emu", target, fx_.emu->get_options(), -1, std::nullopt);
  EXPECT_EQ(
      field_of<Menus::Fields::IntegerField>(*grouping_menu(*menu, "Video"), "Scale")->get_value(),
      3);
  // Reset on the outer menu goes down into its groupings, so the scale drops from 3 to the default
  // 1. Unlike the reset in game settings, it does not touch the clock speed.
  press(*menu, "Reset");
  EXPECT_EQ(
      field_of<Menus::Fields::IntegerField>(*grouping_menu(*menu, "Video"), "Scale")->get_value(),
      1);
  EXPECT_EQ(field_of<Editors::ClockSpeedField>(*menu, "clockspeed")->get_value(), 700u)
      << "Reset keeps the clock speed";
}

TEST_F(SettingsMenusTest, PlatformProgramSettingsKeepOnlySavedEntriesOfListedPrograms) {
  auto map = fx_.platform->get_program_settings();
  // Belongs to no program of the platform; the map's single entry before the save.
  map->set("gone", ProgramDefaultSettings::create());
  auto menu =
      std::make_shared<PlatformProgramSettingsMapMenu>("Arcade", map, fx_.platform->get_programs());
  auto emu = std::dynamic_pointer_cast<Menus::MenuBrowserItem>(item_named(*menu, "Emu"));
  ASSERT_TRUE(emu);
  auto emu_menu = std::dynamic_pointer_cast<ProgramDefaultSettingsMenu>(emu->get_menu());
  field_of<Editors::ClockSpeedField>(*emu_menu, "clockspeed")->set_value(650);
  // Saves the inner menu alone. Its result waits in the map menu, so the size checked next still
  // counts just "gone".
  ASSERT_TRUE(emu_menu->save());
  EXPECT_EQ(map->size(), 1) << "nothing reaches the platform's map before the map menu's save";
  ASSERT_TRUE(menu->save());
  // The size is 1 again, but for another entry: "emu" came in and "gone" was dropped. Other Emu
  // gets none, as its menu was never saved.
  EXPECT_EQ(map->size(), 1);
  ASSERT_TRUE(map->lookup("emu"));
  EXPECT_EQ((*map->lookup("emu"))->get_clockspeed(), 650u);
  EXPECT_FALSE(map->has_key("gone"));
}

TEST_F(SettingsMenusTest, SettingsFieldsEditCopiesOfTheirValue) {
  fx_.emu->get_default_settings()->set_clockspeed(700);
  Editors::ProgramDefaultSettingsField defaults(
      "default_settings", "Default Settings", std::nullopt, "Emu", *fx_.emu->get_default_settings(),
      fx_.emu->get_options());
  // The field must hold its own copy: setting 800 here may not change the program's 700.
  defaults.get_value()->set_clockspeed(800);
  EXPECT_EQ(fx_.emu->get_default_settings()->get_clockspeed(), 700u);
  EXPECT_EQ(defaults.get_value_text(), "...");

  fx_.platform->get_program_settings()->set("emu", ProgramDefaultSettings::create());
  // The copy has to reach the entries too. Copying only the map would share the entry's pointer,
  // and the 900 set below would show up in the platform.
  Editors::PlatformProgramSettingsMapField map("program_settings", "Program Settings", std::nullopt,
                                               "Arcade", *fx_.platform->get_program_settings(),
                                               fx_.platform->get_programs());
  (*map.get_value()->lookup("emu"))->set_clockspeed(900);
  EXPECT_EQ((*fx_.platform->get_program_settings()->lookup("emu"))->get_clockspeed(), 0u);
  EXPECT_TRUE(map.is_menu_item());
}

TEST_F(SettingsMenusTest, ALockedGroupingIsShownButNotStored) {
  // Option 2 is the Video grouping. Unlike a single locked option, a locked grouping keeps its row
  // in game settings, but none of its members is saved, so Video/Scale is missing below.
  auto video = fx_.emu->get_options()->get(2);
  video->set_locked(true);
  auto settings = fx_.new_game_settings();
  auto menu = game_menu(settings);
  ASSERT_TRUE(grouping_menu(*menu, "Video"));
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(settings_text(**settings->get_program_settings()->lookup("emu")),
            "clockspeed=0 Fullscreen=false Filter=None");
}

TEST_F(SettingsMenusTest, WithoutAProgramOnlyTheProgramRowIsShownAndNoEntryStored) {
  // Has neither programs nor a default program, so the menu has nothing to select.
  auto empty = Platform::create();
  empty->set_name(std::string("Empty"));
  auto settings = fx_.new_game_settings();
  auto menu = GameSettingsMenu::create_custom("pacman.zip", "Pac-Man", empty, settings);
  EXPECT_EQ(dump_menu(*menu),
            "Game Settings: Pac-Man\n"
            "  Program :  (disabled)\n"
            "  ---\n"
            "  Reset\n"
            "  Cancel\n"
            "  Save\n");
  // Saving still succeeds and writes the file; only the program choice and the entry are left out.
  ASSERT_TRUE(menu->save());
  EXPECT_FALSE(settings->get_selected_program_id());
  EXPECT_EQ(settings->get_program_settings()->size(), 0);
  EXPECT_TRUE(config_.exists("GameSettings/pacman.zip"));
}

TEST_F(SettingsMenusTest, KeysThroughTheGameSettingsMenuAndItsGroupingReachTheStoredFile) {
  auto settings = fx_.new_game_settings();
  auto menu = game_menu(settings);
  auto browser = Menus::MenuBrowser::create(menu);
  TestSupport::MenuScript script(screen_.helper());
  auto title = [this] {
    auto top = std::dynamic_pointer_cast<Menus::MenuBrowser>(screen_.helper().peek_screen_layer());
    return top ? top->get_header()->get_center().value_or("") : std::string("<none>");
  };
  // Keys and checks are queued here and played once the browser runs. Three steps down lead from
  // Program past Fullscreen and Filter to Video, and Return opens it.
  script.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  script.check([&] { EXPECT_EQ(title(), "Video Settings: Pac-Man"); });
  // Right raises Scale by its step from 1 to 2, and Escape goes back to the game settings without
  // losing that value.
  script.key(SDLK_RIGHT).key(SDLK_ESCAPE, 27);
  script.check([&] { EXPECT_EQ(title(), "Game Settings: Pac-Man"); });
  // The cursor is still on Video, so one step down reaches Clockspeed, where Right moves from
  // "default" to 600.
  script.key(SDLK_DOWN).key(SDLK_RIGHT).check([&] {
    EXPECT_EQ(field_of<Editors::ClockSpeedField>(*menu, "clockspeed")->get_value_text(), "600");
  });
  // Down passes Reset and Cancel and stops on Save; the separator is not a stop.
  script.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RETURN, 13);
  script.run(*browser);
  auto stored = Data::get_game_settings("pacman.zip");
  ASSERT_TRUE(stored);
  EXPECT_EQ(settings_text(**stored->get_program_settings()->lookup("emu")),
            "clockspeed=600 Fullscreen=false Filter=None Video/Scale=2")
      << "the grouping's value is taken when the game settings are saved";
}

// A multiple choice without a default choice (as every new one is) shows no choice; saving the
// untouched row stores no value instead of asking for a choice.
TEST_F(SettingsMenusTest, AnUntouchedChoiceWithoutADefaultSavesAsNoValue) {
  auto filter = std::dynamic_pointer_cast<Data::Options::MultipleChoiceOption>(
      fx_.emu->get_options()->get(1));
  ASSERT_TRUE(filter);
  // An index of -1 means no default choice. It is set before any menu is built, since the rows
  // take their starting value from the option.
  filter->set_default_choice_index(-1);
  struct Case {
    const char* name;
    // Builds the menu when the case runs, not when the table is made.
    std::function<std::shared_ptr<Menus::Menu>()> menu;
    // Keys after which the menu is left saved.
    std::vector<SDLKey> keys;
    // Reads the result after the keys have been played, from wherever that kind of menu stores it.
    std::function<std::string()> stored;
  };
  // The lambdas below capture this and the map by reference, so both have to outlive the loop.
  auto defaults = ProgramDefaultSettings::create();
  auto map = fx_.platform->get_program_settings();
  // PageDown jumps to the last row, Save, and Return presses it. The platform case needs two
  // rounds: Return opens Emu's menu on the first row, PageDown and Return save it, and the same
  // pair then saves the map menu.
  const Case cases[] = {
      {"game settings",
       [&] { return game_menu(fx_.new_game_settings()); },
       {SDLK_PAGEDOWN, SDLK_RETURN},
       [] {
         auto stored = Data::get_game_settings("pacman.zip");
         return stored ? settings_text(**stored->get_program_settings()->lookup("emu"))
                       : std::string("<nothing stored>");
       }},
      {"program defaults",
       [&] {
         return std::make_shared<ProgramDefaultSettingsMenu>(
             "Default", "Emu", defaults, fx_.emu->get_options(), -1, std::nullopt);
       },
       {SDLK_PAGEDOWN, SDLK_RETURN},
       [&] { return settings_text(*defaults); }},
      {"platform program settings",
       [&] {
         return std::make_shared<PlatformProgramSettingsMapMenu>("Arcade", map,
                                                                 fx_.platform->get_programs());
       },
       {SDLK_RETURN, SDLK_PAGEDOWN, SDLK_RETURN, SDLK_PAGEDOWN, SDLK_RETURN},
       [&] {
         const auto* entry = map->lookup("emu");
         return entry ? settings_text(**entry) : std::string("<nothing stored>");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto menu = c.menu();
    auto browser = Menus::MenuBrowser::create(menu);
    TestSupport::MenuScript script(screen_.helper());
    for (SDLKey key : c.keys) script.key(key, key == SDLK_RETURN ? 13 : 0);
    script.run(*browser);
    // The space after the equals sign makes the match exact: "Filter=None" would not fit, and
    // neither would a missing entry. It relies on Video/Scale following Filter in the text.
    EXPECT_NE(c.stored().find(" Filter= "), std::string::npos) << c.stored();
  }
}

}  // namespace
