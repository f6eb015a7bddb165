/*
 * Checks the list that turns installed PND applications into folders by category and subcategory,
 * and that starts an application when its game is run. A test first scans made-up packages, then
 * builds a native platform with chosen categories and a list over both, and looks at the tree from
 * its root. A recording launcher takes the place of the real one, so nothing is started. The last
 * test watches who owns what, since the nodes keep their list alive and not the other way round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/PndList.h"
#include "Data/Launcher.h"
#include "Data/Packages/AppItem.h"
#include "Data/Packages/PndData.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Provider.h"
#include "testsupport/ConfigFolder.h"
#include "testsupport/PndLibraryFixture.h"

namespace {

using Data::GameList::GameFolder;
using Data::GameList::GameItem;
using Data::GameList::PndList;
using Data::Platforms::NativePlatformCategory;
using TestSupport::FakeApp;
using TestSupport::FakePnd;

// Remembers the applications it was asked to run.
class AppLauncher : public Data::Launcher {
 public:
  // Installs itself as the global launcher and remembers the one before, which the destructor puts
  // back. Its scope is therefore the stretch of a test in which runs are recorded.
  AppLauncher() : previous_(Data::Launcher::get()) { Data::Launcher::set(this); }
  ~AppLauncher() override { Data::Launcher::set(previous_); }

  std::shared_ptr<SpawningResult> spawn_platform_program(
      Platform&, Program&, bool, const std::shared_ptr<Data::Programs::ProgramSettings>&,
      const std::optional<std::string>&) override {
    return nullptr;
  }
  std::shared_ptr<SpawningResult> spawn_program(
      Program&, bool, const std::shared_ptr<Data::Programs::ProgramSettings>&,
      const std::optional<std::string>&) override {
    return nullptr;
  }
  // Notes package and application id joined with a bar, which is also the form of a game's id, so
  // the two can be compared directly. The null result means that no process was started.
  std::shared_ptr<SpawningResult> spawn_app(const Data::Packages::AppItem& app,
                                            bool fail_on_exit_status) override {
    apps.push_back(app.get_package_id().value_or("") + "|" + app.get_id().value_or(""));
    fail_flags.push_back(fail_on_exit_status);
    return nullptr;
  }
  // Keeps the message, so a test can tell a refused run from a started one.
  std::shared_ptr<SpawningResult> new_error_result(const std::string& message) override {
    errors.push_back(message);
    return nullptr;
  }

  std::vector<std::string> apps;
  std::vector<bool> fail_flags;
  std::vector<std::string> errors;

 private:
  Data::Launcher* previous_;
};

// Without a subcategory the application belongs directly to its main category.
FakeApp app(const std::string& id, const std::string& title, const std::string& category,
            const std::optional<std::string>& sub = std::nullopt) {
  FakeApp fake{id};
  fake.title = title;
  fake.main_category = category;
  fake.subcategory1 = sub;
  return fake;
}

class PndListTest : public ::testing::Test {
 protected:
  // To be called before list_for(), which takes the data read here.
  void scan(std::vector<FakePnd> pnds) {
    library_ = std::make_unique<TestSupport::PndLibraryFixture>(std::move(pnds));
    pnd_data_ = std::make_shared<Data::Packages::PndData>(Data::data_interface());
    pnd_data_->rescan();
  }
  std::shared_ptr<PndList> list_for(const std::vector<std::string>& categories) {
    native_ = NativePlatform::create();
    for (const auto& name : categories) {
      native_->get_categories()->add(NativePlatformCategory::create(name));
    }
    // The list gets a copy of the pointer and not the fixture's member. It can thus go on reading
    // after the fixture drops its own, and the data ends with the list.
    auto data = pnd_data_;
    list_ = PndList::create(native_, [data] { return data; });
    return list_;
  }
  static std::vector<std::string> names(const GameFolder::Folders& folders) {
    std::vector<std::string> out;
    for (const auto& folder : folders) out.push_back(folder->get_name());
    return out;
  }
  static std::vector<std::string> full_names(const GameFolder::Games& games) {
    std::vector<std::string> out;
    for (const auto& game : games) out.push_back(game->get_full_name());
    return out;
  }

  TestSupport::ConfigFolder config_;
  std::unique_ptr<TestSupport::PndLibraryFixture> library_;
  std::shared_ptr<Data::Packages::PndData> pnd_data_;
  std::shared_ptr<NativePlatform> native_;
  std::shared_ptr<PndList> list_;
};

// "Emulators" is set up but has no application, so "Game" is the one used category. A folder level
// with a single entry is spared: the root takes the category's id and shows its contents directly.
TEST_F(PndListTest, OneUsedCategoryIsTheRootItself) {
  scan({{"games",
         "games.pnd",
         {app("quake", "Quake", "Game", std::string("Shooter")),
          app("chess", "Chess", "Game", std::string("Board")), app("tetris", "Tetris", "Game")}}});
  auto list = list_for({"Game", "Emulators"});
  auto root = list->get_root_folder();
  EXPECT_EQ(root->get_name(), "");
  EXPECT_EQ(root->get_id(), "Game");
  EXPECT_EQ(names(root->child_folders()), (std::vector<std::string>{"Board", "Shooter"}));
  EXPECT_EQ(full_names(root->child_games()), (std::vector<std::string>{"Tetris"}));
}

// No application is in "Network", the one category set up, so the list falls back to all the
// categories that the packages use.
TEST_F(PndListTest, WithoutAUsedNativeCategoryEveryCategoryShowsUnderThePlatformName) {
  scan({{"mixed",
         "mixed.pnd",
         {app("snes9x", "Snes9x", "Emulators", std::string("Console")),
          app("tetris", "Tetris", "Game"), app("writer", "Writer", "Office")}},
        {"zorvane", "zorvane.pnd", {app("zorvane", "Zorvane", "Office")}}});
  auto list = list_for({"Network"});
  auto root = list->get_root_folder();
  EXPECT_EQ(root->get_name(), "Pandora");
  EXPECT_EQ(root->get_id(), "");
  EXPECT_TRUE(root->child_games().empty());
  ASSERT_EQ(names(root->child_folders()),
            (std::vector<std::string>{"Emulators", "Game", "Office"}));
  auto emulators = root->child_folders()[0];
  // A folder's unique name is its parent's name and its own, so "Console" below gives
  // "Emulators/Console" without "Pandora" in front. The unique id leaves the platform's name out
  // at both levels.
  EXPECT_EQ(emulators->unique_name(), "Pandora/Emulators");
  EXPECT_EQ(emulators->unique_id(), "Emulators");
  auto console = emulators->child_folders().at(0);
  EXPECT_EQ(console->unique_name(), "Emulators/Console");
  EXPECT_EQ(console->unique_id(), "Emulators/Console");
  // "Office" has two applications, but Zorvane's own is left out.
  EXPECT_EQ(full_names(root->child_folders()[2]->child_games()),
            (std::vector<std::string>{"Writer"}));
  auto snes = console->child_games().at(0);
  // A game's id is its package and application joined by a bar.
  EXPECT_EQ(snes->get_id(), "mixed|snes9x");
  EXPECT_EQ(snes->unique_name(), "Snes9x");
  EXPECT_EQ(snes->unique_id(), "mixed|snes9x");
}

TEST_F(PndListTest, SharedTitlesGetFullNamesWithTheirPackage) {
  scan({{"doom1", "doom1.pnd", {app("doom", "Doom", "Game")}},
        {"doom2", "doom2.pnd", {app("doom-ii", "Doom", "Game")}},
        {"doom3", "doom3.pnd", {app("doom-iii", "Doom", "Game")}},
        {"heretic", "heretic.pnd", {app("heretic", "Heretic", "Game")}}});
  auto root = list_for({"Game"})->get_root_folder();
  // All three that share the title "Doom" get their package added, the first one included, so none
  // is left ambiguous. "Heretic" is alone with its title and keeps it plain.
  EXPECT_EQ(full_names(root->child_games()),
            (std::vector<std::string>{"Doom (doom1)", "Doom (doom2)", "Doom (doom3)", "Heretic"}));
}

TEST_F(PndListTest, ExcludedAndOwnApplicationsAreNeverListed) {
  scan({{"tools",
         "tools.pnd",
         {app("zorvane", "Zorvane", "Game"), app("hidden", "Hidden", "Game"),
          app("shown", "Shown", "Game"), app("chess", "Chess", "Game", std::string("Board")),
          app("go", "Go", "Game", std::string("Strategy"))}},
        {"zorvane", "zorvane.pnd", {app("zorvane", "Zorvane", "Office")}}});
  auto list = list_for({"Game", "Office"});
  auto& game = *native_->get_categories()->get(0);
  // Applications are excluded by id, subcategories by name. With "Board" excluded, chess
  // disappears altogether and does not move up into "Game".
  game.get_excluded_apps()->add("hidden");
  game.get_excluded_subcategories()->add("Board");
  // The exclusions were changed after the list was made, so the tree is asked for anew.
  list->rescan();
  auto root = list->get_root_folder();
  ASSERT_EQ(names(root->child_folders()), (std::vector<std::string>{"Game", "Office"}));
  auto game_folder = root->child_folders()[0];
  EXPECT_EQ(full_names(game_folder->child_games()), (std::vector<std::string>{"Shown"}));
  EXPECT_EQ(names(game_folder->child_folders()), (std::vector<std::string>{"Strategy"}));
  // "Office" counts as used because of an application that is itself never listed, so the folder
  // is there but empty.
  EXPECT_TRUE(root->child_folders()[1]->child_games().empty());
}

TEST_F(PndListTest, AnApplicationInASubcategoryIsListedThereOnly) {
  // The single application has a subcategory, so the root must have no games of its own and the
  // folder "Arcade" must have the one.
  scan({{"emu", "emu.pnd", {app("mame", "MAME", "Emulators", std::string("Arcade"))}}});
  auto root = list_for({"Emulators"})->get_root_folder();
  EXPECT_TRUE(root->child_games().empty());
  ASSERT_EQ(root->child_folders().size(), 1u);
  EXPECT_EQ(full_names(root->child_folders()[0]->child_games()),
            (std::vector<std::string>{"MAME"}));
}

TEST_F(PndListTest, RunningAGameStartsItsApplicationOrReportsWhyNot) {
  // The id "a|b" contains the separator itself. "odd|a|b" must be split at the first bar, giving
  // package "odd" and application "a|b".
  scan({{"emu", "emu.pnd", {app("mame", "MAME", "Emulators")}},
        {"odd", "odd.pnd", {app("a|b", "Odd", "Emulators")}}});
  auto list = list_for({"Emulators"});
  AppLauncher launcher;
  auto games = list->get_root_folder()->child_games();
  ASSERT_EQ(games.size(), 2u);
  for (const auto& game : games) game->run();
  EXPECT_EQ(launcher.apps, (std::vector<std::string>{"emu|mame", "odd|a|b"}));
  // An application that ends with a failing status is not to be reported as an error.
  EXPECT_EQ(launcher.fail_flags, (std::vector<bool>{false, false}));

  auto root = list->get_root_folder();
  // An unknown package, an unknown application in a known package, and an id without a separator.
  // All three must end in the same message, with the game's name and its id.
  const struct { const char* id; } missing[] = {{"gone|mame"}, {"emu|gone"}, {"nobar"}};
  for (const auto& c : missing) {
    auto stray = GameItem::create("Stray", list, root, std::string(c.id), std::nullopt);
    stray->run();
    EXPECT_EQ(launcher.errors.back(), std::string("Unable to run pnd 'Stray' (") + c.id + ").");
  }
  // Still the two from before: the failed runs reached no application.
  EXPECT_EQ(launcher.apps.size(), 2u);
}

// The tree's nodes hold their list: the list holding its root as well would keep both, and the
// PND data the list reads, alive for good once nobody else holds them.
TEST_F(PndListTest, ADroppedListFreesItsTreeAndItsPndDataWhileAHeldRootKeepsTheTreeUsable) {
  scan({{"emu",
         "emu.pnd",
         {app("mame", "MAME", "Emulators", std::string("Arcade")),
          app("snes9x", "Snes9x", "Emulators")}}});
  // Weak pointers to each level of the tree, the list and its data, so that looking at them does
  // not keep them alive.
  std::weak_ptr<PndList> list;
  std::weak_ptr<GameFolder> root;
  std::weak_ptr<GameFolder> arcade;
  std::weak_ptr<GameItem> mame;
  std::weak_ptr<Data::Packages::PndData> data = pnd_data_;
  {
    // The root is the one strong pointer left once the fixture lets go below, and it has to be
    // enough to keep the list and the data.
    auto held_root = list_for({"Emulators"})->get_root_folder();
    list = list_;
    root = held_root;
    EXPECT_EQ(list_->get_root_folder(), held_root);
    // From here the list lives only through the nodes that point to it.
    list_.reset();
    pnd_data_.reset();
    ASSERT_FALSE(list.expired());
    EXPECT_EQ(held_root->get_provider(), list.lock());
    // The children are asked for the first time after the list was dropped, so reading them needs
    // both the list and its data to be still there.
    ASSERT_EQ(names(held_root->child_folders()), (std::vector<std::string>{"Arcade"}));
    EXPECT_EQ(full_names(held_root->child_games()), (std::vector<std::string>{"Snes9x"}));
    arcade = held_root->child_folders()[0];
    mame = held_root->child_folders()[0]->child_games().at(0);
    EXPECT_EQ(mame.lock()->get_id(), "emu|mame");
  }
  // With the root gone everything else must follow. The native platform is still held by the
  // fixture, so it must not be holding the list either.
  EXPECT_TRUE(mame.expired());
  EXPECT_TRUE(arcade.expired());
  EXPECT_TRUE(root.expired());
  EXPECT_TRUE(list.expired());
  EXPECT_TRUE(data.expired());
}

}  // namespace
