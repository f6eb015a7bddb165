/*
 * Follows one value from a menu row to the preferences file: the menu is built over the shared
 * preferences object, its folder field is changed, and saving the menu stores the value in the
 * object and on disk.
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
  // Collects the row indexes the object announces; connected after the first dump, so only the
  // edit below counts.
  std::vector<unsigned> refreshed;
  preferences->signal_refreshed().connect([&](unsigned index) { refreshed.push_back(index); });
  auto folder =
      std::dynamic_pointer_cast<Menus::Fields::FolderField>(menu->get_field("default_rom_path"));
  ASSERT_TRUE(folder);
  folder->set_value(std::string("/media/card/roms"));
  // Rows count from 0, so Appearance is 0 and the path row is 1. One entry means that no other row
  // was refreshed.
  EXPECT_EQ(refreshed, std::vector<unsigned>{1});
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(preferences->get_default_rom_path(), "/media/card/roms");
  const std::string text = config.read("preferences");
  EXPECT_NE(text.find("default-rom-path: /media/card/roms\n"), std::string::npos) << text;
}

}  // namespace
