/*
 * Checks that a folder's game list is on the screen before its cache file is written, and that the
 * writing is left to idle passes of the main loop. The first test scripts a whole browser session:
 * select(), keys and checks are queued in order and take effect only when run() starts the
 * session. The second calls the start-up hook directly and runs the idle work by hand, including
 * the end, where the files still waiting are written at once.
 */
#include <SDL.h>
#include <giomm/init.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Browser/GameBrowser.h"
#include "Browser/GameFolderSelector.h"
#include "Browser/Selector.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameFolderCacheWriter.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "InterfaceHelper.h"
#include "Startup.h"
#include "testsupport/GameListTempDir.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/PndLibraryFixture.h"

namespace {

using Data::GameList::GameFolderCacheWriter;

// The browser over one ROM platform of a few games, one of them in a sub-folder.
class GameBrowserCacheTest : public ::testing::Test {
 protected:
  // The configuration files are written before the session runs, so the browser finds them when it
  // starts. The session is built on tree_, which therefore has to be declared before session_.
  GameBrowserCacheTest() : session_(tree_) {
    for (const char* game : {"Alpha Squadron (USA).nes", "Brick Tower (USA).nes",
                             "Star Ferry (USA).nes", "Homebrew/Tiny Tennis.nes"})
      tree_.write_config_file(std::string("roms/nes/") + game, "");
    tree_.write_config_file("Program/demo-emulator",
                            "app-id-type: exact\napp-id: demo-emulator\ncustom-command: !!null\n"
                            "expected-exit-code: 0\noptions: []\ndefault-settings:\n"
                            "  clockspeed: 0\nname: Demo Emulator\n");
    tree_.write_config_file(
        "Platform/nes", "name: NES\nplatform-type: rom\nrom-folder-root: " + tree_.config_dir() +
                            "/roms/nes\nrom-file-extensions: nes\nprograms:\n"
                            "- demo-emulator\nprogram-settings: {}\n");
    // browser_ is set only while the session runs this function. The queued steps may use it, but
    // code in a test body outside them finds it null.
    session_.settings().run_browser = [this](InterfaceHelper&) {
      browser_ = Browser::GameBrowser::create();
      browser_->run();
      browser_.reset();
    };
  }

  // Looks the list up anew at each call, because entering a platform or folder changes the current
  // selector.
  Browser::Selector& selector() { return *browser_->get_current_selector(); }
  void select(const std::string& name) {
    session_.check([this, name](InterfaceHelper&) {
      auto& list = selector();
      for (int i = 0; i < list.get_item_count(); i++) {
        if (list.get_item_name(i) == name) {
          list.select_item(i, true);
          return;
        }
      }
      // A name that is not in the list is recorded as a failure, and the script goes on with its
      // next step.
      ADD_FAILURE() << name;
    });
  }
  void run() {
    // The last queued key leaves the browser. Without it the loop would have no reason to end, and
    // the watchdog check below tells such a hang from a normal finish.
    session_.key(SDLK_ESCAPE);
    EXPECT_EQ(session_.run(), 0);
    EXPECT_FALSE(session_.get_watchdog_fired());
    EXPECT_TRUE(session_.get_script_finished());
  }

  TestSupport::PndLibraryFixture library_{{}};
  HarnessTree tree_;
  HarnessSession session_;
  std::shared_ptr<Browser::GameBrowser> browser_;
};

TEST_F(GameBrowserCacheTest, TheFirstFrameInAPlatformIsShownBeforeItsCacheIsWritten) {
  // Captured by reference in the queued steps. That works because run() is called in this same
  // function, so the variable outlives them.
  int flips = 0;
  select("NES/");
  // Takes the number of flips just before the key, so that a higher number in the next check
  // proves a frame was shown in between.
  session_.check([&](InterfaceHelper& helper) { flips = helper.get_flip_count(); });
  session_.key(SDLK_RETURN, KMOD_NONE, 13);
  // The first idle pass after the key: the games are on the screen, their cache file waits.
  session_.check([&](InterfaceHelper& helper) {
    EXPECT_GT(helper.get_flip_count(), flips);
    EXPECT_NE(dynamic_cast<Browser::GameFolderSelector*>(&selector()), nullptr);
    // Three games and the Homebrew folder.
    EXPECT_EQ(selector().get_item_count(), 4);
    EXPECT_FALSE(tree_.config_exists("GameListCache/nes/children"));
    EXPECT_TRUE(helper.has_idle_function(Startup::CACHE_WRITES_IDLE_NAME));
  });
  // That pass wrote it.
  session_.check([&](InterfaceHelper& helper) {
    EXPECT_NE(tree_.read_config_file("GameListCache/nes/children").find("id: Star Ferry (USA).nes"),
              std::string::npos);
    // The sub-folder has not been entered yet, so it has no file of its own; opening it below
    // repeats the same sequence for one more folder.
    EXPECT_FALSE(tree_.config_exists("GameListCache/nes/Homebrew/children"));
    flips = helper.get_flip_count();
  });
  select("Homebrew/");
  session_.key(SDLK_RETURN, KMOD_NONE, 13);
  session_.check([&](InterfaceHelper&) {
    EXPECT_EQ(selector().get_item_count(), 1);
    EXPECT_FALSE(tree_.config_exists("GameListCache/nes/Homebrew/children"));
  });
  session_.check([&](InterfaceHelper& helper) {
    EXPECT_TRUE(tree_.config_exists("GameListCache/nes/Homebrew/children"));
    // With nothing left to write the idle function is gone, and the loop sleeps again.
    EXPECT_FALSE(helper.has_idle_function(Startup::CACHE_WRITES_IDLE_NAME));
  });
  run();
}

// The seam start-up installs: idle passes write the waiting files one at a time, and taking the
// seam back at the end writes what still waits.
TEST(StartupCacheWrites, IdlePassesWriteTheFilesAndTheEndWritesTheRest) {
  HarnessScreen screen;
  GameListTempDir dir;
  Gio::init();
  dir.write_file("roms/Zelda.gb");
  dir.write_file("roms/sub/Tetris.gb");
  // From here on the provider works in the temporary folder, which is why the cache files are
  // looked for below dir.
  Data::Provider::shutdown(dir.path());
  auto platform = Platform::create();
  platform->set_name(std::string("Game Boy"));
  platform->set_id("gameboy");
  platform->set_rom_folder_root(dir / "roms");
  platform->set_rom_file_extensions(std::string("gb"));

  auto& helper = screen.helper();
  const auto settings = Startup::default_settings();
  // Installs the scheduler, which must happen before the first folder is read. Reading then only
  // queues the file, as the check after child_count() shows.
  settings.data.defer_cache_writes(&helper);
  EXPECT_TRUE(GameFolderCacheWriter::has_scheduler());
  platform->get_root_folder()->child_count();
  EXPECT_FALSE(dir.exists("GameListCache/gameboy/children"));
  // One pass is enough for the single file that waits.
  helper.execute_idle_loop_work();
  EXPECT_TRUE(dir.exists("GameListCache/gameboy/children"));

  // all_games() goes down into sub as well, so there is a file waiting for it when the seam is
  // taken back. No idle pass runs in between: the null argument itself must write what is queued,
  // and the count of 0 confirms that nothing is left.
  platform->get_root_folder()->all_games();
  platform->rescan();
  EXPECT_TRUE(helper.has_idle_function(Startup::CACHE_WRITES_IDLE_NAME));
  settings.data.defer_cache_writes(nullptr);
  EXPECT_FALSE(GameFolderCacheWriter::has_scheduler());
  EXPECT_TRUE(dir.exists("GameListCache/gameboy/children"));
  EXPECT_TRUE(dir.exists("GameListCache/gameboy/sub/children"));
  EXPECT_EQ(GameFolderCacheWriter::get().get_queued_count(), 0u);
  // The idle function finds nothing left and goes.
  helper.execute_idle_loop_work();
  EXPECT_FALSE(helper.has_idle_function(Startup::CACHE_WRITES_IDLE_NAME));
  // The platform is released before the provider is shut down.
  platform.reset();
  Data::Provider::shutdown();
}

}  // namespace
