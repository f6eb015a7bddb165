/*
 * Checks the list that shows one game folder: subfolders first, then games, rebuilt whenever the
 * shown folder is rescanned. The fixture writes real files into a temporary ROM folder, saves a
 * platform over it and hands its root folder to the selector. Tests then add or remove files, call
 * rescan_children, and watch the rows, the selection and the rebuilt and folder-changed signals.
 */
#include "Browser/GameFolderSelector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "testsupport/GameListTempDir.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/PlatformsFixture.h"

namespace {

using Browser::GameFolderSelector;
using Data::GameList::GameFolder;
using Data::GameList::GameItem;
using Names = std::vector<std::string>;

Names names_of(Browser::Selector& selector) {
  Names names;
  for (int i = 0; i < selector.get_item_count(); ++i) names.push_back(selector.get_item_name(i));
  return names;
}

class GameFolderSelectorTest : public TestSupport::PlatformsFixture {
 protected:
  // The base class comes first because provider_ is used below. The platform gets its ROM folder
  // and extensions before it is saved, and the root folder is asked for last. A failed ASSERT here
  // keeps the test body from running.
  void SetUp() override {
    PlatformsFixture::SetUp();
    screen_ = std::make_unique<HarnessScreen>();
    // The names are chosen for their edge cases: folders in mixed case, a folder and a game that
    // both start with A, and two files that both show as "Zork".
    for (const char* file :
         {"Beta/Bomb.gb", "alpha/Arrow.gb", "Zork_(USA).gb", "Zork_(Europe).gb", "Abe.gb"}) {
      roms_.write_file(file);
    }
    platform_ = new_platform("Game Boy");
    platform_->set_rom_folder_root(roms_.path());
    platform_->set_rom_file_extensions(std::string("gb"));
    std::string error;
    ASSERT_TRUE(provider_->save_platform(platform_, *platform_->generate_id(), &error)) << error;
    root_ = platform_->get_root_folder();
    ASSERT_NE(root_, nullptr);
  }
  // Releases in the reverse order of SetUp, the folder before its platform, and all of it before
  // the base class tears down.
  void TearDown() override {
    root_.reset();
    platform_.reset();
    screen_.reset();
    PlatformsFixture::TearDown();
  }

  // The index of the item showing that full name, or -1.
  static int index_of_full_name(GameFolderSelector& selector, const std::string& full_name) {
    // Needed because both Zork rows have the same short name; only the full name tells them apart.
    for (int i = 0; i < selector.get_item_count(); ++i) {
      if (selector.get_item_full_name(i) == full_name) return i;
    }
    return -1;
  }

  GameListTempDir roms_;
  std::unique_ptr<HarnessScreen> screen_;
  std::shared_ptr<Platform> platform_;
  std::shared_ptr<GameFolder> root_;
};

TEST_F(GameFolderSelectorTest, ListsSubfoldersThenGamesInTheFoldersOrder) {
  auto selector = GameFolderSelector::create(root_, "games", 20, 50);
  Names expected;
  for (const auto& folder : root_->child_folders()) expected.push_back(folder->get_name() + "/");
  for (const auto& game : root_->child_games()) expected.push_back(game->get_name());
  EXPECT_EQ(names_of(*selector), expected);
  // Case is ignored in the order: by byte value "Beta" would come before "alpha".
  EXPECT_EQ(names_of(*selector), (Names{"alpha/", "Beta/", "Abe", "Zork", "Zork"}));
  EXPECT_EQ(selector->get_item_full_name(0), "alpha/");
  // Duplicates show the full name while selected.
  EXPECT_GE(index_of_full_name(*selector, "Zork (USA)"), 3);
  // Rows 3 and 4 are the two Zorks in either order; a missing name gives -1 and fails as well.
  EXPECT_GE(index_of_full_name(*selector, "Zork (Europe)"), 3);
  EXPECT_EQ(selector->get_selected_index(), -1);
  EXPECT_EQ(selector->selected_item(), nullptr);
}

TEST_F(GameFolderSelectorTest, LetterJumpsSkipFoldersAndFiltersKeepThem) {
  auto selector = GameFolderSelector::create(root_, "games", 20, 50);
  // "alpha/" at row 0 also starts with the letter, but the jump passes over folders and lands on
  // "Abe" at row 2.
  ASSERT_TRUE(selector->select_item_starting_with("a", 0));
  EXPECT_EQ(selector->get_selected_index(), 2);
  ASSERT_NE(selector->selected_item(), nullptr);
  EXPECT_EQ(selector->selected_item()->get_name(), "Abe");
  EXPECT_TRUE(selector->filter("zork"));
  // Two folders, kept although they do not match, plus the two Zorks; only "Abe" drops out.
  EXPECT_EQ(selector->get_display_item_count(), 4);
}

TEST_F(GameFolderSelectorTest, ARescanSelectsTheNodeWithTheSameIdAgain) {
  auto selector = GameFolderSelector::create(root_, "games", 20, 50);
  const int usa = index_of_full_name(*selector, "Zork (USA)");
  ASSERT_TRUE(selector->select_item(usa, false));
  // Sorts ahead of "Abe", so each game moves down one row. A selection kept by index would now be
  // on the wrong game, hence usa + 1 below.
  roms_.write_file("Aardvark.gb");
  int rebuilt = 0;
  selector->signal_rebuilt().connect([&] { ++rebuilt; });
  root_->rescan_children(false);
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(selector->get_item_count(), 6);
  EXPECT_EQ(selector->get_selected_index(), usa + 1);
  EXPECT_EQ(selector->get_item_full_name(selector->get_selected_index()), "Zork (USA)");

  // When the selected game itself disappears, the selection is cleared, not moved to a neighbour;
  // ensure_selection then picks row 0.
  std::filesystem::remove(roms_ / "Zork_(USA).gb");
  root_->rescan_children(false);
  EXPECT_EQ(selector->get_selected_index(), -1);
  selector->ensure_selection(false);
  EXPECT_EQ(selector->get_selected_index(), 0);
}

TEST_F(GameFolderSelectorTest, ANewFolderIsFollowedAndTheOldOneIsLeft) {
  auto selector = GameFolderSelector::create(root_, "games", 20, 50);
  int changed = 0;
  int rebuilt = 0;
  selector->signal_folder_changed().connect([&] { ++changed; });
  selector->signal_rebuilt().connect([&] { ++rebuilt; });
  // Index 1 is "Beta", since "alpha" sorts first.
  auto beta = root_->child_folders().at(1);
  selector->set_folder(beta);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(selector->get_folder(), beta);
  EXPECT_EQ(names_of(*selector), (Names{"Bomb"}));
  // The old folder must no longer drive this list, so the count stays at 1; a rescan of the new
  // folder raises it to 2.
  root_->rescan_children(false);
  EXPECT_EQ(rebuilt, 1);
  roms_.write_file("Beta/Bell.gb");
  beta->rescan_children(false);
  EXPECT_EQ(rebuilt, 2);
  EXPECT_EQ(names_of(*selector), (Names{"Bell", "Bomb"}));
}

TEST_F(GameFolderSelectorTest, ANullFolderIsRefused) {
  EXPECT_EQ(GameFolderSelector::create(nullptr, "games", 20, 50), nullptr);
  auto selector = GameFolderSelector::create(root_, "games", 20, 50);
  // A null folder is ignored and the current one stays, whereas create returns null because it has
  // no folder to keep.
  selector->set_folder(nullptr);
  EXPECT_EQ(selector->get_folder(), root_);
}

}  // namespace
