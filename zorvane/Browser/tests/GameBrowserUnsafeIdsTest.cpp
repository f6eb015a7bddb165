#include <SDL.h>
#include <glib.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "pnd/testing/LogCapture.h"
#include "testsupport/BrowserMenusFixture.h"
#include "testsupport/GameListRecordingLauncher.h"
#include "testsupport/TestFiles.h"

namespace {

using TestSupport::listing;

// How the planted game id reaches the browser: through the NES cache alone, or also through the
// favourites shown as the starting view, or through a stored position on it. PLANTED stands for
// the id in the files.
struct Road {
  const char* name;
  bool enter_nes;
  std::string favorites;
  std::string browser_state;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

// A configuration whose NES game list cache holds, besides a real game, the game "AAA Evil" under
// an id that climbs to a file outside the configuration folder; a GameSettings folder exists, so
// that the id resolves through it.
class GameBrowserUnsafeIdsTest : public TestSupport::BrowserMenusFixture,
                                 public ::testing::WithParamInterface<Road> {
 protected:
  GameBrowserUnsafeIdsTest() : BrowserMenusFixture({}) {
    outside_ = tree_.root() + "/outside";
    g_mkdir_with_parents(outside_.c_str(), 0700);
    Glib::file_set_contents(outside_ + "/secret.txt", "secret");
    planted_ = "./../../../../../../../../../../" + outside_.substr(1) + "/secret.txt";

    tree_.write_config_file("roms/nes/Star Ferry (USA).nes", "");
    tree_.write_config_file("Program/demo-emulator", program_file("Demo Emulator"));
    tree_.write_config_file("Platform/nes", platform_file("NES", tree_.config_dir() + "/roms/nes",
                                                          "nes", "- demo-emulator\n"));
    tree_.write_config_file("GameSettings/other.nes", "platform: nes\n");
    tree_.write_config_file("GameListCache/nes/children",
                            "subfolders: []\ngames:\n- id: " + planted_ +
                                "\n  name: AAA Evil\n- id: Star Ferry (USA).nes\n"
                                "  name: Star Ferry\n\n");
  }

  std::string with_planted_id(std::string text) const {
    for (auto at = text.find("PLANTED"); at != std::string::npos; at = text.find("PLANTED"))
      text.replace(at, 7, planted_);
    return text;
  }
  std::vector<std::string> item_names() {
    std::vector<std::string> names;
    auto& list = selector();
    for (int i = 0; i < list.get_item_count(); i++) names.push_back(list.get_item_name(i));
    return names;
  }

  std::string outside_;
  std::string planted_;
};

// Space on the first game (its menu reads the game settings), then a launch of it: neither may
// touch the file outside, and the planted game is not listed.
TEST_P(GameBrowserUnsafeIdsTest, AGameIdThatClimbsOutIsSkippedAndTouchesNothingOutside) {
  const Road& road = GetParam();
  if (!road.favorites.empty())
    tree_.write_config_file("favorites", with_planted_id(road.favorites));
  if (!road.browser_state.empty())
    tree_.write_config_file("browser_state", with_planted_id(road.browser_state));
  const auto outside_before = listing(outside_);
  GameListRecordingLauncher launcher;
  LibPnd::LogCapture log;

  if (road.enter_nes) {
    select("NES/");
    key(SDLK_RETURN, 13);
  }
  check([this] {
    EXPECT_EQ(item_names(), std::vector<std::string>{"Star Ferry"});
    selector().select_item(0, true);
  });
  key(SDLK_SPACE, ' ');
  check([] { EXPECT_EQ(shown_title(), "Game: Star Ferry"); });
  key(SDLK_SPACE, ' ');
  key(SDLK_RETURN, 13);
  run();

  EXPECT_EQ(listing(outside_), outside_before);
  EXPECT_EQ(Glib::file_get_contents(outside_ + "/secret.txt"), "secret");
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].game_path, tree_.config_dir() + "/roms/nes/Star Ferry (USA).nes");
  bool warned = false;
  for (const auto& text : log.texts(G_LOG_LEVEL_WARNING))
    warned = warned || text.find("skipping the game '" + planted_ + "'") != std::string::npos;
  EXPECT_TRUE(warned);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, GameBrowserUnsafeIdsTest,
    ::testing::Values(Road{"TheCache", true, "", ""},
                      Road{"TheFavoritesView", false, "- PLANTED\n- Star Ferry (USA).nes\n",
                           "all-games:\n  active: true\n  item-index: 0\n  filter: !!null\n"
                           "  view-type: favorites\n  view-platform-folder: !!null\n"},
                      Road{"AStoredPosition", false, "",
                           "current-platform: nes\nplatform-state:\n  PLANTED:\n    item-index: 0\n"
                           "  nes:\n    item-index: 0\n"}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
