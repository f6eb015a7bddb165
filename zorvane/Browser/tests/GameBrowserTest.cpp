/*
 * Plays scripted key presses into the game browser over a generated configuration tree and checks
 * its header, status line, selection, saved state and launches. The fixture writes ROM, program
 * and platform files, then gives the session a callback that creates the browser, applies the
 * test's presenter and folder prompt, runs it and drops it. Test bodies first queue keys and
 * checks; these play when run() starts the session, so a check sees the live browser while code
 * after run() can look only at files and recorded calls. Tests about a restart open a second
 * session on the same tree and reuse the callback, which puts the new browser into the same
 * fixture field.
 */
#include <SDL.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Browser/EverythingSelector.h"
#include "Browser/GameBrowser.h"
#include "Browser/GameBrowserLaunch.h"
#include "Browser/GameBrowserUI.h"
#include "Browser/GameFolderSelector.h"
#include "Browser/HeaderLayer.h"
#include "Browser/PlatformFolderSelector.h"
#include "Browser/PlatformSelector.h"
#include "Browser/Selector.h"
#include "Browser/StatusMessageLayer.h"
#include "Data/GameList/GameFolder.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "InterfaceHelper.h"
#include "SpawningResult.h"
#include "testsupport/GameListRecordingLauncher.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/PndLibraryFixture.h"
#include "testsupport/RecordingPresenter.h"

namespace {

using TestSupport::RecordingPresenter;

// The NES root shows seven rows: Homebrew/ at 0, then Alpha, Brick, Castle, Crystal, Sky and Star
// at 1 to 6. Crystal stands before Castle and Star before Sky here, so the tests also prove that
// the list sorts. The pairs in C and S are what the letter jumps cycle through, and many expected
// numbers below depend on these counts.
const char* const NES_GAMES[] = {"Alpha Squadron (USA).nes",   "Brick Tower (USA).nes",
                                 "Crystal Mines (Europe).nes", "Castle Lanterns (USA).nes",
                                 "Star Ferry (USA).nes",       "Sky Orchard (USA).nes",
                                 "Homebrew/Tiny Tennis.nes",   "Homebrew/Scroll Test.nes"};
// Three rows at the SNES root: RPG/, Aero Circus and Bamboo Blade. The files use both extensions
// that the platform lists.
const char* const SNES_GAMES[] = {"Aero Circus (USA).smc", "Bamboo Blade (Japan).sfc",
                                  "RPG/Crown of Ashes (USA).sfc"};

// The name is pasted into the YAML unquoted, so it must be a plain scalar. It is also the name
// that the result dialog shows for the program.
std::string program_file(const std::string& name) {
  return "app-id-type: exact\napp-id: demo-emulator\ncustom-command: !!null\n"
         "expected-exit-code: 0\noptions: []\ndefault-settings:\n  clockspeed: 0\nname: " +
         name + "\n";
}

// The extensions are one comma-separated string, such as "smc, sfc". The program entry must match
// the file name under Program/, which is demo-emulator, not the display name inside that file.
std::string platform_file(const std::string& name, const std::string& root,
                          const std::string& extensions) {
  return "name: " + name + "\nplatform-type: rom\nrom-folder-root: " + root +
         "\nrom-file-extensions: " + extensions +
         "\nprograms:\n- demo-emulator\nprogram-settings: {}\n";
}

// Records the launch like its base and answers with a chosen result.
class AnsweringLauncher : public GameListRecordingLauncher {
 public:
  explicit AnsweringLauncher(std::shared_ptr<SpawningResult> answer) : answer_(std::move(answer)) {}
  // Calls the base for its recording and drops the base's result, so calls fills as usual while
  // the browser receives the prepared answer. Every launch gets the same shared result object.
  std::shared_ptr<SpawningResult> spawn_platform_program(
      Platform& platform, Program& program, bool premount,
      const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
      const std::optional<std::string>& game_path) override {
    GameListRecordingLauncher::spawn_platform_program(platform, program, premount, settings,
                                                      game_path);
    return answer_;
  }

 private:
  std::shared_ptr<SpawningResult> answer_;
};

// The browser over a configuration with two ROM platforms of generated ROM files.
class GameBrowserTest : public ::testing::Test {
 protected:
  GameBrowserTest() : session_(tree_) {
    // The ROM files are empty, since the tests look at names and paths and no emulator reads the
    // contents.
    for (const char* game : NES_GAMES) tree_.write_config_file(std::string("roms/nes/") + game, "");
    for (const char* game : SNES_GAMES)
      tree_.write_config_file(std::string("roms/snes/") + game, "");
    tree_.write_config_file("Program/demo-emulator", program_file("Demo Emulator"));
    // The file name nes is the key under which the platform's position appears in browser_state,
    // while NES is the name shown in lists and in the header.
    tree_.write_config_file("Platform/nes",
                            platform_file("NES", tree_.config_dir() + "/roms/nes", "nes"));
    tree_.write_config_file("Platform/snes",
                            platform_file("SNES", tree_.config_dir() + "/roms/snes", "smc, sfc"));
    // The callback reads presenter_ and prompt_ when the browser starts, not here, so a test may
    // set them at any time before run(). It captures the fixture, which lets other sessions copy
    // it and still have their checks reach the browser through browser_.
    session_.settings().run_browser = [this](InterfaceHelper&) {
      browser_ = Browser::GameBrowser::create();
      // With no presenter or prompt set by the test, the browser keeps what create() gave it.
      if (presenter_) browser_->set_launch_presenter(presenter_);
      if (prompt_) browser_->set_folder_prompt(prompt_);
      browser_->run();
      // The browser's surfaces go before the helper's.
      browser_.reset();
    };
  }

  // Queues Escape as the last key, so everything a test wants played must be queued before this
  // call. When it returns, the callback has already reset browser_, and selector() or browser_
  // must not be used any more.
  void run() {
    session_.key(SDLK_ESCAPE);
    EXPECT_EQ(session_.run(), 0);
    // A zero exit code alone would not show that the checks ran; the script must also have been
    // played to its end without the watchdog stepping in.
    EXPECT_FALSE(session_.get_watchdog_fired());
    EXPECT_TRUE(session_.get_script_finished());
  }

  // Valid only inside a check, because browser_ is null before the session runs and after the
  // browser ends. The current selector changes with navigation, so fetch it anew instead of
  // keeping the reference from one check to the next.
  Browser::Selector& selector() { return *browser_->get_current_selector(); }
  std::string selected_name() {
    auto& list = selector();
    int index = list.get_selected_index();
    return index < 0 ? "<none>" : list.get_item_name(index);
  }
  // Compares with the displayed name, so a platform or folder needs its trailing slash ("NES/")
  // and a game goes without extension and region tag ("Star Ferry"). The first match wins, and -1
  // means that no row has the name.
  int index_of(const std::string& name) {
    auto& list = selector();
    for (int i = 0; i < list.get_item_count(); i++)
      if (list.get_item_name(i) == name) return i;
    return -1;
  }
  // The argument order differs from the session's: here the character comes before the modifier,
  // because most tests pass a character and few pass a modifier.
  void key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE) {
    session_.key(sym, mod, unicode);
  }
  // The name is captured by value, since the check plays long after this call has returned.
  void expect_selected(const std::string& name) {
    session_.check([this, name](InterfaceHelper&) { EXPECT_EQ(selected_name(), name); });
  }
  // Moves down until name is selected.
  void select(const std::string& name) {
    // The row is looked up when the script reaches this point, as the list does not exist while
    // the test is queuing. The selection is set in one call without key presses. A failed
    // assertion leaves just this lambda, so the queued steps after it still play.
    session_.check([this, name](InterfaceHelper&) {
      int index = index_of(name);
      ASSERT_GE(index, 0) << name;
      selector().select_item(index, true);
    });
  }

  // No packages: the machine's own package configuration must not add native games to the views.
  TestSupport::PndLibraryFixture library_{{}};
  // Must stay declared before the session, which is constructed from it. Members are destroyed in
  // reverse order, so the tree also outlives the session.
  HarnessTree tree_;
  HarnessSession session_;
  // Enters NES and selects Star Ferry.
  void select_star_ferry() {
    // Leaves row 6, the last of the NES root, selected and queues no launch; the caller adds the
    // Return that starts the game.
    select("NES/");
    key(SDLK_RETURN, 13);
    select("Star Ferry");
  }

  std::shared_ptr<Browser::GameBrowser> browser_;
  // Not owned: the test's presenter has to stay alive until run() has returned.
  Browser::Presenter* presenter_ = nullptr;
  Browser::GameBrowser::FolderPrompt prompt_;
};

TEST_F(GameBrowserTest, FirstStartShowsTheFlatPlatformListWithTheFirstSelected) {
  session_.check([this](InterfaceHelper&) {
    EXPECT_NE(dynamic_cast<Browser::PlatformSelector*>(&selector()), nullptr);
    EXPECT_EQ(selector().get_selected_index(), 0);
    EXPECT_EQ(browser_->get_header().get_left(), "Platforms");
    // The product 2 * h / 2 is evaluated from the left and gives exactly h, while h * 3 / 2 rounds
    // down. For a header height of 21 the list starts at 20 + 21 + 31 = 72.
    EXPECT_EQ(browser_->get_selector_ypos(), 20 + 2 * browser_->get_header().get_height() / 2 +
                                                 browser_->get_header().get_height() * 3 / 2);
    EXPECT_GE(index_of("NES/"), 0);
    EXPECT_GE(index_of("SNES/"), 0);
  });
  session_.screenshot("GameBrowser-platforms");
  run();
  // The fixture writes no browser_state, so finding one here shows that the browser saved it
  // during this run.
  EXPECT_NE(tree_.read_config_file("browser_state"), "<missing>");
}

TEST_F(GameBrowserTest, EnteringLeavingAndLetterJumpsKeepTheirPositions) {
  select("NES/");
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_left(), "NES");
    EXPECT_NE(dynamic_cast<Browser::GameFolderSelector*>(&selector()), nullptr);
    // Folders first, then the games.
    EXPECT_EQ(selector().get_item_name(0), "Homebrew/");
    EXPECT_EQ(selector().get_selected_index(), 0);
  });
  session_.screenshot("GameBrowser-nes");
  // The same letter again cycles through the games that start with it.
  key(SDLK_c, 'c');
  // The jump starts at Homebrew/ on row 0 and finds Castle on row 3, then Crystal on row 4, then
  // wraps round to Castle.
  expect_selected("Castle Lanterns");
  key(SDLK_c, 'c');
  expect_selected("Crystal Mines");
  key(SDLK_c, 'c');
  expect_selected("Castle Lanterns");
  // A capital S must find the same games as a small one; from Castle the next is Sky Orchard on
  // row 5.
  key(SDLK_s, 'S', KMOD_LSHIFT);
  expect_selected("Sky Orchard");
  // Ctrl with an arrow does nothing.
  key(SDLK_DOWN, 0, KMOD_LCTRL);
  expect_selected("Sky Orchard");
  key(SDLK_DOWN);
  expect_selected("Star Ferry");
  // All seven rows lie within one page, so this goes from row 6 straight to row 0.
  key(SDLK_PAGEUP);
  expect_selected("Homebrew/");
  // Into the sub-folder and back: the folder just left is selected.
  key(SDLK_RETURN, 13);
  session_.check(
      [this](InterfaceHelper&) { EXPECT_EQ(browser_->get_header().get_right(), "Homebrew"); });
  // Moves to the second game in Homebrew before leaving, so that returning to row 0 of the parent
  // cannot be mistaken for a row number carried over from the sub-folder.
  key(SDLK_PAGEDOWN);
  key(SDLK_HOME);
  expect_selected("Homebrew/");
  // Puts the selection on row 6 before NES is left; that is the item-index looked for in the saved
  // state at the end.
  key(SDLK_PAGEDOWN);
  expect_selected("Star Ferry");
  // Leaving the platform selects it in the platform list.
  key(SDLK_HOME);
  expect_selected("NES/");
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_left(), "Platforms");
    EXPECT_EQ(browser_->get_current_platform(), nullptr);
  });
  // Back at the root of the platforms does nothing.
  key(SDLK_HOME);
  expect_selected("NES/");
  run();
  std::string state = tree_.read_config_file("browser_state");
  EXPECT_NE(state.find("nes:"), std::string::npos) << state;
  EXPECT_NE(state.find("item-index: 6"), std::string::npos) << state;
}

TEST_F(GameBrowserTest, TheFilterLineFiltersAndBlanksClearIt) {
  select("SNES/");
  key(SDLK_RETURN, 13);
  key(SDLK_COMMA, ',');
  // The key symbol is the lower-case letter while the character keeps its case: 'A' is 65, so the
  // symbol is 97, which is SDLK_a, and the typed character stays 'A'.
  for (char c : std::string("Aero")) key(SDLKey(c >= 'a' ? c : c + 32), uint16_t(c));
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_filter(), "Aero");
    EXPECT_EQ(selector().get_display_item_count(), 2);  // the folder stays
    EXPECT_EQ(browser_->get_status_line().get_right(), "filter: \"Aero\"");
  });
  session_.screenshot("GameBrowser-filter");
  // Only blanks clear it.
  key(SDLK_SLASH, '/');
  // Four backspaces cover the four letters of "Aero", so the blank typed next is all that Return
  // confirms.
  for (int i = 0; i < 4; i++) key(SDLK_BACKSPACE, 8);
  key(SDLK_SPACE, ' ');
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_filter(), std::nullopt);
    EXPECT_EQ(selector().get_filter_pattern(), std::nullopt);
    EXPECT_EQ(selector().get_display_item_count(), 3);
  });
  run();
}

TEST_F(GameBrowserTest, ARomGameLaunchesThroughItsProgramAndTheStatusShowsThePosition) {
  GameListRecordingLauncher launcher;
  select("NES/");
  key(SDLK_RETURN, 13);
  // From Homebrew/ the first s finds Sky Orchard and the second Star Ferry.
  key(SDLK_s, 's');
  key(SDLK_s, 's');
  expect_selected("Star Ferry");
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    // The quiet end leaves the position in the status line.
    EXPECT_EQ(browser_->get_status_line().get_left(), std::nullopt);
    // The position counts from one and includes the folder: row 6 of seven is shown as 7 / 7.
    EXPECT_EQ(browser_->get_status_line().get_center(), "7 / 7");
  });
  run();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, "platform-program");
  ASSERT_TRUE(launcher.calls[0].game_path);
  // The launch gets the full path with region tag and extension, not the shortened name in the
  // list.
  EXPECT_EQ(*launcher.calls[0].game_path, tree_.config_dir() + "/roms/nes/Star Ferry (USA).nes");
}

TEST_F(GameBrowserTest, TheStoredPositionIsRestoredOnTheNextStart) {
  select("SNES/");
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);  // into RPG/
  run();
  // The first browser is gone and its state is on disk. A new session on the same tree has to find
  // its way back from browser_state alone.
  HarnessSession again(tree_);
  again.settings().run_browser = session_.settings().run_browser;
  again.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_left(), "SNES");
    EXPECT_EQ(browser_->get_header().get_right(), "RPG");
    EXPECT_EQ(selected_name(), "Crown of Ashes");
  });
  again.screenshot("GameBrowser-restored");
  again.key(SDLK_ESCAPE);
  EXPECT_EQ(again.run(), 0);
  EXPECT_TRUE(again.get_script_finished());
}

// A folder named in Latin-1 is not UTF-8: the header shows it as the list does, with the
// replacement character, never as a box.
TEST_F(GameBrowserTest, TheHeaderShowsAFolderNotInUtf8AsTheListDoes) {
  // The byte 0xE9 announces a longer UTF-8 sequence, but a blank follows, so that single byte is
  // invalid and becomes one U+FFFD, written below as EF BF BD. The blank also ends the hex escape
  // in the literal. The file has to be there before run(), when the browser reads the tree.
  tree_.write_config_file("roms/snes/Caf\xe9 Tea/Kettle (USA).sfc", "");
  const std::string shown = "Caf\xef\xbf\xbd Tea";
  select("SNES/");
  key(SDLK_RETURN, 13);
  select(shown + "/");
  key(SDLK_RETURN, 13);
  session_.check([this, shown](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_right(), shown);
    EXPECT_EQ(selected_name(), "Kettle");
  });
  run();
}

TEST_F(GameBrowserTest, AShortLaunchErrorShowsInTheStatusLine) {
  // The launcher is passed to nothing; it only has to be alive while run() plays the keys.
  AnsweringLauncher launcher(SpawningResult::create_error("emulator missing"));
  select_star_ferry();
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_status_line().get_left(), "Error: emulator missing");
  });
  session_.screenshot("GameBrowser-launch-error");
  run();
  EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST_F(GameBrowserTest, AFailedExitOpensTheResultDialogNamedAfterTheProgram) {
  AnsweringLauncher launcher(SpawningResult::create(false, "emu", "", "boom", 256));
  RecordingPresenter presenter;
  // Set before run(), because the callback hands the presenter over when it creates the browser.
  presenter_ = &presenter;
  select_star_ferry();
  key(SDLK_RETURN, 13);
  run();
  ASSERT_EQ(presenter.shown.size(), 1u);
  // The title uses the program's configured name, not the "emu" in the result, and the text names
  // the game by its file name without the directory.
  EXPECT_EQ(presenter.shown[0], "dialog:Error running Demo Emulator|\t<i>Star Ferry (USA).nes</i>");
}

TEST_F(GameBrowserTest, TheViewChooserSwitchesToFavoritesAndBackToTheSameList) {
  select("SNES/");
  key(SDLK_RSHIFT);
  session_.screenshot("GameBrowser-view-chooser");
  // The chooser opens on the current view: from the platforms one step down is Favorites, and from
  // Favorites one more step is All Games.
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_TRUE(browser_->get_all_games_active());
    EXPECT_NE(dynamic_cast<Browser::EverythingSelector*>(&selector()), nullptr);
    EXPECT_EQ(browser_->get_header().get_left(), "Favorites");
  });
  key(SDLK_RSHIFT);
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_left(), "All Games");
    // Eight NES games and three SNES games, with those in sub-folders included and no folder rows.
    EXPECT_EQ(selector().get_item_count(), 11);
  });
  session_.screenshot("GameBrowser-all-games");
  key(SDLK_RSHIFT);
  // Goes to the first view, the platforms. The list kept from before must come back with SNES/
  // still selected.
  key(SDLK_PAGEUP);
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_FALSE(browser_->get_all_games_active());
    EXPECT_EQ(browser_->get_header().get_left(), "Platforms");
    EXPECT_EQ(selected_name(), "SNES/");
  });
  // Backing out of the chooser changes nothing.
  key(SDLK_RSHIFT);
  // This Escape closes the chooser alone; the one queued by run() ends the browser.
  key(SDLK_ESCAPE);
  expect_selected("SNES/");
  run();
  std::string state = tree_.read_config_file("browser_state");
  // The state of the all-games view is saved even though the browser ends on the platform list.
  EXPECT_NE(state.find("all-games"), std::string::npos) << state;
}

TEST_F(GameBrowserTest, ThePlatformChooserEntersTheChosenPlatformAtItsStoredPosition) {
  select_star_ferry();
  key(SDLK_HOME);  // leaves NES, remembering Star Ferry
  select("SNES/");
  key(SDLK_RETURN, 13);
  key(SDLK_RCTRL);
  session_.screenshot("GameBrowser-platform-chooser");
  // The list is NES, Pandora, SNES and starts on SNES: two up is NES.
  key(SDLK_UP);
  key(SDLK_UP);
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_left(), "NES");
    EXPECT_EQ(selected_name(), "Star Ferry");
  });
  run();
}

TEST_F(GameBrowserTest, ARomPlatformWithoutItsFolderAsksForOneAndACancelStaysOnTheList) {
  // Replaces the file written by the fixture, so NES points at a folder that does not exist.
  tree_.write_config_file("Platform/nes",
                          platform_file("NES", tree_.config_dir() + "/roms/gone", "nes"));
  std::vector<std::string> titles;
  std::string answer;
  // An empty answer stands for a cancelled prompt. Capturing by reference is sound because run()
  // plays the script before this test's locals go away.
  prompt_ = [&](const std::string& title, const std::optional<std::string>&) {
    titles.push_back(title);
    return answer.empty() ? std::optional<std::string>() : std::optional<std::string>(answer);
  };
  select("NES/");
  key(SDLK_RETURN, 13);
  session_.check([&](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_current_platform(), nullptr);
    EXPECT_EQ(selected_name(), "NES/");
    // Played between the two Returns: the first prompt is cancelled, the second gets this existing
    // folder.
    answer = tree_.config_dir() + "/roms/nes";
  });
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    ASSERT_NE(browser_->get_current_platform(), nullptr);
    EXPECT_EQ(browser_->get_header().get_left(), "NES");
    EXPECT_EQ(selector().get_item_count(), 7);
  });
  run();
  EXPECT_EQ(titles, (std::vector<std::string>{"Choose NES Rom Folder", "Choose NES Rom Folder"}));
  // The chosen folder must be written back to the platform file. The line break in the search text
  // makes the path end there.
  EXPECT_NE(tree_.read_config_file("Platform/nes").find("/roms/nes\n"), std::string::npos);
}

TEST_F(GameBrowserTest, AChooserCancelledForAMissingRomFolderSaysWhyOnTheStatusLine) {
  const std::string gone = tree_.config_dir() + "/roms/gone";
  tree_.write_config_file("Platform/nes", platform_file("NES", gone, "nes"));
  prompt_ = [](const std::string&, const std::optional<std::string>&) {
    return std::optional<std::string>();
  };
  select("NES/");
  key(SDLK_RETURN, 13);
  session_.check([&](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_current_platform(), nullptr);
    EXPECT_EQ(browser_->get_status_line().get_left(), "Rom folder not found: " + gone);
  });
  run();
}

// What start-up set aside is told on the first frame, alone on the status line, and only once.
TEST_F(GameBrowserTest, TheFirstFrameSaysWhichDamagedFilesWereSetAside) {
  // One damaged file is named in full. With two, the notice names preferences and counts
  // browser_state as +1, yet both must be found under their new names afterwards.
  const struct {
    const char* behaviour;
    std::vector<std::string> damaged;
    const char* notice;
    std::vector<std::string> aside;
  } cases[] = {
      {"One",
       {"browser_state"},
       "Damaged 'browser_state' moved to '.browser_state.damaged'",
       {".browser_state.damaged"}},
      {"Two",
       {"browser_state", "preferences"},
       "Damaged 'preferences' moved to '.preferences.damaged' (+1, see the log)",
       {".preferences.damaged", ".browser_state.damaged"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // Each case builds its own tree, so files set aside by one cannot affect the next. The
    // fixture's session is not run here and only lends its callback.
    HarnessTree tree;
    for (const char* game : NES_GAMES) tree.write_config_file(std::string("roms/nes/") + game, "");
    tree.write_config_file("Program/demo-emulator", program_file("Demo Emulator"));
    tree.write_config_file("Platform/nes",
                           platform_file("NES", tree.config_dir() + "/roms/nes", "nes"));
    // SNES shares the NES folder, which holds no smc file; the case only needs the platform to be
    // listed.
    tree.write_config_file("Platform/snes",
                           platform_file("SNES", tree.config_dir() + "/roms/nes", "smc"));
    // The bracket is never closed, so the text is not valid YAML and the file cannot be parsed.
    for (const auto& name : c.damaged) tree.write_config_file(name, "- [not: closed\n");
    HarnessSession session(tree);
    session.settings().run_browser = session_.settings().run_browser;
    session.check([this, &c](InterfaceHelper&) {
      EXPECT_EQ(browser_->get_status_line().get_left(), std::optional<std::string>(c.notice));
      EXPECT_EQ(browser_->get_status_line().get_center(), std::nullopt) << "nothing over it";
    });
    session.screenshot(std::string("GameBrowser-set-aside-") + c.behaviour);
    // Moving the selection replaces the notice on the left with the position in the centre.
    session.key(SDLK_DOWN);
    session.check([this](InterfaceHelper&) {
      EXPECT_EQ(browser_->get_status_line().get_left(), std::nullopt);
      EXPECT_NE(browser_->get_status_line().get_center(), std::nullopt);
    });
    session.key(SDLK_ESCAPE);
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.get_script_finished());
    for (const auto& name : c.aside) EXPECT_TRUE(tree.config_exists(name)) << name;

    // The next start has nothing to tell.
    HarnessSession again(tree);
    again.settings().run_browser = session_.settings().run_browser;
    again.check([this](InterfaceHelper&) {
      EXPECT_EQ(browser_->get_status_line().get_left(), std::nullopt);
    });
    again.key(SDLK_ESCAPE);
    EXPECT_EQ(again.run(), 0);
  }
}

// A platform restored at start whose ROM folder went away says so instead of showing nothing.
TEST_F(GameBrowserTest, APlatformRestoredWithItsRomFolderGoneSaysSo) {
  select("NES/");
  key(SDLK_RETURN, 13);
  run();
  // Removed between the sessions: the saved state still points into NES while its folder no longer
  // exists.
  std::filesystem::remove_all(tree_.config_dir() + "/roms/nes");
  HarnessSession again(tree_);
  again.settings().run_browser = session_.settings().run_browser;
  const std::string notice = "Rom folder not found: " + tree_.config_dir() + "/roms/nes";
  again.check([this, notice](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_left(), "NES");
    EXPECT_EQ(browser_->get_status_line().get_left(), notice);
  });
  again.screenshot("GameBrowser-rom-folder-gone");
  again.key(SDLK_ESCAPE);
  EXPECT_EQ(again.run(), 0);
  EXPECT_TRUE(again.get_script_finished());
}

TEST_F(GameBrowserTest, InsideThePlatformFolderTreeTheBackKeyClimbsToTheFolderJustLeft) {
  // This file turns the start list from the flat platform list into a folder tree.
  tree_.write_config_file("platform_folders",
                          "- name: Consoles\n  folders: []\n  platforms:\n  - nes\n  - snes\n");
  session_.check([this](InterfaceHelper&) {
    auto* folders = dynamic_cast<Browser::PlatformFolderSelector*>(&selector());
    ASSERT_NE(folders, nullptr);
    // A null folder stands for the root of the tree.
    EXPECT_EQ(folders->get_folder(), nullptr);
    EXPECT_EQ(selected_name(), "Consoles/");
  });
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_right(), "Consoles");
    ASSERT_EQ(selector().get_item_count(), 2);
  });
  key(SDLK_DOWN);
  key(SDLK_RETURN, 13);
  session_.check(
      [this](InterfaceHelper&) { EXPECT_EQ(browser_->get_header().get_left(), "SNES"); });
  key(SDLK_HOME);
  // Leaving SNES returns to Consoles rather than to the root, on row 1, the platform just left.
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_right(), "Consoles");
    EXPECT_EQ(selector().get_selected_index(), 1);
  });
  key(SDLK_HOME);
  expect_selected("Consoles/");
  key(SDLK_HOME);
  expect_selected("Consoles/");
  // Enters Consoles again so that the browser ends inside it; at the root there would be no
  // current folder to look for in the saved state.
  key(SDLK_RETURN, 13);
  run();
  std::string state = tree_.read_config_file("browser_state");
  EXPECT_NE(state.find("current-platform-folder: Consoles\n"), std::string::npos) << state;
}

TEST_F(GameBrowserTest, AFontChangeMovesEveryListTheBrowserHolds) {
  select("NES/");
  key(SDLK_RSHIFT);
  // Selects the last view in the chooser, All Games, so the platform list is now the saved
  // selector and not the one shown.
  key(SDLK_PAGEDOWN);
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper& helper) {
    ASSERT_NE(browser_->get_saved_selector(), nullptr);
    int16_t before = browser_->get_selector_ypos();
    auto& look = helper.get_game_browser_ui();
    // A larger font makes the header taller and pushes the list start down. The shown list and the
    // one kept aside must both follow at once, since the saved one is reused when the view changes
    // back.
    look.set_font(look.get_font_path(), look.get_font_size() + 10);
    EXPECT_GT(browser_->get_selector_ypos(), before);
    EXPECT_EQ(browser_->get_saved_selector()->get_ypos(), browser_->get_selector_ypos());
    EXPECT_EQ(browser_->get_all_games_selector()->get_ypos(), browser_->get_selector_ypos());
  });
  run();
}

TEST_F(GameBrowserTest, ARescanThatRemovedTheOpenFolderShowsItsNearestSurvivingParent) {
  select("NES/");
  key(SDLK_RETURN, 13);
  key(SDLK_RETURN, 13);  // into Homebrew/
  session_.check([this](InterfaceHelper&) {
    EXPECT_EQ(browser_->get_header().get_right(), "Homebrew");
    // Both games have to go first, because g_rmdir removes only an empty directory.
    for (const char* game : {"Homebrew/Tiny Tennis.nes", "Homebrew/Scroll Test.nes"})
      ASSERT_EQ(g_remove((tree_.config_dir() + "/roms/nes/" + game).c_str()), 0);
    ASSERT_EQ(g_rmdir((tree_.config_dir() + "/roms/nes/Homebrew").c_str()), 0);
    browser_->get_current_platform()->rescan();
    EXPECT_EQ(browser_->get_current_game_folder(),
              browser_->get_current_platform()->get_root_folder());
    // Seven rows less the Homebrew folder.
    EXPECT_EQ(selector().get_item_count(), 6);
    // At the root of a platform the right side is an empty string, while on the platform list it
    // has no value at all.
    EXPECT_EQ(browser_->get_header().get_right(), "");
  });
  session_.screenshot("GameBrowser-rescanned");
  run();
}

TEST_F(GameBrowserTest, RemovingTheShownPlatformFolderMovesToTheRootList) {
  tree_.write_config_file("platform_folders",
                          "- name: Consoles\n  folders: []\n  platforms:\n  - nes\n  - snes\n");
  // Consoles/ is the first row, so Return opens it without any move.
  key(SDLK_RETURN, 13);
  session_.check([this](InterfaceHelper&) {
    ASSERT_NE(browser_->get_current_platform_folder(), nullptr);
    auto folder_data = Data::platforms()->get_platform_folder_data();
    folder_data->get_folders()->remove_at(0);
    // The browser must have reacted by the time the save returns, as the expectations follow
    // within the same check with no key in between.
    ASSERT_TRUE(Data::platforms()->save_platform_folder_data());
    EXPECT_EQ(browser_->get_current_platform_folder(), nullptr);
    EXPECT_NE(dynamic_cast<Browser::PlatformSelector*>(&selector()), nullptr);
    // The second cast rules out the folder tree selector, so the list shown is the flat one.
    EXPECT_EQ(dynamic_cast<Browser::PlatformFolderSelector*>(&selector()), nullptr);
    EXPECT_EQ(browser_->get_header().get_right(), std::nullopt);
    EXPECT_EQ(selector().get_selected_index(), 0);
  });
  run();
}

TEST_F(GameBrowserTest, RemovingTheLastTopLevelFolderSelectsThePlatformShownAtTheRootAgain) {
  tree_.write_config_file("platform_folders",
                          "- name: Consoles\n  folders: []\n  platforms:\n  - nes\n  - snes\n");
  // Pandora belongs to no folder and is therefore listed at the root next to Consoles/. The tree
  // labels it "Pandora >" and the flat list "Pandora/", so the two expected names also tell which
  // list is shown.
  key(SDLK_DOWN);
  expect_selected("Pandora >");
  session_.check([this](InterfaceHelper&) {
    auto folder_data = Data::platforms()->get_platform_folder_data();
    folder_data->get_folders()->remove_at(0);
    ASSERT_TRUE(Data::platforms()->save_platform_folder_data());
    auto* platforms = dynamic_cast<Browser::PlatformSelector*>(&selector());
    ASSERT_NE(platforms, nullptr);
    EXPECT_EQ(dynamic_cast<Browser::PlatformFolderSelector*>(platforms), nullptr);
    EXPECT_EQ(platforms->get_item_name(0), "NES/");
  });
  expect_selected("Pandora/");
  run();
}

}  // namespace
