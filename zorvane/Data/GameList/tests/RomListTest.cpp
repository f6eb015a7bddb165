/*
 * Builds real ROM folders on disk and checks the tree of folders and games a platform makes of
 * them, then follows a chosen game through its stored settings to the launcher. Both fixtures hand
 * their temporary folder to the provider before a platform is asked for its tree, and shut the
 * provider down again afterwards. The first fixture has one fixed layout and a recording launcher,
 * so program choice can be read back from the recorded calls. The second lets each test lay out
 * its own links and then make the platform. It judges a scan by the folders the scan signal
 * reports, the debug lines and the cache files left behind.
 */
#include "Data/GameList/RomList.h"

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameSettings.h"
#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/GameListRecordingLauncher.h"
#include "testsupport/GameListTempDir.h"

#include <giomm/init.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Data::GameList::GameFolder;
using Data::GameList::GameItem;
using Data::GameList::RomList;

namespace {

// The id doubles as the name. The tests tell programs apart by pointer or by id, so ids have to
// differ within a platform.
std::shared_ptr<Program> make_program(const std::string& app_id) {
  auto program = std::make_shared<Program>();
  program->set_app_id(app_id);
  program->set_name(app_id);
  return program;
}

// GTest makes a new fixture for each test, so the recorded calls start empty and a count of 1
// means one call by that test.
class RomListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gio::init();
    // The temporary folder becomes the configuration folder here, which is why caches turn up
    // below dir / "GameListCache" in the link tests.
    Data::Provider::shutdown(dir.path());
    // One game sits in a subfolder and one directly in the ROM folder. tetris() relies on there
    // being exactly one subfolder with exactly one game, so a file added here can break it.
    dir.write_file("roms/my_games/Tetris_(USA).gb");
    dir.write_file("roms/Zelda.gb");
    platform->set_name(std::string("Game Boy"));
    platform->set_id("gameboy");
    platform->set_rom_folder_root(dir / "roms");
    platform->set_rom_file_extensions(std::string("gb"));
    platform->get_programs()->add(first);
    platform->get_programs()->add(second);
    // The default is deliberately not the program the launcher test selects: if second runs, the
    // stored choice was used and not the default.
    platform->set_default_program(first);
  }
  // GTest calls this before the members are destroyed, so the temporary folder still exists while
  // the provider shuts down.
  void TearDown() override { Data::Provider::shutdown(); }

  // A listing that lacks the game fails the test here (GTest reports the exception) instead of
  // reaching into an empty list.
  std::shared_ptr<GameItem> tetris() {
    // The game is looked up through the platform on each call, so a test may store new settings
    // and simply call this again.
    const auto folders = platform->get_root_folder()->child_folders();
    if (folders.size() != 1) throw std::runtime_error("the ROM folder lists no my_games folder");
    const auto games = folders.front()->child_games();
    if (games.size() != 1) throw std::runtime_error("my_games lists no Tetris");
    return games.front();
  }

  // The selected id and the id the settings are filed under are separate, so a test can select one
  // program and give settings to another. A nullopt selection means the game names no program. A
  // failing ASSERT leaves this helper but does not stop the calling test.
  void store_settings(const std::optional<std::string>& selected, const std::string& app_id,
                      unsigned clockspeed) {
    GameSettings settings;
    settings.set_selected_program_id(selected);
    auto own = Data::Programs::ProgramSettings::create();
    own->set_clockspeed(clockspeed);
    own->set("rate", "22050");
    settings.get_program_settings()->set(app_id, own);
    // The key is the bare file name, without "my_games/", although the game's unique name includes
    // that folder.
    ASSERT_TRUE(Data::save_game_settings(settings, "Tetris_(USA).gb"));
  }

  // Declared first and so destroyed last, after the platform and the launcher that work with paths
  // inside it.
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
  // Unique names are relative to the ROM folder, so the root's own is empty, while unique ids are
  // full paths. For the subfolder that gives "my_games" against dir / "roms/my_games".
  EXPECT_EQ(root->unique_name(), "");
  EXPECT_EQ(root->unique_id(), dir / "roms");
  ASSERT_EQ(root->child_folders().size(), 1u);
  auto folder = root->child_folders().front();
  EXPECT_EQ(folder->get_name(), "my games");
  EXPECT_EQ(folder->unique_name(), "my_games");
  EXPECT_EQ(folder->unique_id(), dir / "roms/my_games");
  auto game = tetris();
  EXPECT_EQ(game->get_name(), "Tetris");
  EXPECT_EQ(game->unique_name(), "my_games/Tetris_(USA).gb");
  EXPECT_EQ(game->unique_id(), dir / "roms/my_games/Tetris_(USA).gb");
  // Both lookups must return the very node the tree holds, since shared pointers compare by
  // address. An equal copy would fail.
  EXPECT_EQ(platform->get_folder("my_games"), folder);
  EXPECT_EQ(platform->get_folder_by_id(dir / "roms/my_games"), folder);
  EXPECT_EQ(platform->get_folder_by_id(dir / "roms"), root);
}

TEST_F(RomListTest, AChosenGameReachesTheLauncherWithItsProgramSettingsAndPath) {
  // Settings go to the selected program itself, so the 500 and the rate seen at the launcher show
  // that choice and settings were read together.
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

// "emu.gone" is not among the platform's programs, so the default is used, and with it the
// settings stored under the default's id, not those of the missing program.
TEST_F(RomListTest, AProgramThePlatformNoLongerListsFallsBackToTheDefaultsSettings) {
  store_settings(std::string("emu.gone"), "emu.first", 300);
  std::shared_ptr<Data::Programs::ProgramSettings> settings;
  EXPECT_EQ(tetris()->get_program(&settings), first);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->get_clockspeed(), 300u);

  // Now the settings belong to emu.second, which is neither selected nor the default, so there are
  // none to hand out.
  store_settings(std::string("emu.gone"), "emu.second", 300);
  EXPECT_EQ(tetris()->get_program(&settings), first);
  // The pointer still held the settings from the first half, so this also shows that get_program
  // clears it when it finds none.
  EXPECT_FALSE(settings);
}

TEST_F(RomListTest, WithoutAnyProgramTheLauncherGetsAnErrorAndNothingRuns) {
  // Both programs stay in the platform's list. Being listed is not enough to be picked when there
  // is neither a selection nor a default.
  platform->set_default_program(nullptr);
  store_settings(std::nullopt, "emu.first", 0);
  std::shared_ptr<Data::Programs::ProgramSettings> settings;
  EXPECT_EQ(tetris()->get_program(&settings), nullptr);
  EXPECT_FALSE(settings);
  tetris()->run();
  // The failure reaches the launcher as its single call, of kind "error", and the message uses the
  // display name rather than the file name.
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, "error");
  EXPECT_EQ(launcher.calls[0].message, "No program found to run 'Tetris'.");
}

TEST_F(RomListTest, ARomFolderThatIsUnsetOrNoFolderListsNothing) {
  // The two roots are no path at all and a path to a regular file. Both must give an empty root
  // folder rather than an error.
  for (const std::optional<std::string>& root :
       {std::optional<std::string>(), std::optional<std::string>(dir / "roms/Zelda.gb")}) {
    platform->set_rom_folder_root(root);
    // Comes after the change of root and before the folder is asked for, so that the second round
    // does not see what the first one built.
    platform->reset_provider();
    EXPECT_EQ(platform->get_root_folder()->child_count(), 0u);
  }
}

// ROM folders reached through links, counted by the listings the scans make.
class RomListLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    Gio::init();
    Data::Provider::shutdown(dir.path());
  }
  void TearDown() override { Data::Provider::shutdown(); }

  // Called after the files and links are in place. The signal handler appends to the fixture's
  // list, where the root appears as an empty string. The list keeps growing across rescans and
  // platforms until a test clears it.
  std::shared_ptr<Platform> make_platform(const std::string& root) {
    auto platform = Platform::create();
    platform->set_name(std::string("Game Boy"));
    platform->set_id("gameboy");
    platform->set_rom_folder_root(root);
    platform->set_rom_file_extensions(std::string("gb"));
    platform->signal_folder_scanned().connect(
        [this](GameFolder& folder) { scanned.push_back(folder.unique_name()); });
    return platform;
  }
  // The target is stored as written, so a relative one is resolved from the folder holding the
  // link: "../b" in roms/a leads to roms/b.
  void link(const std::string& target, const std::string& relative) {
    ASSERT_EQ(symlink(target.c_str(), (dir / relative).c_str()), 0) << relative;
  }
  // Counts debug lines holding both "skipping" and the text. The capture has to exist before the
  // scan whose lines are wanted.
  std::size_t skipped(const LibPnd::LogCapture& log, const std::string& text) {
    const auto debug = log.texts(G_LOG_LEVEL_DEBUG);
    return static_cast<std::size_t>(
        std::count_if(debug.begin(), debug.end(), [&](const auto& line) {
          return line.find("skipping") != std::string::npos && line.find(text) != std::string::npos;
        }));
  }
  // The cache files of the platform, by folder below its cache folder.
  std::vector<std::string> cache_files() {
    // Adds one entry per file, not per folder, so comparing with a list of folders also proves
    // that no folder has two cache files. The platform's top cache folder comes out as ".".
    std::vector<std::string> files;
    const std::filesystem::path root = dir / "GameListCache/gameboy";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file())
        files.push_back(std::filesystem::relative(entry.path().parent_path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
  }
  // Sorting makes the comparisons independent of listing order. Below the root an id is the last
  // part of the path, such as "real" or "Game.gb".
  template <class Nodes>
  static std::vector<std::string> ids_of(const Nodes& nodes) {
    std::vector<std::string> ids;
    for (const auto& node : nodes) ids.push_back(node->get_id());
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  GameListTempDir dir;
  std::vector<std::string> scanned;
};

// Eight folders, each with one game and a link to each of the other seven: 56 links.
TEST_F(RomListLinks, SiblingFoldersLinkedToEachOtherAreEachListedOnce) {
  const std::vector<std::string> letters = {"a", "b", "c", "d", "e", "f", "g", "h"};
  for (const auto& from : letters) {
    dir.write_file("roms/" + from + "/Game " + from + ".gb");
    for (const auto& to : letters)
      if (to != from) link("../" + to, "roms/" + from + "/to_" + to);
  }
  const std::vector<std::string> folders = {".", "a", "b", "c", "d", "e", "f", "g", "h"};
  {
    // The block ends the capture with the first platform, so the counts cover a single rescan.
    LibPnd::LogCapture log;
    auto platform = make_platform(dir / "roms");
    platform->rescan();
    EXPECT_EQ(scanned.size(), 9u);
    // The root's listing claims a to h before a link inside them is met, so all 8 * 7 links are
    // refused.
    EXPECT_EQ(skipped(log, "the scan lists that folder as"), 56u);
    EXPECT_EQ(
        skipped(log, "RomList:96: skipping '" + (dir / "roms/a/to_b") +
                         "': the scan lists that folder as '" + (dir / "roms/b") + "' already"),
        1u);
    auto root = platform->get_root_folder();
    EXPECT_EQ(ids_of(root->all_subfolders()), letters);
    EXPECT_EQ(root->all_games().size(), 8u);
    EXPECT_EQ(cache_files(), folders);
  }
  // A tree walked folder by folder without caches lists each once as well.
  std::filesystem::remove_all(dir / "GameListCache");
  scanned.clear();
  auto platform = make_platform(dir / "roms");
  EXPECT_EQ(platform->get_root_folder()->all_games().size(), 8u);
  EXPECT_EQ(scanned.size(), 9u);
  // And so does the next rescan: the folders it listed before are listed again, no more.
  scanned.clear();
  // Without the clear above, the count would be 18: 9 from the walk and 9 from this rescan.
  platform->rescan();
  EXPECT_EQ(scanned.size(), 9u);
  EXPECT_EQ(ids_of(platform->get_root_folder()->all_subfolders()), letters);
  EXPECT_EQ(cache_files(), folders);
}

TEST_F(RomListLinks, ALinkUpToTheParentOfTheRomFolderIsNotWalked) {
  // The parent is the configuration folder, with the cache the scan writes.
  dir.write_file("roms/Game.gb");
  // Bait: walking the link would bring in this folder and its game.
  dir.write_file("other/Elsewhere.gb");
  link("..", "roms/up");
  LibPnd::LogCapture log;
  auto platform = make_platform(dir / "roms");
  platform->rescan();
  EXPECT_EQ(scanned, (std::vector<std::string>{""}));
  EXPECT_TRUE(platform->get_root_folder()->child_folders().empty());
  EXPECT_EQ(skipped(log, "/roms/up': the scan is already inside it"), 1u);
}

TEST_F(RomListLinks, AFolderAndALinkToItShowTheFolderWhicheverComesFirst) {
  dir.write_file("roms/real/Game.gb");
  dir.write_file("outside/More.gb");
  // One link sorts before "real" and one after it, so neither order may let a link displace the
  // real folder.
  link(dir / "roms/real", "roms/0_first");
  link(dir / "roms/real", "roms/zz_last");
  // Two links to one folder outside: the first in name order is listed.
  link(dir / "outside", "roms/more");
  link(dir / "outside", "roms/more_again");
  auto platform = make_platform(dir / "roms");
  platform->rescan();
  EXPECT_EQ(ids_of(platform->get_root_folder()->child_folders()),
            (std::vector<std::string>{"more", "real"}));
  EXPECT_EQ(ids_of(platform->get_root_folder()->all_games()),
            (std::vector<std::string>{"Game.gb", "More.gb"}));
}

TEST_F(RomListLinks, AFolderRescannedOnItsOwnKeepsItsLinkedSubfolders) {
  dir.write_file("roms/a/Game.gb");
  dir.write_file("outside/More.gb");
  link(dir / "outside", "roms/a/more");
  link(dir / "outside", "roms/b");
  auto platform = make_platform(dir / "roms");
  platform->rescan();
  // The root listed the link b first; a/more is the second way to that folder.
  EXPECT_EQ(ids_of(platform->get_root_folder()->all_subfolders()),
            (std::vector<std::string>{"a", "b"}));
  auto a = platform->get_folder("a");
  ASSERT_TRUE(a);
  // Removes the link itself; the folder outside stays, so a/more still has a target.
  std::filesystem::remove(dir / "roms/b");
  a->rescan_children(false);
  // b is gone, so a/more is the way to the folder now; and a rescan of it keeps it.
  EXPECT_EQ(ids_of(a->child_folders()), (std::vector<std::string>{"more"}));
  // The folder is now listed as a/more. A second rescan must not take that earlier entry as a
  // reason to skip it.
  a->rescan_children(true);
  EXPECT_EQ(ids_of(a->child_folders()), (std::vector<std::string>{"more"}));
  EXPECT_EQ(ids_of(a->all_games()), (std::vector<std::string>{"Game.gb", "More.gb"}));
}

TEST_F(RomListLinks, ARomFolderHoldingTheConfigurationFolderSkipsTheCache) {
  dir.write_file("games/Game.gb");
  LibPnd::LogCapture log;
  auto platform = make_platform(dir.path());
  platform->rescan();
  // The first rescan writes the cache into the ROM folder, so the second one finds it there as a
  // subfolder and must not list it.
  platform->rescan();
  EXPECT_EQ(ids_of(platform->get_root_folder()->child_folders()),
            (std::vector<std::string>{"games"}));
  EXPECT_EQ(skipped(log, "it holds the game list cache"), 1u);
  EXPECT_FALSE(dir.exists("GameListCache/gameboy/GameListCache"));
}

}  // namespace
