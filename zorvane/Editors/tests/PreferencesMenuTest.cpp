/*
 * Edits the default rom path through a menu made from the preferences object, once with a store
 * that can be written and once with one that cannot. A field edit reaches the preferences as a row
 * refresh, save() writes them to the config folder, and cancel() undoes the edit after a failed
 * save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Preferences.h"
#include "Data/Provider.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/ObjectMenu.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/MenuDump.h"

namespace {

TEST(PreferencesMenuTest, TheRomPathRowRefreshesOnItselfAndSavingStoresIt) {
  TestSupport::ConfigFolder config;
  auto preferences = Data::preferences();
  auto menu = std::make_shared<Menus::ObjectMenu>("Zorvane Preferences", std::nullopt, preferences);
  EXPECT_EQ(TestSupport::dump_menu(*menu),
            "Zorvane Preferences\n  Appearance >\n  Default Rom Path : \n  Cancel\n  Save\n");
  std::vector<unsigned> refreshed;
  preferences->signal_refreshed().connect([&](unsigned index) { refreshed.push_back(index); });
  auto folder =
      std::dynamic_pointer_cast<Menus::Fields::FolderField>(menu->get_field("default_rom_path"));
  ASSERT_TRUE(folder);
  folder->set_value(std::string("/media/card/roms"));
  // Rows count from 0, so index 1 is "Default Rom Path", below "Appearance". One edit must refresh
  // that row alone and only once.
  EXPECT_EQ(refreshed, std::vector<unsigned>{1});
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(preferences->get_default_rom_path(), "/media/card/roms");
  const std::string text = config.read("preferences");
  EXPECT_NE(text.find("default-rom-path: /media/card/roms\n"), std::string::npos) << text;
}

// The value would live in memory only and be gone at the next start: the menu says so and stays.
TEST(PreferencesMenuTest, AFailedWriteKeepsTheMenuOpenWithAnErrorAndCancelPutsTheValueBack) {
  TestSupport::ConfigFolder config;
  auto preferences = Data::preferences();
  // A folder where the file belongs: the store cannot write over it.
  config.write("preferences/keep", "");
  auto menu = std::make_shared<Menus::ObjectMenu>("Zorvane Preferences", std::nullopt, preferences);
  std::vector<std::string> errors;
  menu->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  bool saved = false;
  menu->signal_saved().connect([&] { saved = true; });
  // The first test has already dumped the menu by this point; here the items are requested before
  // a field is looked up.
  menu->get_items();
  auto folder =
      std::dynamic_pointer_cast<Menus::Fields::FolderField>(menu->get_field("default_rom_path"));
  ASSERT_TRUE(folder);
  folder->set_value(std::string("/media/card/roms"));

  EXPECT_FALSE(menu->save());
  EXPECT_FALSE(saved);
  EXPECT_FALSE(menu->get_was_saved());
  EXPECT_EQ(errors, std::vector<std::string>{"Unable to save preferences."});
  // The path was never set before the edit, so cancelling must bring back null and not an empty
  // string.
  ASSERT_TRUE(menu->cancel());
  EXPECT_EQ(preferences->get_default_rom_path(), std::nullopt);
}

}  // namespace
