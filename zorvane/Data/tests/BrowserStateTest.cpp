/*
 * Checks that a browser state survives the trip through its YAML file and that the view it
 * remembers can be rebuilt from it. The fixture gives a test its own temporary folder with a data
 * store on top; a test then fills a GameBrowserState, saves it and compares the raw text, or
 * writes text by hand and loads it. Comparing text as well as values pins the file format, so a
 * renamed or reordered key fails here. The last tests use no store and look at GameBrowserViewData
 * alone: its names, its equality and the type it refuses.
 */
#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Data/AllGamesState.h"
#include "Data/GameBrowserState.h"
#include "Data/GameBrowserViewData.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "libquillory/DataInterface.h"
#include "pnd/testing/LogCapture.h"

namespace {

using Data::GameBrowserState;
using Data::GameBrowserViewData;
using Data::GameBrowserViewType;
using Data::Platforms::PlatformFolder;

class BrowserStateTest : public ::testing::Test {
 protected:
  // g_dir_make_tmp puts a unique suffix in place of the X's and returns a string the caller owns,
  // so it is copied into root_ before g_free. The store comes last because it is built on root_.
  void SetUp() override {
    gchar* made = g_dir_make_tmp("browser-state-XXXXXX", nullptr);
    root_ = made;
    g_free(made);
    store_ = std::make_shared<Quillory::DataInterface>(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Reads the file without the store, so a mistake made alike in saving and loading cannot hide.
  // The name must match the one in save() and load().
  std::string text() const { return Glib::file_get_contents(root_ + "/browser_state"); }
  void write(const std::string& text) const {
    Glib::file_set_contents(root_ + "/browser_state", text);
  }
  void save(GameBrowserState& state) {
    store_->save(state, std::string("browser_state"), std::string());
  }
  std::shared_ptr<GameBrowserState> load() {
    return store_->load<GameBrowserState>("browser_state", std::string());
  }
  // Only the id is set, since that is what the entries of platform-state are keyed by.
  static std::shared_ptr<Platform> platform(const std::string& id) {
    auto platform = std::make_shared<Platform>();
    platform->set_id(id);
    return platform;
  }

  std::string root_;
  std::shared_ptr<Quillory::DataInterface> store_;
};

// An index of -1 says that the current platform has no entry, unlike the 0 of an entry with
// default values. Choosing a current platform does not create an entry, so the index is still -1
// after the setter.
TEST_F(BrowserStateTest, NewStateHasNoEntryForTheCurrentPlatform) {
  GameBrowserState state;
  EXPECT_EQ(state.get_current_platform_item_index(), -1);
  EXPECT_EQ(state.get_current_platform_folder_id(), std::nullopt);
  EXPECT_EQ(state.get_current_platform_filter(), std::nullopt);
  state.set_current_platform(std::string("snes"));
  EXPECT_EQ(state.get_current_platform_item_index(), -1);
}

TEST_F(BrowserStateTest, ApplyingAPlatformStateReplacesTheWholeEntry) {
  GameBrowserState state;
  auto snes = platform("snes");
  state.apply_platform_state(*snes, std::string("Pandora/RPG"), 7, std::string("zel"));
  // The second call passes no folder and no filter. Merging would keep "Pandora/RPG" and "zel"
  // from the first call; replacing leaves index 3 alone, still in a single entry for snes.
  state.apply_platform_state(*snes, std::nullopt, 3, std::nullopt);
  state.set_current_platform(std::string("snes"));
  EXPECT_EQ(state.get_current_platform_item_index(), 3);
  EXPECT_EQ(state.get_current_platform_folder_id(), std::nullopt);
  EXPECT_EQ(state.get_current_platform_filter(), std::nullopt);
  EXPECT_EQ(state.get_platform_state()->size(), 1);
}

TEST_F(BrowserStateTest, AllGamesStateWithoutAViewRecordsTheAllGamesView) {
  GameBrowserState state;
  auto folder = PlatformFolder::create_root(std::string("Consoles"));
  GameBrowserViewData view(folder);
  state.apply_all_games_state(true, 4, std::string("ma"), &view);
  EXPECT_EQ(state.get_all_games()->get_view_platform_folder(), std::string("Consoles"));
  // A null view is recorded as ALL_GAMES, and the folder "Consoles" left by the first call must go
  // with it, or the record would name a folder that its view type does not use.
  state.apply_all_games_state(false, 2, std::nullopt, nullptr);
  const auto& all_games = *state.get_all_games();
  EXPECT_FALSE(all_games.get_active());
  EXPECT_EQ(all_games.get_item_index(), 2);
  EXPECT_EQ(all_games.get_filter(), std::nullopt);
  EXPECT_EQ(all_games.get_view_type(), GameBrowserViewType::ALL_GAMES);
  EXPECT_EQ(all_games.get_view_platform_folder(), std::nullopt);
}

// Unset texts are written as !!null and the empty map as {}, so no key is left out. An untouched
// all-games record has the view type browser; it becomes the all games view only through
// apply_all_games_state with a null view.
TEST_F(BrowserStateTest, DefaultStateIsWrittenWithEveryKeyInOrder) {
  GameBrowserState state;
  save(state);
  EXPECT_EQ(text(),
            "current-platform-folder: !!null\n"
            "platform-folder-item-index: 0\n"
            "current-platform: !!null\n"
            "platform-state: {}\n"
            "all-games:\n"
            "  active: false\n"
            "  item-index: 0\n"
            "  filter: !!null\n"
            "  view-type: browser\n"
            "  view-platform-folder: !!null\n\n");
}

TEST_F(BrowserStateTest, SavedStateReadsBackWithItsPlatformEntriesAndView) {
  auto consoles = PlatformFolder::create_root(std::string("Consoles"));
  auto nintendo = PlatformFolder::create(std::string("Nintendo"), consoles);
  // Hangs nintendo below consoles, so that the tree built from consoles further down can resolve
  // the path Consoles/Nintendo.
  consoles->get_folders()->add(nintendo);
  GameBrowserState state;
  state.set_current_platform_folder(nintendo->path());
  state.set_platform_folder_item_index(2);
  state.set_current_platform(std::string("snes"));
  state.apply_platform_state(*platform("snes"), std::string("RPG/Square"), 12, std::string("fin"));
  // The negative index must come back as -5: it is stored as given, not clamped to 0 or turned
  // into the -1 of a missing entry.
  state.apply_platform_state(*platform("native_platform"), std::string("Pandora/Game"), -5,
                             std::nullopt);
  GameBrowserViewData view(nintendo);
  state.apply_all_games_state(true, 9, std::string("z"), &view);
  save(state);
  // The platform entries stand in the order they were applied: snes comes before native_platform,
  // which sorting by id would reverse.
  EXPECT_EQ(text(),
            "current-platform-folder: Consoles/Nintendo\n"
            "platform-folder-item-index: 2\n"
            "current-platform: snes\n"
            "platform-state:\n"
            "  snes:\n"
            "    folder-id: RPG/Square\n"
            "    item-index: 12\n"
            "    filter: fin\n"
            "  native_platform:\n"
            "    folder-id: Pandora/Game\n"
            "    item-index: -5\n"
            "    filter: !!null\n"
            "all-games:\n"
            "  active: true\n"
            "  item-index: 9\n"
            "  filter: z\n"
            "  view-type: platform-folder\n"
            "  view-platform-folder: Consoles/Nintendo\n\n");

  auto loaded = load();
  EXPECT_EQ(loaded->get_current_platform_folder(), std::string("Consoles/Nintendo"));
  EXPECT_EQ(loaded->get_platform_folder_item_index(), 2);
  EXPECT_EQ(loaded->get_current_platform_folder_id(), std::string("RPG/Square"));
  EXPECT_EQ(loaded->get_current_platform_item_index(), 12);
  EXPECT_EQ(loaded->get_current_platform_filter(), std::string("fin"));
  // lookup() gives a pointer to the stored pointer, hence the double dereference; null means that
  // the key is absent.
  const auto* native = loaded->get_platform_state()->lookup("native_platform");
  ASSERT_NE(native, nullptr);
  EXPECT_EQ((*native)->get_item_index(), -5);
  EXPECT_EQ((*native)->get_filter(), std::nullopt);
  const auto& all_games = *loaded->get_all_games();
  EXPECT_TRUE(all_games.get_active());
  EXPECT_EQ(all_games.get_item_index(), 9);
  EXPECT_EQ(all_games.get_filter(), std::string("z"));

  // The file holds only the folder's path, so get_view needs a tree to find the folder in. This
  // tree holds the same consoles object, which is why the restored folder can be compared with
  // nintendo itself and not just by path.
  Data::Platforms::PlatformFolderData tree;
  tree.get_folders()->add(consoles);
  auto restored = all_games.get_view(tree);
  EXPECT_EQ(restored->get_view_type(), GameBrowserViewType::PLATFORM_FOLDER);
  EXPECT_EQ(restored->get_platform_folder(), nintendo);
  EXPECT_EQ(restored->get_name(), "Consoles/Nintendo");

  // A remembered folder that is no longer in the tree falls back to the browser view instead of
  // failing.
  Data::Platforms::PlatformFolderData empty_tree;
  EXPECT_EQ(all_games.get_view(empty_tree)->get_view_type(), GameBrowserViewType::BROWSER);
}

TEST_F(BrowserStateTest, AFolderNameThatIsNotUtf8IsSavedAndReadBackWithItsBytes) {
  // In UTF-8 the byte e9 opens a three-byte sequence, but here a plain "t" and a "/" follow it, so
  // the text is invalid and cannot be written as an ordinary YAML string. It is stored as base64
  // under !!binary, and loading must give back the same bytes.
  const std::string folder_id = "Jeux \xe9t\xe9/Plate-forme";
  GameBrowserState state;
  state.set_current_platform(std::string("snes"));
  state.apply_platform_state(*platform("snes"), folder_id, 4, std::nullopt);
  save(state);
  EXPECT_NE(text().find("\n    folder-id: !!binary SmV1eCDpdOkvUGxhdGUtZm9ybWU=\n"),
            std::string::npos)
      << text();

  auto loaded = load();
  EXPECT_EQ(loaded->get_current_platform_folder_id(), folder_id);
  EXPECT_EQ(loaded->get_current_platform_item_index(), 4);
}

// A null in the file must not become a null pointer in the state, because callers use the
// containers without checking.
TEST_F(BrowserStateTest, NullContainersInTheFileLeaveEmptyContainersAndDefaultRecords) {
  write("current-platform: snes\nplatform-state: !!null\nall-games: !!null\n");
  auto loaded = load();
  ASSERT_NE(loaded->get_platform_state(), nullptr);
  EXPECT_EQ(loaded->get_platform_state()->size(), 0);
  ASSERT_NE(loaded->get_all_games(), nullptr);
  Data::Platforms::PlatformFolderData tree;
  EXPECT_EQ(loaded->get_all_games()->get_view(tree)->get_view_type(), GameBrowserViewType::BROWSER);

  write("current-platform: snes\nplatform-state:\n  snes: !!null\n");
  loaded = load();
  const auto* entry = loaded->get_platform_state()->lookup("snes");
  // The first check is for the key and the second for its record. A null value keeps the key and
  // gets a default record, so the index read below is 0 and not the -1 of a missing entry.
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(*entry, nullptr);
  EXPECT_EQ(loaded->get_current_platform_item_index(), 0);
}

// Platform ids name the platform's files and its game list cache folder.
TEST_F(BrowserStateTest, PlatformIdsThatAreNoSinglePathElementAreDroppedWithAWarning) {
  // The run of ".." climbs to the root folder, where further steps stay put, and the rest leads
  // down into the test's own folder. substr(1) drops the leading slash of root_, as the text
  // before it already ends in one.
  const std::string planted = "./../../../../../../../../../../" + root_.substr(1) + "/secret.txt";
  // The planted id stands in two places, as the current platform and as a key of the map. With the
  // key ".." that makes three ids to drop and three warnings, while nes must be read in full.
  write("current-platform: " + planted + "\nplatform-folder-item-index: 3\nplatform-state:\n  " +
        planted +
        ":\n    item-index: 4\n  ..: !!null\n  nes:\n    folder-id: Homebrew\n"
        "    item-index: 2\n");
  // Has to exist before load(), which is where the warnings are logged.
  LibPnd::LogCapture log;
  auto loaded = load();
  EXPECT_EQ(loaded->get_current_platform(), std::nullopt);
  EXPECT_EQ(loaded->get_platform_state()->keys(), std::vector<std::string>{"nes"});
  const auto* entry = loaded->get_platform_state()->lookup("nes");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ((*entry)->get_folder_id(), "Homebrew");
  EXPECT_EQ((*entry)->get_item_index(), 2);
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  // An ASSERT, so that the test stops here rather than index an empty vector below.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "GameBrowserState:115: skipping the platform '" + planted +
                             "' in 'browser_state': an id must be a single path element");
  // What is stored again holds none of them.
  save(*loaded);
  EXPECT_EQ(text().find("secret.txt"), std::string::npos) << text();
}

TEST(GameBrowserViewDataTest, PlainViewsAreNamedAfterTheirType) {
  const struct {
    GameBrowserViewType type;
    const char* name;
  } cases[] = {
      {GameBrowserViewType::BROWSER, "Browser"},
      {GameBrowserViewType::FAVORITES, "Favorites"},
      {GameBrowserViewType::ALL_GAMES, "All Games"},
  };
  for (const auto& c : cases) {
    GameBrowserViewData view(c.type);
    EXPECT_EQ(view.get_name(), c.name);
    EXPECT_EQ(view.get_platform_folder(), nullptr);
  }
}

// Two separately created roots named Consoles are equal because their paths are, not because they
// are one object. Views of different types are compared in both directions, and a null view equals
// nothing.
TEST(GameBrowserViewDataTest, EqualityFollowsTypeAndFolderPath) {
  auto consoles = PlatformFolder::create_root(std::string("Consoles"));
  auto same_path = PlatformFolder::create_root(std::string("Consoles"));
  auto other = PlatformFolder::create_root(std::string("Handhelds"));
  GameBrowserViewData folder_view(consoles);
  GameBrowserViewData same_path_view(same_path);
  GameBrowserViewData other_view(other);
  GameBrowserViewData favorites(GameBrowserViewType::FAVORITES);
  GameBrowserViewData more_favorites(GameBrowserViewType::FAVORITES);
  EXPECT_TRUE(folder_view.equals(&same_path_view));
  EXPECT_FALSE(folder_view.equals(&other_view));
  EXPECT_FALSE(folder_view.equals(&favorites));
  EXPECT_FALSE(favorites.equals(&folder_view));
  EXPECT_TRUE(favorites.equals(&more_favorites));
  EXPECT_FALSE(favorites.equals(nullptr));
}

// PLATFORM_FOLDER needs a folder and so must go through the constructor that takes one.
// EXPECT_DEATH runs the statement in a child process and matches its error output, so the abort
// does not end the test run. GoogleTest runs suites whose names end in DeathTest first.
TEST(GameBrowserViewDataDeathTest, APlainPlatformFolderViewStopsTheProgram) {
  EXPECT_DEATH(GameBrowserViewData view(GameBrowserViewType::PLATFORM_FOLDER),
               "GameBrowserViewData:26: Unsupported GameBrowserViewType");
}

}  // namespace
