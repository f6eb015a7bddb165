/*
 * Runs the demo configuration script for real and checks its output through the data layer. Before
 * each test the script fills a new temporary folder, and the data provider is then pointed at the
 * result, so the tests read it as the program would. They look at the platforms, programs, games
 * and packages, at whether saving what was loaded reproduces the script's text, and at the
 * script's refusal to write into a folder that exists. Afterwards the provider is moved away and
 * the temporary folder deleted.
 */
#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <glibmm/spawn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Packages/AppItem.h"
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
#include "DevicePaths.h"

namespace {

// The demo configuration that scripts/make-demo-config writes, in a fresh temporary folder, with
// the data provider working in it.
class DemoConfigTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this method. GoogleTest then skips the test body but still calls
  // TearDown, where root_ is empty if no folder could be made.
  void SetUp() override {
    // GLib replaces the XXXXXX with characters that make the name unique and returns a string the
    // caller owns, hence the copy into root_ and the g_free.
    gchar* made = g_dir_make_tmp("zorvane-demo-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    root_ = made;
    g_free(made);
    // Only the paths are put together here. The config folder must not be created beforehand,
    // because the script fails when it already exists.
    config_ = Glib::build_filename(root_, "config");
    roms_ = Glib::build_filename(root_, "roms");

    std::string output;
    ASSERT_TRUE(make_demo_config(output)) << output;
    // Besides dropping the provider's state, this call names the folder it works in next, so it
    // follows the script that fills that folder.
    Data::Provider::shutdown(config_);
  }

  // Runs the script into config_ and roms_; true when it succeeded.
  bool make_demo_config(std::string& output) const {
    const std::vector<std::string> argv{
        "bash", Glib::build_filename(ZORVANE_SOURCE_DIR, "scripts", "make-demo-config"), config_,
        roms_};
    std::string err;
    int status = 0;
    // Waits for the script to end, with root_ as its working folder. SEARCH_PATH lets "bash" be
    // found through PATH. If bash cannot be started at all, glibmm throws instead of setting
    // status.
    Glib::spawn_sync(root_, argv, Glib::SpawnFlags::SEARCH_PATH, {}, &output, &err, &status);
    // Both streams end up in one text, so a failed assertion shows everything and a caller can
    // look for a message without knowing which stream carried it.
    output += err;
    // True only for a normal exit with code 0; another code or death by a signal gives false. The
    // null argument drops the error details.
    return g_spawn_check_wait_status(status, nullptr);
  }

  void TearDown() override {
    // Turns the provider away from the temporary folder before that folder is deleted.
    Data::Provider::shutdown(".");
    // With an error code argument, remove_all reports file system errors there instead of
    // throwing, so a failed cleanup does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The name is relative to config_ and may contain a folder, as in "Platform/nes". A missing file
  // makes glibmm throw, which fails the test.
  std::string read(const std::string& name) const {
    return Glib::file_get_contents(Glib::build_filename(config_, name));
  }

  // The games' ids: their file names.
  static std::vector<std::string> ids(const Data::GameList::GameFolder::Games& games) {
    std::vector<std::string> result;
    for (const auto& game : games) result.push_back(game->get_id());
    return result;
  }

  std::string root_;
  std::string config_;
  std::string roms_;
};

TEST_F(DemoConfigTest, BothPlatformsWithTheirProgramsAndThePlatformFolderAreFound) {
  auto platforms = Data::platforms();
  auto nes = platforms->get_platform("nes");
  auto snes = platforms->get_platform("snes");
  ASSERT_NE(nes, nullptr);
  ASSERT_NE(snes, nullptr);
  EXPECT_EQ(nes->get_name(), std::string("NES"));
  EXPECT_EQ(nes->get_rom_folder_root(), roms_ + "/nes");
  EXPECT_EQ(snes->get_rom_folder_root(), roms_ + "/snes");
  EXPECT_EQ(snes->get_rom_file_extensions(), std::string("smc, sfc, zip"));

  auto emulator = Data::programs()->get_program("demo-emulator");
  auto turbo = Data::programs()->get_program("demo-emulator-turbo");
  ASSERT_NE(emulator, nullptr);
  ASSERT_NE(turbo, nullptr);
  EXPECT_EQ(emulator->get_name(), "Demo Emulator");
  EXPECT_EQ(turbo->get_app_id(), std::string("demo-emulator-turbo"));
  ASSERT_EQ(nes->get_programs()->size(), 1);
  EXPECT_EQ(nes->get_default_program(), emulator);
  // Snes has the turbo program as its second entry, yet its default must stay the plain emulator,
  // the same as for NES.
  ASSERT_EQ(snes->get_programs()->size(), 2);
  EXPECT_EQ(snes->get_programs()->get(1), turbo);
  EXPECT_EQ(snes->get_default_program(), emulator);

  auto native = platforms->get_native_platform();
  ASSERT_EQ(native->get_categories()->size(), 2);
  EXPECT_EQ(native->get_categories()->get(0)->get_name(), "Game");
  EXPECT_EQ(native->get_categories()->get(1)->get_name(), "Graphics");

  auto consoles = platforms->get_platform_folder_data()->get_folder("Consoles");
  ASSERT_NE(consoles, nullptr);
  ASSERT_EQ(consoles->get_platforms()->size(), 3);
  EXPECT_EQ(consoles->get_platforms()->get(0)->get_platform(), nes);
  EXPECT_EQ(consoles->get_platforms()->get(1)->get_platform(), snes);
  EXPECT_EQ(consoles->get_platforms()->get(2)->get_platform(), native);

  EXPECT_EQ(Data::preferences()->get_default_rom_path(), roms_);
}

TEST_F(DemoConfigTest, TheGeneratedRomFilesAreTheGamesAndFoldersOfTheirPlatforms) {
  auto nes = Data::platforms()->get_platform("nes");
  ASSERT_NE(nes, nullptr);
  auto root = nes->get_root_folder();
  ASSERT_NE(root, nullptr);
  const auto games = ids(root->child_games());
  // A lower bound, so the script may gain games without breaking the test; the names below pin
  // down the cases that matter.
  EXPECT_GE(games.size(), 20u);
  // The names cover a zipped game beside plain ones, commas inside parentheses and accented
  // letters, all of which must come through unchanged as ids.
  for (const char* expected :
       {"Alpha Squadron (Europe).nes", "Cloud Runner (USA).zip",
        "Castle of Lanterns (Europe) (En,Fr,De).nes", "Crème Brûlée Chef (France).nes"})
    EXPECT_NE(std::find(games.begin(), games.end(), expected), games.end()) << expected;
  // These files lie among the games without being ROMs, so they must not be listed.
  for (const char* other : {"notes.txt", "box art.png"})
    EXPECT_EQ(std::find(games.begin(), games.end(), other), games.end()) << other;

  const auto& folders = root->child_folders();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0]->get_name(), "Homebrew");
  const auto homebrew = ids(folders[0]->child_games());
  // The extension filter has to work in subfolders too: the text file is left out and two games
  // remain.
  EXPECT_EQ(std::find(homebrew.begin(), homebrew.end(), "readme.txt"), homebrew.end());
  EXPECT_EQ(homebrew.size(), 2u);
}

TEST_F(DemoConfigTest, SavingTheLoadedConfigurationWritesTheSameText) {
  // The preferences are left out: like the seed's, they store an empty appearance, which a save
  // writes out in full.
  const std::vector<std::string> files{"Platform/nes",          "Platform/snes",
                                       "Program/demo-emulator", "Program/demo-emulator-turbo",
                                       "native_platform",       "platform_folders"};
  // The texts must be read before the first save, since saving replaces these same files. The
  // entries run parallel to files, so written[i] belongs to files[i].
  std::vector<std::string> written;
  for (const auto& file : files) written.push_back(read(file));

  auto platforms = Data::platforms();
  std::string error;
  for (const char* id : {"nes", "snes"})
    ASSERT_TRUE(platforms->save_platform(platforms->get_platform(id), id, &error)) << error;
  for (const char* id : {"demo-emulator", "demo-emulator-turbo"})
    ASSERT_TRUE(Data::programs()->save_program(Data::programs()->get_program(id), id, error))
        << error;
  ASSERT_TRUE(platforms->save_native_platform(&error)) << error;
  ASSERT_TRUE(platforms->save_platform_folder_data(&error)) << error;

  // An exact text comparison: a different key order or layout fails it even when the meaning is
  // the same.
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(read(files[i]), written[i]) << files[i];
}

TEST_F(DemoConfigTest, AnExistingConfigurationFolderIsNeverWrittenOver) {
  const std::string preferences = Glib::build_filename(config_, "preferences");
  // Text the script would not write itself, so that any overwriting shows in the last check.
  Glib::file_set_contents(preferences, "default-rom-path: /media/mine\n");
  std::string output;
  // SetUp has already created config_, so this second run meets an existing folder.
  EXPECT_FALSE(make_demo_config(output));
  EXPECT_NE(output.find("already exists"), std::string::npos) << output;
  EXPECT_EQ(Glib::file_get_contents(preferences), "default-rom-path: /media/mine\n");
}

TEST_F(DemoConfigTest, TheProgramsAndCategoriesFindTheDemoPackagesApplications) {
  const std::string search_path = ZORVANE_PND_CONF_PATH;
  // The path is a list separated by colons: "/a/conf:/b/conf" gives "/a/conf". Without a colon,
  // find returns npos and substr keeps the whole string.
  const std::string first_folder = search_path.substr(0, search_path.find(':'));
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // folder lies below the build folder. The added slash keeps "/build-old/x" from passing as part
  // of "/build".
  if (first_folder.rfind(ZORVANE_BINARY_DIR "/", 0) != 0)
    GTEST_SKIP() << "the package library of this build does not look at the demo packages";

  for (const char* id : {"demo-emulator", "demo-emulator-turbo"}) {
    // Follows the stored application id into the package library; both programs must reach an
    // application, and both applications run the same command.
    auto app = Data::programs()->get_program(id)->get_app();
    ASSERT_NE(app, nullptr) << id;
    EXPECT_EQ(app->get_exec_command(), std::string("bin/emulate.sh")) << id;
  }
  const auto& categories = Data::pnd_data()->get_main_category_names();
  for (const char* name : {"Game", "Graphics"})
    EXPECT_NE(std::find(categories.begin(), categories.end(), name), categories.end()) << name;
}

}  // namespace
