/*
 * Tests start-up at two depths. The first three suites call Startup's functions directly, for the
 * video flags, the seeding of the configuration folder and the pruning of the game list cache. The
 * StartupProgram tests run the program through a HarnessSession: they prepare files and hooks,
 * queue the scripted input, and only then call run(). Tests that touch files use a HarnessTree of
 * their own, with an install folder and a configuration folder, and judge the outcome mostly by
 * what is left in the latter.
 */
#include <SDL.h>
#include <giomm/init.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Browser/GameBrowserUI.h"
#include "DevicePaths.h"
#include "Startup.h"
#include "StartupBanner.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScreenShot.h"

namespace {

using Ids = std::optional<std::vector<std::string>>;

struct VideoCase {
  int width, height;
  uint32_t flags;
  bool fullscreen;
};

TEST(StartupVideo, FlagsFollowTheDisplaySize) {
  // Of these sizes only 800x480 is fullscreen. 800x600 has the same width, so it shows that the
  // height counts too, and 0x0 gets the windowed flags.
  const VideoCase cases[] = {
      {800, 480, SDL_FULLSCREEN | SDL_NOFRAME, true},
      {1024, 768, SDL_NOFRAME, false},
      {800, 600, SDL_NOFRAME, false},
      {0, 0, SDL_NOFRAME, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected result, so the check below passes only if video_flags
    // really sets its output parameter, for true and for false.
    bool fullscreen = !c.fullscreen;
    EXPECT_EQ(Startup::video_flags(c.width, c.height, fullscreen), c.flags) << c.width;
    EXPECT_EQ(fullscreen, c.fullscreen) << c.width;
  }
}

// Runs seed_configuration alone, without a session. The save_preferences hook given to it writes
// no file: it counts its calls and notes whether SDL's video was running at that moment, which
// lets the tests check both the fallback and its timing.
class StartupSeeding : public ::testing::Test {
 protected:
  void SetUp() override { Gio::init(); }
  void seed() {
    Startup::Settings settings;
    settings.install_dir = tree_.install_dir();
    settings.data.save_preferences = [this] {
      saved_preferences_++;
      sdl_was_running_ = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    };
    Startup::seed_configuration(settings);
  }

  HarnessTree tree_;
  int saved_preferences_ = 0;
  bool sdl_was_running_ = false;
};

// Saves of the configuration folder's own files that were cut off before their rename leave
// hidden temporary files that no listing ever clears: start-up removes them, and nothing else.
TEST_F(StartupSeeding, RemovesTheLeftoversOfUnfinishedSavesAtTheTop) {
  const std::vector<std::string> leftovers = {".browser_state.tmp-a1B2c3",
                                              ".platform_folders.tmp-ZZ9zz9"};
  // Each name misses the pattern of the leftovers in one way or another: no ".tmp-" part, three
  // characters after it instead of six, no leading dot, or the right form but inside a subfolder.
  const std::vector<std::string> kept = {".browser_state.damaged", ".hidden",
                                         ".browser_state.tmp-abc", "browser_state.tmp-abc123",
                                         "Platform/.nes.tmp-abc123"};
  for (const auto& name : leftovers) tree_.write_config_file(name, "half\n");
  for (const auto& name : kept) tree_.write_config_file(name, "other\n");
  // The capture has to exist before seed() runs, because the test also expects a debug message
  // naming each removed file.
  LibPnd::LogCapture log;
  seed();
  const auto debug = log.texts(G_LOG_LEVEL_DEBUG);
  for (const auto& name : leftovers) {
    EXPECT_FALSE(tree_.config_exists(name)) << name;
    EXPECT_TRUE(std::any_of(debug.begin(), debug.end(), [&](const std::string& text) {
      return text.find(name) != std::string::npos;
    })) << name;
  }
  for (const auto& name : kept) EXPECT_TRUE(tree_.config_exists(name)) << name;
}

// Platform and Program do not exist yet, so they are created with their files. The existing
// preferences file keeps its own text, and because it is there the save hook is not called. The
// fonts folder is created, but its content stays in the install folder.
TEST_F(StartupSeeding, CopiesWhatIsMissingAndKeepsWhatExists) {
  tree_.write_install_file("Platform/nes", "nes: 1\n");
  tree_.write_install_file("Program/emu", "emu: 1\n");
  tree_.write_install_file("native_platform", "native\n");
  tree_.write_install_file("platform_folders", "folders\n");
  tree_.write_install_file("preferences", "installed\n");
  tree_.make_install_folder("fonts");
  tree_.write_install_file("fonts/some.ttf", "font");
  tree_.write_config_file("preferences", "mine\n");
  seed();
  EXPECT_EQ(tree_.read_config_file("Platform/nes"), "nes: 1\n");
  EXPECT_EQ(tree_.read_config_file("Program/emu"), "emu: 1\n");
  EXPECT_EQ(tree_.read_config_file("native_platform"), "native\n");
  EXPECT_EQ(tree_.read_config_file("platform_folders"), "folders\n");
  EXPECT_EQ(tree_.read_config_file("preferences"), "mine\n");
  EXPECT_TRUE(tree_.config_is_folder("fonts"));
  EXPECT_FALSE(tree_.config_exists("fonts/some.ttf"));
  EXPECT_EQ(saved_preferences_, 0);
}

// The existence of the folder decides, not its content: Platform is already there, so the
// installed nes is not copied into it.
TEST_F(StartupSeeding, AnExistingEmptyFolderStaysEmpty) {
  tree_.write_install_file("Platform/nes", "nes: 1\n");
  tree_.make_config_folder("Platform");
  seed();
  EXPECT_FALSE(tree_.config_exists("Platform/nes"));
}

// The entries have to be handled in name order for this result: a is copied, the folder b ends the
// copying of Program, and c is not reached. The single file native_platform still arrives, so the
// stop is limited to that folder.
TEST_F(StartupSeeding, ASubfolderEndsTheCopyingAndStartUpGoesOn) {
  tree_.write_install_file("Program/a", "a\n");
  tree_.write_install_file("Program/b/inner", "inner\n");
  tree_.write_install_file("Program/c", "c\n");
  tree_.write_install_file("native_platform", "native\n");
  seed();
  EXPECT_EQ(tree_.read_config_file("Program/a"), "a\n");
  EXPECT_FALSE(tree_.config_exists("Program/b/inner"));
  EXPECT_FALSE(tree_.config_exists("Program/c"));
  EXPECT_EQ(tree_.read_config_file("native_platform"), "native\n");
}

// With no preferences in either folder there is nothing to copy, so seeding calls the save hook,
// exactly once. The flag would be true if seeding had started SDL's video before that call.
TEST_F(StartupSeeding, MissingPreferencesAreWrittenBeforeSdlStarts) {
  seed();
  EXPECT_EQ(saved_preferences_, 1);
  EXPECT_FALSE(sdl_was_running_);
  // No install folder content: nothing is seeded, not even the folders.
  EXPECT_FALSE(tree_.config_exists("Platform"));
  EXPECT_FALSE(tree_.config_exists("fonts"));
}

TEST_F(StartupSeeding, AFileWhereAFolderBelongsStopsTheProgram) {
  tree_.write_install_file("Platform/nes", "nes\n");
  tree_.write_config_file("Platform", "not a folder");
  // EXPECT_DEATH runs seed() in a child process, so the test program itself survives, and matches
  // the message on standard error as a regular expression. The "main:96:" prefix is part of the
  // match, so changing it in the program breaks this test.
  EXPECT_DEATH(seed(),
               "main:96: Local config directory './Platform' exists but is not a "
               "directory.");
}

TEST_F(StartupSeeding, AFolderWhereAFileBelongsStopsTheProgram) {
  tree_.make_config_folder("preferences");
  EXPECT_DEATH(seed(),
               "main:135: Local config file './preferences' exists but is not a "
               "regular file.");
}

// Fills the cache with one entry for each case that pruning has to tell apart: an unknown
// platform's folder with a nested level, a known platform's folder, a hidden folder, a plain file,
// and a link to a folder outside the cache.
class StartupPruning : public ::testing::Test {
 protected:
  void SetUp() override {
    Gio::init();
    tree_.write_config_file("GameListCache/stale/games", "x");
    tree_.write_config_file("GameListCache/stale/sub/more", "x");
    tree_.write_config_file("GameListCache/nes/games", "x");
    tree_.write_config_file("GameListCache/.hidden/games", "x");
    tree_.write_config_file("GameListCache/note", "x");
    tree_.write_config_file("outside/keep", "x");
    std::string target = tree_.config_dir() + "/outside";
    std::string link = tree_.config_dir() + "/GameListCache/linked";
    // A fatal failure in SetUp keeps the test body from running, so the checks on the link are not
    // made without one.
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  }
  HarnessTree tree_;
};

TEST_F(StartupPruning, DeletesOnlyFoldersOfUnknownPlatforms) {
  // stale is not among the ids and goes together with its nested folder. native_platform is listed
  // but has no cache folder, which must do no harm.
  Startup::prune_game_list_cache(Ids(std::vector<std::string>{"nes", "native_platform"}));
  EXPECT_FALSE(tree_.config_exists("GameListCache/stale"));
  EXPECT_TRUE(tree_.config_exists("GameListCache/nes/games"));
  EXPECT_TRUE(tree_.config_exists("GameListCache/.hidden/games"));
  EXPECT_TRUE(tree_.config_exists("GameListCache/note"));
  // A link is no folder: neither it nor what it points to is touched.
  EXPECT_TRUE(tree_.config_exists("GameListCache/linked"));
  EXPECT_TRUE(tree_.config_exists("outside/keep"));
}

TEST_F(StartupPruning, KeepsEverythingWhenThePlatformsCouldNotAllBeRead) {
  // nullopt means that the set of platforms is not known, so nothing may be deleted. An empty
  // vector is different: it says there are no platforms, and unknown folders are then removed.
  Startup::prune_game_list_cache(std::nullopt);
  EXPECT_TRUE(tree_.config_exists("GameListCache/stale/games"));
}

TEST(StartupProgram, StartsShowsTheBannerAndEndsOnAWindowClose) {
  HarnessTree tree;
  tree.write_install_file("Platform/nes", "nes\n");
  tree.write_install_file("native_platform", "native\n");
  tree.write_config_file("native_platform", "mine\n");
  tree.write_config_file("GameListCache/gone/games", "x");
  tree.write_config_file("GameListCache/nes/games", "x");
  HarnessSession session(tree);
  // Start-up alone: the browser would read (and keep aside) the hand-written entities.
  session.settings().run_browser = nullptr;
  session.settings().data.platform_ids = [] {
    return Ids(std::vector<std::string>{"nes", "native_platform"});
  };
  // The expectations inside the callback prove nothing if it is not called, so this flag is
  // checked after the run.
  bool probed = false;
  session.on_ready([&](InterfaceHelper& helper) {
    probed = true;
    EXPECT_EQ(helper.get_screen_width(), 800);
    EXPECT_EQ(helper.get_screen_height(), 480);
    const int top = 480 - StartupBanner::HEIGHT;
    // Pins the banner's height to 97, since 480 - 97 = 383. Another height has to be matched here.
    EXPECT_EQ(top, 383);
    // The banner's top edge is a line in the highlight's blue; above it the screen is black.
    EXPECT_EQ(ScreenProbe::pixel(10, top), (ScreenProbe::Rgb{0x00, 0x48, 0x88}));
    EXPECT_EQ(ScreenProbe::pixel(10, top - 1), (ScreenProbe::Rgb{0, 0, 0}));
    // The product name in white at (50, 50).
    EXPECT_GT(ScreenProbe::count_not({0, 0, 0}, 50, 50, 100, 30), 20);
    EXPECT_EQ(ScreenProbe::count_not({0, 0, 0}, 300, 50, 100, 30), 0);
    ScreenShot::save_step("StartupBanner");
    // The video surface exists while the callback runs; after run() has returned, SDL's video must
    // be shut down again.
    EXPECT_EQ(std::string(SDL_GetVideoSurface() ? "screen" : ""), "screen");
  });
  session.close_window();
  EXPECT_EQ(session.run(), 0);
  EXPECT_TRUE(probed);
  EXPECT_TRUE(session.get_script_finished());
  EXPECT_FALSE(session.get_watchdog_fired());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(tree.read_config_file("Platform/nes"), "nes\n");
  EXPECT_EQ(tree.read_config_file("native_platform"), "mine\n");
  EXPECT_TRUE(tree.config_is_folder("Program") == false);
  // The install folder of this test has no preferences, so this file was not copied from there.
  EXPECT_TRUE(tree.config_exists("preferences"));
  EXPECT_FALSE(tree.config_exists("GameListCache/gone"));
  EXPECT_TRUE(tree.config_exists("GameListCache/nes/games"));
}

TEST(StartupProgram, SeedsTheShippedConfigurationAndReadsItsPreferences) {
  HarnessTree tree;
  tree.copy_install_from(std::string(ZORVANE_SOURCE_DIR) + "/share/zorvane");
  // Written before the run, so this is the one seed file that must keep its local text. It is
  // therefore left out of the list of files below and checked by content.
  tree.write_config_file("platform_folders", "mine\n");
  HarnessSession session(tree);
  session.settings().run_browser = nullptr;
  session.check([](InterfaceHelper& helper) {
    // The shipped preferences leave the look to the built-in defaults.
    EXPECT_EQ(helper.get_game_browser_ui().get_font_size(), 19);
  });
  session.close_window();
  EXPECT_EQ(session.run(), 0);
  EXPECT_FALSE(session.get_watchdog_fired());
  for (const char* file : {"Platform/nes", "Platform/snes", "Program/nes-emulator",
                           "Program/snes-emulator", "native_platform", "preferences"})
    EXPECT_TRUE(tree.config_exists(file)) << file;
  EXPECT_EQ(tree.read_config_file("platform_folders"), "mine\n");
  EXPECT_TRUE(tree.config_is_folder("fonts"));
  EXPECT_FALSE(tree.config_exists("fonts/README"));
}

TEST(StartupProgram, ShutsDownTheHelperThenSdlThenTheData) {
  HarnessTree tree;
  HarnessSession session(tree);
  // Collects one entry for each hook call. The longer texts, "ids with helper" and "data with
  // SDL", would show that a hook ran while the helper or SDL's video was still alive, so the
  // comparison at the end checks both the order and the state at each call.
  std::vector<std::string> order;
  session.settings().data.platform_ids = [&] {
    order.push_back(InterfaceHelper::get_if_exists() ? "ids with helper" : "ids");
    return Ids(std::vector<std::string>{});
  };
  // The data model's own shut-down still runs, so the next test of this process starts on a
  // data model of its own.
  auto data_shutdown = session.settings().data.shutdown;
  session.settings().data.shutdown = [&order, data_shutdown] {
    order.push_back(SDL_WasInit(SDL_INIT_VIDEO) ? "data with SDL" : "data");
    if (data_shutdown) data_shutdown();
  };
  session.screenshot("StartupEmptyScreen").close_window();
  EXPECT_EQ(session.run(), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"ids", "data"}));
}

// The platform_ids hook is left alone here, so the ids come from the stored files. In the first
// pass gone is deleted; in the second the unreadable Platform/broken makes the list incomplete and
// gone stays, which is why its existence is compared with damaged.
TEST(StartupProgram, PrunesByTheStoredPlatformsUnlessOneCouldNotBeRead) {
  for (bool damaged : {false, true}) {
    HarnessTree tree;
    tree.copy_install_from(std::string(ZORVANE_SOURCE_DIR) + "/share/zorvane");
    tree.write_config_file("GameListCache/gone/games", "x");
    tree.write_config_file("GameListCache/nes/games", "x");
    tree.write_config_file("GameListCache/native_platform/games", "x");
    // Writing this file also creates Platform before start-up, so the shipped nes and snes are not
    // copied in this pass. The nes cache survives because nothing is pruned.
    if (damaged) tree.write_config_file("Platform/broken", "- [unclosed\n");
    HarnessSession session(tree);
    session.close_window();
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(tree.config_exists("GameListCache/gone"), damaged);
    EXPECT_TRUE(tree.config_exists("GameListCache/nes/games"));
    EXPECT_TRUE(tree.config_exists("GameListCache/native_platform/games"));
  }
}

TEST(StartupProgram, EscapeEndsTheEmptyScreen) {
  HarnessTree tree;
  HarnessSession session(tree);
  session.key(SDLK_ESCAPE);
  EXPECT_EQ(session.run(), 0);
  // run() also returns 0 after the watchdog has fired, so only this check shows that Escape ended
  // the program.
  EXPECT_FALSE(session.get_watchdog_fired());
}

TEST(StartupProgram, TheWatchdogEndsAStuckScriptThroughTheNormalShutDown) {
  HarnessTree tree;
  tree.write_config_file("GameListCache/gone/games", "x");
  HarnessSession session(tree);
  session.settings().data.platform_ids = [] { return Ids(std::vector<std::string>{}); };
  // The test waits this limit out in full, so it is kept short.
  session.set_watchdog(std::chrono::milliseconds(200));
  // A key the empty screen ignores; nothing ends the program.
  session.key(SDLK_a);
  EXPECT_EQ(session.run(), 0);
  EXPECT_TRUE(session.get_watchdog_fired());
  // Pruning took place although the script got stuck, so the watchdog does not simply cut the
  // program off.
  EXPECT_FALSE(tree.config_exists("GameListCache/gone"));
}

}  // namespace
