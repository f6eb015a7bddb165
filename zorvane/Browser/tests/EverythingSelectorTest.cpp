/*
 * Runs the selector that merges the games of many platforms into one sorted list, against real ROM
 * files in a temporary folder and a package library with one game. The fixture saves two ROM
 * platforms with the provider, and the selector finds them there by its view, not by being handed
 * them. Gathering is lazy: asking for the count or an item triggers it, and the loading signal
 * marks each time it happens, so the tests count that signal to tell a kept list from a new one.
 * Favourites, folders and files are then changed to see what the list follows.
 */
#include "Browser/EverythingSelector.h"

#include <giomm/init.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Favorites.h"
#include "Data/GameBrowserViewData.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Data/Utility.h"
#include "testsupport/GameListTempDir.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/PlatformsFixture.h"
#include "testsupport/PndLibraryFixture.h"

namespace {

using Browser::EverythingSelector;
using Data::GameBrowserViewData;
using Data::GameBrowserViewType;
using Data::Platforms::PlatformFolder;
using Data::Platforms::PlatformNode;
using Names = std::vector<std::string>;

// Describes the packaged application that shows up in the lists as a game of the native platform,
// for example "Bubble@Pandora".
TestSupport::FakeApp game_app(const std::string& id, const std::string& title) {
  TestSupport::FakeApp app{id};
  app.title = title;
  app.main_category = std::string("Game");
  return app;
}

class EverythingSelectorTest : public TestSupport::PlatformsFixture {
 protected:
  void SetUp() override {
    Gio::init();
    // The library is in place before the base fixture sets up the provider, and TearDown() removes
    // it only after the base has finished. The platforms are released ahead of both.
    library_ = std::make_unique<TestSupport::PndLibraryFixture>(std::vector<TestSupport::FakePnd>{
        {"bubble", "bubble.pnd", {game_app("bubble", "Bubble")}}});
    PlatformsFixture::SetUp();
    screen_ = std::make_unique<HarnessScreen>();
    // Together with Bubble this makes five games. Pong is on both platforms, so the tests can
    // check how equal names are ordered and told apart.
    atari_ = rom_platform("Atari", {"Pong.gb", "Zap.gb"});
    coleco_ = rom_platform("Coleco", {"Pong.gb", "alpha.gb"});
  }
  void TearDown() override {
    atari_.reset();
    coleco_.reset();
    screen_.reset();
    PlatformsFixture::TearDown();
    library_.reset();
  }

  // Writes empty-named-content files below a folder of the platform's own and saves the platform,
  // after which the provider lists it. The files must have the extension gb to be picked up. A
  // failed save is reported as a test failure, but the platform is still returned.
  std::shared_ptr<Platform> rom_platform(const std::string& name, const Names& files) {
    for (const auto& file : files) roms_.write_file(name + "/" + file);
    auto platform = new_platform(name);
    platform->set_rom_folder_root(roms_ / name);
    platform->set_rom_file_extensions(std::string("gb"));
    std::string error;
    EXPECT_TRUE(provider_->save_platform(platform, *platform->generate_id(), &error)) << error;
    return platform;
  }
  // Each game's name and its platform's name.
  static Names listed(EverythingSelector& selector) {
    // Walks the list by selecting each item in turn, since the platform is reached through the
    // selected game. This moves the selection: afterwards the last item is selected, so a test
    // that cares must select again.
    Names names;
    for (int i = 0; i < selector.get_item_count(); ++i) {
      selector.select_item(i, false);
      names.push_back(selector.get_item_name(i) + "@" +
                      selector.selected_game()->platform()->get_name().value_or(""));
    }
    return names;
  }
  std::shared_ptr<PlatformFolder> add_root_folder(const std::string& name) {
    auto folder = PlatformFolder::create_root(name);
    // Adds to the provider's folder tree, which selectors in the same test share. As soon as the
    // tree has folders, the all-games view takes its platforms from there.
    provider_->get_platform_folder_data()->get_folders()->add(folder);
    return folder;
  }
  static std::shared_ptr<PlatformFolder> add_subfolder(
      const std::shared_ptr<PlatformFolder>& parent, const std::string& name,
      const std::vector<std::shared_ptr<Platform>>& platforms) {
    auto folder = PlatformFolder::create(name, parent);
    parent->get_folders()->add(folder);
    for (const auto& platform : platforms) {
      // The platform is wrapped in a node of this folder, so one platform can be put under several
      // folders; the folder view test does so with Atari.
      folder->get_platforms()->add(PlatformNode::create(platform, folder));
    }
    return folder;
  }

  std::unique_ptr<TestSupport::PndLibraryFixture> library_;
  GameListTempDir roms_;
  std::unique_ptr<HarnessScreen> screen_;
  std::shared_ptr<Platform> atari_;
  std::shared_ptr<Platform> coleco_;
};

// Case does not count in the order: by plain character codes "alpha" would come after "Zap". The
// two Pongs keep the order of their platforms, Atari before Coleco. One loading signal for the
// whole walk shows that the list is gathered once and then reused.
TEST_F(EverythingSelectorTest, AllGamesOfEveryPlatformSortedWithEqualNamesInPlatformOrder) {
  auto selector = EverythingSelector::create("everything", 20, 50);
  EXPECT_EQ(selector->get_view()->get_view_type(), GameBrowserViewType::ALL_GAMES);
  int loading = 0;
  selector->signal_loading().connect([&] { ++loading; });
  EXPECT_EQ(listed(*selector),
            (Names{"alpha@Coleco", "Bubble@Pandora", "Pong@Atari", "Pong@Coleco", "Zap@Atari"}));
  EXPECT_EQ(loading, 1);
  EXPECT_EQ(selector->get_view_name(), selector->get_view()->get_name());
}

TEST_F(EverythingSelectorTest, TheOrderIsThatOfAStableSortOfEveryPlatformsGamesInTreeOrder) {
  // Subfolders before a folder's own games, names that interleave across platforms and folders,
  // equal names in a platform and across platforms, and names that differ in case only.
  rom_platform("Dragon", {"Extras/zeta.gb", "Extras/Pong.gb", "Extras/Mid/beta.gb", "Pong.gb",
                          "ALPHA.gb", "Omega.gb", "zap.gb"});
  rom_platform("Elan", {"Beta.gb", "Pong (Europe).gb", "Pong (USA).gb", "Mid.gb"});
  // The reference result: the platforms' games are appended one platform after the other and then
  // sorted as a whole. A platform without a root folder adds nothing.
  std::vector<std::shared_ptr<EverythingSelector::Game>> concatenated;
  for (const auto& platform : provider_->get_all_platforms().to_vector()) {
    if (auto root = platform->get_root_folder()) {
      for (auto& game : root->all_games()) concatenated.push_back(game);
    }
  }
  Utility::sort_by_name(concatenated, [](const auto& game) { return game->get_name().c_str(); });
  const auto gathered = EverythingSelector::gather_games(
      *GameBrowserViewData::create(GameBrowserViewType::ALL_GAMES));
  // Equal sizes are required before the loop, which indexes both vectors by the same i.
  ASSERT_EQ(gathered.size(), concatenated.size());
  for (std::size_t i = 0; i < gathered.size(); ++i) {
    // Compares the pointers, not the names. Games with equal names would pass a comparison of
    // names even if they had changed places.
    EXPECT_EQ(gathered[i], concatenated[i])
        << i << ": " << gathered[i]->unique_id() << " where " << concatenated[i]->unique_id();
  }
}

TEST_F(EverythingSelectorTest, TheListIsGatheredOnlyWhenFirstNeeded) {
  auto selector = EverythingSelector::create("everything", 20, 50);
  int loading = 0;
  selector->signal_loading().connect([&] { ++loading; });
  // Asking for the selected game does not gather: with nothing selected the answer is null and no
  // signal is sent. The count on the next lines is what needs the list.
  EXPECT_EQ(selector->selected_game(), nullptr);
  EXPECT_EQ(loading, 0);
  EXPECT_EQ(selector->get_item_count(), 5);
  selector->rebuild();
  // Without a selection the list stays dropped until it is asked for.
  EXPECT_EQ(loading, 1);
  EXPECT_EQ(selector->get_item_count(), 5);
  EXPECT_EQ(loading, 2);
}

TEST_F(EverythingSelectorTest, FavouritesViewFollowsTheFavourites) {
  auto selector = EverythingSelector::create(
      "everything", 20, 50, GameBrowserViewData::create(GameBrowserViewType::FAVORITES));
  // Gathers the list while it is still empty, so the later additions have to replace a list that
  // already exists.
  EXPECT_EQ(selector->get_item_count(), 0);
  Data::favorites()->add("Zap.gb");
  EXPECT_EQ(listed(*selector), (Names{"Zap@Atari"}));
  Data::favorites()->add("alpha.gb");
  EXPECT_EQ(listed(*selector), (Names{"alpha@Coleco", "Zap@Atari"}));
  // The selection follows the game through the rebuild.
  ASSERT_TRUE(selector->select_item(1, false));
  // Finds Bubble by name among all games and marks it through the game itself, whereas the two
  // above were added to the favourites by their ids. Both ways must reach the selector. Bubble
  // sorts between alpha and Zap, so Zap moves from index 1 to 2 and stays selected.
  for (const auto& game : EverythingSelector::gather_games(
           *GameBrowserViewData::create(GameBrowserViewType::ALL_GAMES))) {
    if (game->get_name() == "Bubble") game->set_is_favorite(true);
  }
  EXPECT_EQ(selector->get_item_count(), 3);
  EXPECT_EQ(selector->selected_game()->get_name(), "Zap");
  // Here the selected game itself leaves the list; the other two remain.
  selector->selected_game()->set_is_favorite(false);
  EXPECT_EQ(listed(*selector), (Names{"alpha@Coleco", "Bubble@Pandora"}));
}

TEST_F(EverythingSelectorTest, AllGamesViewIgnoresTheFavourites) {
  auto selector = EverythingSelector::create("everything", 20, 50);
  int loading = 0;
  selector->signal_loading().connect([&] { ++loading; });
  ASSERT_EQ(selector->get_item_count(), 5);
  Data::favorites()->add("Zap.gb");
  EXPECT_EQ(selector->get_item_count(), 5);
  // Still one signal: the change of favourites did not make this view gather again.
  EXPECT_EQ(loading, 1);
}

TEST_F(EverythingSelectorTest, ChangingToAnEqualViewKeepsListAndSelection) {
  auto selector = EverythingSelector::create("everything", 20, 50);
  int loading = 0;
  selector->signal_loading().connect([&] { ++loading; });
  ASSERT_TRUE(selector->select_item(3, false));
  // A different object with an equal value. The comparison is by value, so the list is kept, index
  // 3 stays selected and no second loading signal is sent.
  selector->change_view(GameBrowserViewData::create(GameBrowserViewType::ALL_GAMES));
  EXPECT_EQ(selector->get_selected_index(), 3);
  EXPECT_EQ(loading, 1);
  selector->change_view(GameBrowserViewData::create(GameBrowserViewType::FAVORITES));
  EXPECT_EQ(selector->get_item_count(), 0);
  EXPECT_EQ(selector->get_view()->get_view_type(), GameBrowserViewType::FAVORITES);
  // A null view is ignored: the favourites view set before stays in force.
  selector->change_view(nullptr);
  EXPECT_EQ(selector->get_view()->get_view_type(), GameBrowserViewType::FAVORITES);
}

TEST_F(EverythingSelectorTest, ARebuildSelectsTheGameWithTheSameUniqueId) {
  auto selector = EverythingSelector::create("everything", 20, 50);
  // Index 3 is Coleco's Pong, right after Atari's. A search by name alone would stop at Atari's,
  // which is why the selection has to go by the unique id.
  ASSERT_TRUE(selector->select_item(3, false));
  const std::string id = selector->selected_game()->unique_id();
  roms_.write_file("Atari/Aardvark.gb");
  // The platform must read its folder again before the rebuild, or the new file would not be among
  // its games. Aardvark then sorts first and pushes Coleco's Pong from 3 to 4.
  atari_->rescan();
  selector->rebuild();
  EXPECT_EQ(selector->get_selected_index(), 4);
  EXPECT_EQ(selector->selected_game()->unique_id(), id);
  EXPECT_EQ(selector->selected_game()->platform(), coleco_);
}

// The list holds no objects: the selected game is the one its folder hands out, and a folder
// scanned again after the list was gathered still gives the game that the list shows.
TEST_F(EverythingSelectorTest, TheSelectedGameIsTheObjectItsFolderListsUntilTheFolderIsScanned) {
  auto selector = EverythingSelector::create("everything", 20, 50);
  ASSERT_TRUE(selector->select_item(4, false));
  auto root = atari_->get_root_folder();
  auto zap = selector->selected_game();
  ASSERT_NE(zap, nullptr);
  EXPECT_EQ(zap->get_id(), "Zap.gb");
  EXPECT_EQ(selector->selected_game(), zap);
  // Zap is the second of Atari's two files, after Pong.
  EXPECT_EQ(root->child_games().at(1), zap);

  roms_.write_file("Atari/Aardvark.gb");
  // Scans the folder behind the selector's back, without a rebuild. Aardvark is now in the folder
  // and shifts Zap's place there, yet the list keeps its five entries and index 4 must still lead
  // to Zap. The game is checked by id, parent and platform because the scan may have made a new
  // object.
  root->rescan_children(false);
  EXPECT_EQ(selector->get_item_name(4), "Zap");
  auto shown = selector->selected_game();
  EXPECT_EQ(shown->get_id(), "Zap.gb");
  EXPECT_EQ(shown->get_parent(), root);
  EXPECT_EQ(shown->platform(), atari_);
  EXPECT_EQ(selector->get_item_count(), 5);
}

TEST_F(EverythingSelectorTest, PlatformFolderViewListsEachPlatformOfItsSubtreeOnce) {
  auto consoles = add_root_folder("Consoles");
  add_subfolder(consoles, "8 bit", {atari_});
  // Atari is now in both subfolders of Consoles. Its two games must appear once, so four games are
  // expected, not six.
  add_subfolder(consoles, "Home", {atari_, coleco_});
  auto handhelds = add_root_folder("Handhelds");
  add_subfolder(handhelds, "Own", {provider_->get_native_platform()});
  auto selector = EverythingSelector::create("everything", 20, 50,
                                             GameBrowserViewData::create_folder(consoles));
  EXPECT_EQ(listed(*selector), (Names{"alpha@Coleco", "Pong@Atari", "Pong@Coleco", "Zap@Atari"}));
  selector->change_view(GameBrowserViewData::create_folder(handhelds));
  EXPECT_EQ(listed(*selector), (Names{"Bubble@Pandora"}));
}

TEST_F(EverythingSelectorTest, WithFoldersAllGamesComeFromTheTreeAndTheNativePlatform) {
  // Only Coleco is put in the tree. Atari, though saved with the provider, drops out, while the
  // native platform is listed without being in any folder: three games are left of five.
  add_subfolder(add_root_folder("Consoles"), "Home", {coleco_});
  auto selector = EverythingSelector::create("everything", 20, 50);
  EXPECT_EQ(listed(*selector), (Names{"alpha@Coleco", "Bubble@Pandora", "Pong@Coleco"}));
}

TEST_F(EverythingSelectorTest, BrowserViewAndFolderlessFolderViewListNothing) {
  // The second view is of the folder kind but holds a null folder; it must give an empty list, not
  // a crash.
  for (auto view : {GameBrowserViewData::create(GameBrowserViewType::BROWSER),
                    std::make_shared<GameBrowserViewData>(std::shared_ptr<PlatformFolder>{})}) {
    auto selector = EverythingSelector::create("everything", 20, 50, view);
    EXPECT_EQ(selector->get_item_count(), 0);
  }
}

}  // namespace
