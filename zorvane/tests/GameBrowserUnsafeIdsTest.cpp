#include <SDL.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameBrowser.h"
#include "InterfaceHelper.h"
#include "Layers/GameBrowser/MenuOverlay.h"
#include "Selectors/Selector.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/GameListRecordingLauncher.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/PndLibraryFixture.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder below root, as paths relative to it.
std::set<std::string> listing(const std::string& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(entry.path(), root).string());
  return names;
}

// How the planted game id reaches the browser: through the NES cache alone, or also through the
// favourites shown as the starting view, or through a stored position on it.
struct Road {
  const char* name;
  bool enter_nes;
  std::string favorites;
  std::string browser_state;
};

// A configuration whose NES game list cache holds, besides a real game, the game "AAA Evil" under
// an id that climbs to a file outside the configuration folder; a GameSettings folder exists, so
// that the id resolves through it.
class GameBrowserUnsafeIdsTest : public ::testing::Test {
 protected:
  GameBrowserUnsafeIdsTest() {
    outside_ = tree_.root() + "/outside";
    g_mkdir_with_parents(outside_.c_str(), 0700);
    Glib::file_set_contents(outside_ + "/secret.txt", "secret");
    planted_ = "./../../../../../../../../../../" + outside_.substr(1) + "/secret.txt";

    tree_.write_config_file("roms/nes/Star Ferry (USA).nes", "");
    tree_.write_config_file("Program/demo-emulator",
                            "app-id-type: exact\napp-id: demo-emulator\ncustom-command: !!null\n"
                            "expected-exit-code: 0\noptions: []\ndefault-settings:\n"
                            "  clockspeed: 0\nname: Demo Emulator\n");
    tree_.write_config_file(
        "Platform/nes", "name: NES\nplatform-type: rom\nrom-folder-root: " + tree_.config_dir() +
                            "/roms/nes\nrom-file-extensions: nes\nprograms:\n"
                            "- demo-emulator\nprogram-settings: {}\n");
    tree_.write_config_file("GameSettings/other.nes", "platform: nes\n");
    tree_.write_config_file("GameListCache/nes/children",
                            "subfolders: []\ngames:\n- id: " + planted_ +
                                "\n  name: AAA Evil\n- id: Star Ferry (USA).nes\n"
                                "  name: Star Ferry\n");
  }

  // A session of the program over the tree whose browser the checks can reach.
  void start(HarnessSession& session) {
    session.settings().run_browser = [this](InterfaceHelper&) {
      browser_ = GameBrowser::create();
      browser_->run();
      browser_.reset();
    };
  }
  std::vector<std::string> item_names() {
    std::vector<std::string> names;
    auto& list = *browser_->get_current_selector();
    for (int i = 0; i < list.get_item_count(); i++) names.push_back(list.get_item_name(i));
    return names;
  }

  TestSupport::PndLibraryFixture library_{{}};
  HarnessTree tree_;
  std::shared_ptr<GameBrowser> browser_;
  std::string outside_;
  std::string planted_;
};

// Space on the first game (its menu reads the game settings), then a launch of it: neither may
// touch the file outside, and the planted game is not listed.
TEST_F(GameBrowserUnsafeIdsTest, AGameIdThatClimbsOutIsSkippedAndTouchesNothingOutside) {
  const std::string all_games_favorites =
      "all-games:\n  active: true\n  item-index: 0\n  filter: !!null\n"
      "  view-type: favorites\n  view-platform-folder: !!null\n";
  const Road roads[] = {
      {"the cache", true, "", ""},
      {"the favourites view", false, "- PLANTED\n- Star Ferry (USA).nes\n", all_games_favorites},
      {"a stored position", false, "",
       "current-platform: nes\nplatform-state:\n  PLANTED:\n    item-index: 0\n"
       "  nes:\n    item-index: 0\n"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    HarnessSession session(tree_);
    start(session);
    const auto planted = [this](std::string text) {
      for (auto at = text.find("PLANTED"); at != std::string::npos; at = text.find("PLANTED"))
        text.replace(at, 7, planted_);
      return text;
    };
    for (const char* file : {"favorites", "browser_state"})
      g_unlink((tree_.config_dir() + "/" + file).c_str());
    if (!road.favorites.empty()) tree_.write_config_file("favorites", planted(road.favorites));
    if (!road.browser_state.empty())
      tree_.write_config_file("browser_state", planted(road.browser_state));
    const auto outside_before = listing(outside_);

    GameListRecordingLauncher launcher;
    LibPnd::LogCapture log;
    if (road.enter_nes) {
      session.check([this](InterfaceHelper&) {
        auto& list = *browser_->get_current_selector();
        for (int i = 0; i < list.get_item_count(); i++)
          if (list.get_item_name(i) == "NES/") list.select_item(i, true);
      });
      session.key(SDLK_RETURN, KMOD_NONE, 13);
    }
    session.check([this](InterfaceHelper&) {
      EXPECT_EQ(item_names(), std::vector<std::string>{"Star Ferry"});
      browser_->get_current_selector()->select_item(0, true);
    });
    session.key(SDLK_SPACE, KMOD_NONE, ' ');
    session.check([](InterfaceHelper& helper) {
      EXPECT_NE(dynamic_cast<Layers::GameBrowser::MenuOverlay*>(helper.peek_layer().get()), nullptr)
          << "the game menu";
    });
    session.key(SDLK_ESCAPE, KMOD_NONE, 27);
    session.key(SDLK_RETURN, KMOD_NONE, 13);
    session.key(SDLK_ESCAPE);
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.get_script_finished());

    EXPECT_EQ(listing(outside_), outside_before);
    EXPECT_EQ(Glib::file_get_contents(outside_ + "/secret.txt"), "secret");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].game_path, tree_.config_dir() + "/roms/nes/Star Ferry (USA).nes");
    bool warned = false;
    for (const auto& text : log.texts(G_LOG_LEVEL_WARNING))
      warned = warned || text.find("skipping the game '" + planted_ + "'") != std::string::npos;
    EXPECT_TRUE(warned);
  }
}

}  // namespace
