/*
 * Drives Browser::Navigation, the record of where the user is in the tree of platform folders,
 * platforms and game folders, through real platform files and an in-memory GameBrowserState. The
 * fixture writes the files, restarts the provider and hands its folder data to the navigation,
 * which has to happen before a place is restored or entered. The tests then walk in and out,
 * switch to the views of games and back, save and restore through the state, and edit the folder
 * tree under a place in use. Places are compared as pointers, so both sides of a comparison have
 * to come from the same provider load.
 */
#include "Browser/Navigation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Data/GameBrowserState.h"
#include "Data/GameBrowserViewData.h"
#include "Data/GameList/GameFolder.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "testsupport/GameListTempDir.h"
#include "testsupport/PlatformsFixture.h"

namespace {

using Browser::Navigation;
using Data::GameBrowserViewData;
using Data::GameBrowserViewType;
using Data::GameList::GameFolder;
using List = Navigation::List;

// The values go into the text unquoted, so a name, path or extension list has to be readable as a
// plain value. Extensions are written without a dot, as in "nes".
std::string platform_file(const std::string& name, const std::string& root,
                          const std::string& extensions) {
  return "name: " + name + "\nplatform-type: rom\nrom-folder-root: " + root +
         "\nrom-file-extensions: " + extensions + "\nprograms: []\nprogram-settings: {}\n";
}

// The platform folders Handhelds (empty) and Consoles (NES, SNES); NES holds the game folders
// Homebrew/, Homebrew/Demos/ and Puzzles/. No window: the places are the data model's.
class NavigationTest : public TestSupport::PlatformsFixture {
 protected:
  void SetUp() override {
    PlatformsFixture::SetUp();
    // Alpha.nes lies directly in the root, while the other paths create the nested folders that
    // the tests enter, with Demos two levels down.
    for (const char* game : {"Alpha.nes", "Homebrew/Tiny Tennis.nes", "Homebrew/Demos/Scroll.nes",
                             "Puzzles/Blocks.nes"})
      roms_.write_file(std::string("nes/") + game);
    roms_.write_file("snes/Aero.smc");
    // The last part of the path is the id that get_platform() and the folder list use ("nes"); the
    // name inside the file ("NES") is separate.
    config_->write("Platform/nes", platform_file("NES", roms_ / "nes", "nes"));
    config_->write("Platform/snes", platform_file("SNES", roms_ / "snes", "smc"));
    config_->write("platform_folders",
                   "- name: Handhelds\n  folders: []\n  platforms: []\n"
                   "- name: Consoles\n  folders: []\n  platforms:\n  - nes\n  - snes\n");
    // The restart comes after the writes, so that the provider loads these files, and before the
    // lookups below, because a restart replaces the platform and folder objects and older pointers
    // would no longer compare equal.
    restart();
    navigation_.set_folder_data(provider_->get_platform_folder_data());
    consoles_ = provider_->get_platform_folder_data()->get_folder("Consoles");
    nes_ = provider_->get_platform("nes");
    snes_ = provider_->get_platform("snes");
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use these
    // three pointers without checking them.
    ASSERT_NE(consoles_, nullptr);
    ASSERT_NE(nes_, nullptr);
    ASSERT_NE(snes_, nullptr);
  }

  // Matches the exact name among the direct children and does not descend: Demos is found from
  // Homebrew, not from the root. A missing name is recorded as a failure that doesn't stop the
  // test, and the caller goes on with null.
  static std::shared_ptr<GameFolder> child(const std::shared_ptr<GameFolder>& folder,
                                           const std::string& name) {
    for (const auto& child : folder->child_folders())
      if (child->get_name() == name) return child;
    ADD_FAILURE() << name;
    return nullptr;
  }
  static std::string child_name(const std::shared_ptr<GameFolder>& folder, int index) {
    const auto& children = folder->child_folders();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[index]->get_name()
                                                                   : "<none>";
  }

  GameListTempDir roms_;
  std::shared_ptr<Data::GameBrowserState> state_ = Data::GameBrowserState::create();
  Navigation navigation_;
  std::shared_ptr<Data::Platforms::PlatformFolder> consoles_;
  std::shared_ptr<Platform> nes_;
  std::shared_ptr<Platform> snes_;
};

TEST_F(NavigationTest, BackRetracesTheWayInAfterAViewOfGamesAcrossPlatforms) {
  // The state is fresh and holds no place, so the walk starts at the root, in the list of platform
  // folders.
  navigation_.restore(*state_);
  EXPECT_EQ(navigation_.get_list(), List::PLATFORM_FOLDER);
  navigation_.enter_platform_folder(consoles_);
  navigation_.enter_platform(nes_, *state_);
  auto root = nes_->get_root_folder();
  auto homebrew = child(root, "Homebrew");
  navigation_.enter_game_folder(homebrew);
  navigation_.enter_game_folder(child(homebrew, "Demos"));

  // The result tells whether a view of games was already up: false when coming from the browser,
  // true when Favorites replaces All Games. show_browser() follows the same rule, so its second
  // call returns false.
  EXPECT_FALSE(navigation_.show_games(GameBrowserViewData::create(GameBrowserViewType::ALL_GAMES)));
  EXPECT_EQ(navigation_.get_list(), List::ALL_GAMES);
  EXPECT_TRUE(navigation_.show_games(GameBrowserViewData::create(GameBrowserViewType::FAVORITES)));
  EXPECT_EQ(navigation_.get_view()->get_view_type(), GameBrowserViewType::FAVORITES);
  EXPECT_TRUE(navigation_.show_browser());
  EXPECT_EQ(navigation_.get_view(), nullptr);
  EXPECT_FALSE(navigation_.show_browser());

  // The browser view is where the user left it, and going back climbs the same way.
  EXPECT_EQ(navigation_.get_list(), List::GAME_FOLDER);
  EXPECT_EQ(navigation_.get_game_folder()->get_name(), "Demos");
  EXPECT_FALSE(navigation_.in_root_game_folder());
  // The innermost call runs first: leaving Demos makes Homebrew the current folder, and the
  // position of the name it returns is then looked up there. That is how a list can put the
  // selection back on the folder just left.
  EXPECT_EQ(child_name(homebrew, navigation_.folder_position(navigation_.leave_game_folder())),
            "Demos");
  EXPECT_EQ(child_name(root, navigation_.folder_position(navigation_.leave_game_folder())),
            "Homebrew");
  // An unknown name gives the number of child folders, one past the last folder. With Homebrew and
  // Puzzles in the root that is 2.
  EXPECT_EQ(navigation_.folder_position("Gone"), static_cast<int>(root->child_folders().size()));
  EXPECT_EQ(navigation_.get_game_folder(), root);
  EXPECT_TRUE(navigation_.in_root_game_folder());
  EXPECT_EQ(navigation_.leave_platform(), nes_);
  EXPECT_EQ(navigation_.get_list(), List::PLATFORM_FOLDER);
  EXPECT_EQ(navigation_.get_platform_folder(), consoles_);
  EXPECT_EQ(navigation_.leave_platform_folder(), 1);  // after Handhelds
  EXPECT_EQ(navigation_.get_platform_folder(), nullptr);
  // At the root there is no folder to leave, so no position comes back. The 1 above and nullopt
  // here keep position 0 distinct from "nothing left".
  EXPECT_EQ(navigation_.leave_platform_folder(), std::nullopt);
}

TEST_F(NavigationTest, TheFilterGoesWithThePlatformAndComesBackWithItsPosition) {
  // Seeds the state as if NES had been used before: no game folder, position 2, filter "Tennis".
  // Entering NES below has to pick the filter up from here.
  state_->apply_platform_state(*nes_, std::nullopt, 2, std::string("Tennis"));
  navigation_.restore(*state_);
  navigation_.enter_platform_folder(consoles_);
  navigation_.enter_platform(nes_, *state_);
  EXPECT_EQ(state_->get_current_platform(), nes_->get_id());
  EXPECT_EQ(navigation_.get_filter(), "Tennis");
  auto homebrew = child(nes_->get_root_folder(), "Homebrew");
  navigation_.enter_game_folder(homebrew);
  EXPECT_EQ(navigation_.get_filter(), "Tennis");
  navigation_.set_filter(std::string("Scroll"));
  // leave_platform() is not given the state, so the position is recorded here while NES is still
  // entered. The 1 replaces the seeded 2 and is read back at the end of the test.
  navigation_.save_platform_position(*state_, 1);
  navigation_.leave_game_folder();
  EXPECT_EQ(navigation_.get_filter(), "Scroll");

  // Left, the platform takes its filter along; entered again, the filter it had comes back.
  navigation_.leave_platform();
  EXPECT_EQ(navigation_.get_filter(), std::nullopt);
  navigation_.enter_platform(nes_, *state_);
  EXPECT_EQ(navigation_.get_filter(), "Scroll");

  // The next start finds the platform in its folder, the game folder and the position recorded.
  navigation_.enter_game_folder(homebrew);
  navigation_.save(*state_);
  Navigation again;
  again.set_folder_data(provider_->get_platform_folder_data());
  // Restoring takes two steps: restore() brings back the platform folder and platform, and
  // restore_game_folder() then finds the game folder inside that platform.
  again.restore(*state_);
  again.restore_game_folder(*state_);
  EXPECT_EQ(again.get_platform_folder(), consoles_);
  EXPECT_EQ(again.get_platform(), nes_);
  EXPECT_EQ(again.get_game_folder(), homebrew);
  EXPECT_EQ(state_->get_current_platform_item_index(), 1);
  EXPECT_EQ(state_->get_current_platform_filter(), "Scroll");
}

TEST_F(NavigationTest, ChoosingAPlatformLeavesTheViewForItsFolderAndPosition) {
  navigation_.restore(*state_);
  navigation_.show_games(GameBrowserViewData::create(GameBrowserViewType::ALL_GAMES));
  // Consoles was not entered first; the navigation finds the folder that holds SNES by itself.
  // Positions count subfolders before platforms, so SNES is at 0 + 1 = 1.
  navigation_.choose_platform(snes_);
  EXPECT_FALSE(navigation_.get_all_games_active());
  EXPECT_EQ(navigation_.get_platform(), snes_);
  EXPECT_EQ(navigation_.get_platform_folder(), consoles_);
  // Second in Consoles, which holds no folders.
  EXPECT_EQ(navigation_.get_platform_folder_item_index(), 1);
  // No game folder is recorded for SNES, so the platform's root folder is shown.
  navigation_.restore_game_folder(*state_);
  EXPECT_EQ(navigation_.get_game_folder(), snes_->get_root_folder());
  EXPECT_EQ(navigation_.get_list(), List::GAME_FOLDER);
}

TEST_F(NavigationTest, AnEditedTreeKeepsThePlaceItStillHolds) {
  using Refolding = Navigation::Refolding;
  // Where the user is before the edit: in Consoles, with NES entered or not.
  struct Case {
    const char* behaviour;
    // Whether NES is entered before the edit; otherwise the user is looking at the list of
    // Consoles.
    bool in_platform;
    int removed;  // the top-level folder the edit removes
    Refolding refolding;
    // This and the next field are the place expected after the edit. Index 0 removes Handhelds,
    // which leaves the place intact; index 1 removes Consoles, which takes the platform entered
    // through it along.
    bool in_consoles;
    bool keeps_platform;
  };
  const Case cases[] = {
      {"another folder goes: the platform stays", true, 0, Refolding::FOLLOWED, true, true},
      {"another folder goes: the folder stays", false, 0, Refolding::SAME_FOLDER, true, false},
      {"the platform's folder goes with it", true, 1, Refolding::LEFT, false, false},
      {"the folder shown goes", false, 1, Refolding::LEFT, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // Loads the tree again from the file, since the previous case removed a folder from the loaded
    // data and saved it. The pointers are fetched afresh for the same reason.
    restart();
    auto data = provider_->get_platform_folder_data();
    auto consoles = data->get_folder("Consoles");
    auto nes = provider_->get_platform("nes");
    auto state = Data::GameBrowserState::create();
    Navigation navigation;
    navigation.set_folder_data(data);
    navigation.restore(*state);
    navigation.enter_platform_folder(consoles);
    if (c.in_platform) navigation.enter_platform(nes, *state);
    data->get_folders()->remove_at(c.removed);
    ASSERT_TRUE(provider_->save_platform_folder_data());

    EXPECT_EQ(navigation.follow_platform_folders(provider_->get_platform_folder_data()),
              c.refolding);
    EXPECT_EQ(navigation.get_platform_folder(), c.in_consoles ? consoles : nullptr);
    EXPECT_EQ(navigation.get_platform(), c.keeps_platform ? nes : nullptr);
    if (c.keeps_platform) {
      EXPECT_EQ(navigation.get_platform_folder_item_index(), 0);
    }
    // A game folder exists just where the platform is kept: losing the platform drops its folder
    // too, and the cases that never entered NES have none.
    EXPECT_EQ(navigation.get_game_folder() != nullptr, c.keeps_platform);
    // Put the tree back for the next case.
    config_->write("platform_folders",
                   "- name: Handhelds\n  folders: []\n  platforms: []\n"
                   "- name: Consoles\n  folders: []\n  platforms:\n  - nes\n  - snes\n");
  }
  restart();
  navigation_.set_folder_data(provider_->get_platform_folder_data());
  navigation_.restore(*state_);
  // With no folder entered there is nothing to follow, which is reported as AT_ROOT, apart from
  // SAME_FOLDER.
  EXPECT_EQ(navigation_.follow_platform_folders(provider_->get_platform_folder_data()),
            Refolding::AT_ROOT);
}

}  // namespace
