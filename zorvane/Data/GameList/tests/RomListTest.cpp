#include "Data/GameList/RomList.h"

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameSettings.h"
#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"
#include "testsupport/GameListRecordingLauncher.h"
#include "testsupport/GameListTempDir.h"

#include <giomm/init.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using Data::GameList::GameFolder;
using Data::GameList::GameItem;
using Data::GameList::RomList;

namespace {

std::shared_ptr<Program> make_program(const std::string& app_id) {
  auto program = std::make_shared<Program>();
  program->set_app_id(app_id);
  program->set_name(app_id);
  return program;
}

class RomListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gio::init();
    Data::Provider::shutdown(dir.path());
    dir.write_file("roms/my_games/Tetris_(USA).gb");
    dir.write_file("roms/Zelda.gb");
    platform->set_name(std::string("Game Boy"));
    platform->set_id("gameboy");
    platform->set_rom_folder_root(dir / "roms");
    platform->set_rom_file_extensions(std::string("gb"));
    platform->get_programs()->add(first);
    platform->get_programs()->add(second);
    platform->set_default_program(first);
  }
  void TearDown() override { Data::Provider::shutdown(); }

  std::shared_ptr<GameItem> tetris() {
    auto folder = platform->get_root_folder()->child_folders().front();
    return folder->child_games().front();
  }

  void store_settings(const std::optional<std::string>& selected, const std::string& app_id,
                      unsigned clockspeed) {
    GameSettings settings;
    settings.set_selected_program_id(selected);
    auto own = Data::Programs::ProgramSettings::create();
    own->set_clockspeed(clockspeed);
    own->set("rate", "22050");
    settings.get_program_settings()->set(app_id, own);
    ASSERT_TRUE(Data::save_game_settings(settings, "Tetris_(USA).gb"));
  }

  GameListTempDir dir;
  GameListRecordingLauncher launcher;
  std::shared_ptr<Platform> platform = Platform::create();
  std::shared_ptr<Program> first = make_program("emu.first");
  std::shared_ptr<Program> second = make_program("emu.second");
};

TEST_F(RomListTest, NodesAreNamedByTheirPathBelowTheRomFolder) {
  auto root = platform->get_root_folder();
  EXPECT_EQ(root->get_name(), "Game Boy");
  EXPECT_EQ(root->get_id(), dir / "roms");
  EXPECT_EQ(root->unique_name(), "");
  EXPECT_EQ(root->unique_id(), dir / "roms");
  auto folder = root->child_folders().front();
  EXPECT_EQ(folder->get_name(), "my games");
  EXPECT_EQ(folder->unique_name(), "my_games");
  EXPECT_EQ(folder->unique_id(), dir / "roms/my_games");
  auto game = tetris();
  EXPECT_EQ(game->get_name(), "Tetris");
  EXPECT_EQ(game->unique_name(), "my_games/Tetris_(USA).gb");
  EXPECT_EQ(game->unique_id(), dir / "roms/my_games/Tetris_(USA).gb");
  EXPECT_EQ(platform->get_folder("my_games"), folder);
  EXPECT_EQ(platform->get_folder_by_id(dir / "roms/my_games"), folder);
  EXPECT_EQ(platform->get_folder_by_id(dir / "roms"), root);
}

TEST_F(RomListTest, AChosenGameReachesTheLauncherWithItsProgramSettingsAndPath) {
  store_settings(std::string("emu.second"), "emu.second", 500);
  tetris()->run();
  ASSERT_EQ(launcher.calls.size(), 1u);
  const auto& call = launcher.calls[0];
  EXPECT_EQ(call.kind, "platform-program");
  EXPECT_EQ(call.platform, platform.get());
  EXPECT_EQ(call.program, second.get());
  EXPECT_TRUE(call.premount);
  ASSERT_TRUE(call.settings);
  EXPECT_EQ(call.settings->get_clockspeed(), 500u);
  EXPECT_EQ(call.settings->get("rate"), "22050");
  EXPECT_EQ(call.game_path, dir / "roms/my_games/Tetris_(USA).gb");
}

TEST_F(RomListTest, AProgramThePlatformNoLongerListsFallsBackToTheDefaultsSettings) {
  store_settings(std::string("emu.gone"), "emu.first", 300);
  std::shared_ptr<Data::Programs::ProgramSettings> settings;
  EXPECT_EQ(tetris()->get_program(&settings), first);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->get_clockspeed(), 300u);

  store_settings(std::string("emu.gone"), "emu.second", 300);
  EXPECT_EQ(tetris()->get_program(&settings), first);
  EXPECT_FALSE(settings);
}

TEST_F(RomListTest, WithoutAnyProgramTheLauncherGetsAnErrorAndNothingRuns) {
  platform->set_default_program(nullptr);
  store_settings(std::nullopt, "emu.first", 0);
  std::shared_ptr<Data::Programs::ProgramSettings> settings;
  EXPECT_EQ(tetris()->get_program(&settings), nullptr);
  EXPECT_FALSE(settings);
  tetris()->run();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, "error");
  EXPECT_EQ(launcher.calls[0].message, "No program found to run 'Tetris'.");
}

TEST_F(RomListTest, ARomFolderThatIsUnsetOrNoFolderListsNothing) {
  for (const std::optional<std::string>& root :
       {std::optional<std::string>(), std::optional<std::string>(dir / "roms/Zelda.gb")}) {
    platform->set_rom_folder_root(root);
    platform->reset_provider();
    EXPECT_EQ(platform->get_root_folder()->child_count(), 0u);
  }
}

}  // namespace
