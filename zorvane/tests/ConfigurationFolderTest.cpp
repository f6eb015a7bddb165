/*
 * Saves one of each kind of stored entity through the data layer, starts again from disk alone and
 * checks that each can be found. The objects build on one another: a package's application becomes
 * a program, the program joins a platform, and the platform joins a folder and the browser state.
 * The fixture supplies the temporary configuration folder, the provider and the store. After
 * restart() the objects made before it serve no more, so the second half fetches new ones.
 */
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/Favorites.h"
#include "Data/GameBrowserState.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameSettings.h"
#include "Data/Packages/PndData.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Provider.h"
#include "testsupport/PlatformsFixture.h"
#include "testsupport/PndLibraryFixture.h"

namespace {

using Data::Platforms::PlatformFolder;
using Data::Platforms::PlatformNode;

// Adds nothing to the fixture; config_, provider_, store_ and restart() come from it.
class ConfigurationFolderTest : public TestSupport::PlatformsFixture {};

TEST_F(ConfigurationFolderTest, EveryEntityIsWrittenAndFoundAgainByAFreshProvider) {
  TestSupport::FakeApp emulator{"snes9x"};
  emulator.title = "Snes9x";
  emulator.main_category = "Emulators";
  TestSupport::PndLibraryFixture library({{"snes9x", "snes9x.pnd", {emulator}}});
  // Empty files are enough, as only the names count: the extension list "smc" set below takes
  // Zelda.smc and leaves out notes.txt, so one game is expected.
  config_->write("roms/Zelda.smc", "");
  config_->write("roms/notes.txt", "");

  Data::preferences()->set_default_rom_path(config_->file("roms"));
  ASSERT_TRUE(Data::save_preferences());
  Data::favorites()->add("Zelda.smc");
  ASSERT_TRUE(Data::save_favorites());
  // The package has to be known while the library still holds it, because the same lookup is
  // repeated after the library is emptied.
  ASSERT_NE(Data::pnd_data()->get_pnd("snes9x"), nullptr);

  auto program = Data::programs()->get_program_for_app("snes9x");
  std::string error;
  ASSERT_TRUE(Data::programs()->save_program(program, "snes9x", error)) << error;

  auto snes = new_platform("Snes");
  snes->set_rom_folder_root(config_->file("roms"));
  snes->set_rom_file_extensions(std::string("smc"));
  // The platform is given the program object itself; after the restart this link has to be rebuilt
  // from what was stored.
  snes->get_programs()->add(program);
  ASSERT_TRUE(provider_->save_platform(snes, "snes", &error)) << error;

  GameSettings settings;
  settings.set_selected_program_id(std::string("snes9x"));
  ASSERT_TRUE(Data::save_game_settings(settings, "Zelda.smc"));

  auto native = provider_->get_native_platform();
  native->get_categories()->get(0)->get_excluded_apps()->add("snes9x");
  ASSERT_TRUE(provider_->save_native_platform(&error)) << error;

  auto folder = PlatformFolder::create_root(std::string("Consoles"));
  // Snes goes in before the native platform, and the reloaded folder must keep that order.
  folder->get_platforms()->add(PlatformNode::create(snes, folder));
  folder->get_platforms()->add(PlatformNode::create(native, folder));
  provider_->get_platform_folder_data()->get_folders()->add(folder);
  ASSERT_TRUE(provider_->save_platform_folder_data(&error)) << error;

  Data::GameBrowserState state;
  state.set_current_platform_folder(std::string("Consoles"));
  state.set_current_platform(std::string("snes"));
  // Item index 1, an empty folder id and the filter "zel" are read back one by one at the end, so
  // the empty id must survive as an empty string.
  state.apply_platform_state(*snes, std::string(""), 1, std::string("zel"));
  store_->save(state, std::string("browser_state"), std::string());

  // The names are relative to the configuration folder. The test never saves pnd_cache or the
  // GameListCache entry itself; they have to appear as a result of the calls above.
  for (const char* name : {"preferences", "favorites", "browser_state", "native_platform",
                           "platform_folders", "pnd_cache", "Platform/snes", "Program/snes9x",
                           "GameSettings/Zelda.smc", "GameListCache/snes/children"}) {
    EXPECT_TRUE(config_->exists(name)) << name;
  }

  // The next start: nothing is scanned again, nothing comes from memory.
  library.set_pnds({});
  // With the ROM gone from disk, the game expected below can come only from the stored game list.
  std::remove(config_->file("roms/Zelda.smc").c_str());
  restart();

  EXPECT_EQ(Data::preferences()->get_default_rom_path(), config_->file("roms"));
  EXPECT_TRUE(Data::favorites()->contains("Zelda.smc"));
  EXPECT_NE(Data::pnd_data()->get_pnd("snes9x"), nullptr);
  auto stored_program = Data::programs()->get_program("snes9x");
  ASSERT_NE(stored_program, nullptr);
  EXPECT_EQ(stored_program->get_app_id(), std::string("snes9x"));

  auto stored_snes = provider_->get_platform("snes");
  ASSERT_NE(stored_snes, nullptr);
  EXPECT_EQ(stored_snes->get_rom_folder_root(), config_->file("roms"));
  EXPECT_EQ(stored_snes->get_rom_file_extensions(), std::string("smc"));
  ASSERT_EQ(stored_snes->get_programs()->size(), 1);
  // This compares pointers: the platform must resolve its stored program to the very object that
  // the program provider hands out, not to an equal copy.
  EXPECT_EQ(stored_snes->get_programs()->get(0), stored_program);
  // No default was chosen above, so the platform's single program has to serve as one.
  EXPECT_EQ(stored_snes->get_default_program(), stored_program);
  auto games = stored_snes->get_root_folder()->child_games();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0]->get_id(), "Zelda.smc");
  EXPECT_EQ(Data::get_game_settings("Zelda.smc")->get_selected_program_id(), std::string("snes9x"));

  auto stored_native = provider_->get_native_platform();
  ASSERT_EQ(stored_native->get_categories()->size(), 1);
  EXPECT_EQ(stored_native->get_categories()->get(0)->get_excluded_apps()->to_vector(),
            (std::vector<std::string>{"snes9x"}));

  auto consoles = provider_->get_platform_folder_data()->get_folder("Consoles");
  ASSERT_NE(consoles, nullptr);
  ASSERT_EQ(consoles->get_platforms()->size(), 2);
  // Pointers again: the folder's nodes must lead to the same platform instances that the provider
  // returned above.
  EXPECT_EQ(consoles->get_platforms()->get(0)->get_platform(), stored_snes);
  EXPECT_EQ(consoles->get_platforms()->get(1)->get_platform(), stored_native);

  auto stored_state = store_->load<Data::GameBrowserState>("browser_state", std::string());
  EXPECT_EQ(stored_state->get_current_platform_folder(), std::string("Consoles"));
  EXPECT_EQ(stored_state->get_current_platform_item_index(), 1);
  EXPECT_EQ(stored_state->get_current_platform_folder_id(), std::string(""));
  EXPECT_EQ(stored_state->get_current_platform_filter(), std::string("zel"));
}

}  // namespace
