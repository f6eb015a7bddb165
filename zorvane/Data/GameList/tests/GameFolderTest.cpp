/*
 * Checks how a platform's folder tree is scanned from a ROM folder, written to cache text below
 * the configuration folder and read back from it, and how the tree hands out games and records
 * favourites. Most tests follow one path: files are laid out in a temporary folder, a platform is
 * made over them, and the first request for children either reads the cache or scans and writes
 * it. Making a second platform over the same folder stands for a new start, since the two share
 * nothing but what is on disk. Folder trees that no disk could hold come from a scripted list that
 * replaces the scan.
 */
#include "Data/GameList/GameFolder.h"

#include "Data/Favorites.h"
#include "Data/GameList/GameFolderCache.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/GameRecords.h"
#include "Data/GameList/RomList.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/GameListTempDir.h"

#include <giomm/init.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Data::GameList::GameFolder;
using Data::GameList::GameFolderCache;
using Data::GameList::GameItem;
using Data::GameList::GameListProvider;
using Data::GameList::GameRecords;
using Data::GameList::IGameListNode;

namespace {

// Turns a view into a string of its own, so that it compares with the optional strings a GameItem
// returns. No value stays no value, which keeps it apart from a text that is present but empty.
std::optional<std::string> text_of(const std::optional<std::string_view>& text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::vector<std::string> names_of(const std::vector<std::shared_ptr<IGameListNode>>& nodes) {
  std::vector<std::string> names;
  for (const auto& node : nodes) names.push_back(node->get_name());
  return names;
}

// A template, because the folder and game lists hold different pointer types and a vector of one
// shared pointer type does not convert to a vector of another, even when the classes are related.
template <class Nodes>
std::vector<std::string> ids_of(const Nodes& nodes) {
  std::vector<std::string> ids;
  for (const auto& node : nodes) ids.push_back(node->get_id());
  return ids;
}

// A configuration folder of its own for each test, with a ROM folder "roms" in it.
class GameFolderTest : public ::testing::Test {
 protected:
  // The temporary folder has to be handed over before a platform is made: the tests look for the
  // cache and the favourites below it.
  void SetUp() override {
    Gio::init();
    Data::Provider::shutdown(dir.path());
  }
  void TearDown() override { Data::Provider::shutdown(); }

  // Each call makes an independent platform whose tree is not loaded yet, so a second call in a
  // test sees just what the first left on disk. The id matters to the expectations, because it is
  // the folder name in "GameListCache/gameboy".
  std::shared_ptr<Platform> make_platform(const std::string& extensions = "gb") {
    auto platform = Platform::create();
    platform->set_name(std::string("Game Boy"));
    platform->set_id("gameboy");
    platform->set_rom_folder_root(dir / "roms");
    platform->set_rom_file_extensions(extensions);
    return platform;
  }

  // Without an argument this is the root folder's cache, "GameListCache/gameboy/children"; with
  // "a/deeper" it is "GameListCache/gameboy/a/deeper/children". The slash is added only for a
  // non-empty folder.
  std::string cache_text(const std::string& folder = "") const {
    return dir.read_file("GameListCache/gameboy/" + (folder.empty() ? "" : folder + "/") +
                         "children");
  }

  // GoogleTest makes a new fixture object for each test, so files written by one test are not
  // there for the next.
  GameListTempDir dir;
};

TEST_F(GameFolderTest, ScanWritesTheCacheTextAndAFreshTreeReadsItWithoutTheRomFolder) {
  dir.write_file("roms/Zelda_(U).gb");
  dir.write_file("roms/Tetris (USA).gb");
  dir.write_file("roms/readme.txt");
  dir.make_folder("roms/my_games");
  {
    // The first platform and its tree end with this block, so nothing in memory can help the
    // second one below.
    auto platform = make_platform();
    auto root = platform->get_root_folder();
    // Folders come before games. The shown names lose the extension and the bracketed part, and
    // underscores become spaces: "Zelda_(U).gb" gives "Zelda" and "my_games" gives "my games".
    // "readme.txt" is left out because "gb" is the only extension set.
    EXPECT_EQ(names_of(root->children()),
              (std::vector<std::string>{"my games", "Tetris", "Zelda"}));
  }
  // A subfolder is stored by its id alone, on-disk underscore included, while a game has its file
  // name as id and its shown name beside it. The exact text is compared, so a change of layout
  // fails here even if reading were changed to match.
  EXPECT_EQ(cache_text(),
            "subfolders:\n"
            "- my_games\n"
            "games:\n"
            "- id: Tetris (USA).gb\n"
            "  name: Tetris\n"
            "- id: Zelda_(U).gb\n"
            "  name: Zelda\n"
            "\n");

  // With the ROM folder gone a scan could find nothing, so whatever the second tree lists must
  // come from the cache.
  std::filesystem::remove_all(dir / "roms");
  auto platform = make_platform();
  auto root = platform->get_root_folder();
  EXPECT_EQ(names_of(root->children()), (std::vector<std::string>{"my games", "Tetris", "Zelda"}));
  ASSERT_EQ(root->child_folders().size(), 1u);
  ASSERT_EQ(root->child_games().size(), 2u);
  const auto& folder = root->child_folders().front();
  EXPECT_EQ(folder->get_id(), "my_games");
  EXPECT_EQ(folder->unique_name(), "my_games");
  const auto& game = root->child_games().back();
  EXPECT_EQ(game->get_parent(), root);
  EXPECT_EQ(game->get_provider(), platform->get_provider());
  // The id is the bare file name, while the unique id is the full path below the ROM folder. It is
  // put together without the file having to exist.
  EXPECT_EQ(game->unique_id(), dir / "roms/Zelda_(U).gb");
}

TEST_F(GameFolderTest, AnEmptyFolderCachesTwoEmptySequencesAndReadsBackLoaded) {
  dir.make_folder("roms");
  // Asking for the count is enough to load the folder, and loading an uncached folder scans it and
  // writes the cache.
  make_platform()->get_root_folder()->child_count();
  EXPECT_EQ(cache_text(), "subfolders: []\ngames: []\n\n");

  auto root = make_platform()->get_root_folder();
  EXPECT_EQ(root->child_count(), 0u);
  // No children and not yet loaded look the same by count, so the loaded state is checked on its
  // own.
  EXPECT_TRUE(root->is_loaded());
}

TEST_F(GameFolderTest, ACachedGameWithoutIdOrFullNameUsesItsName) {
  // The first entry has just a name, which then serves as id and full name too. The second has all
  // three, and none of them may be replaced by another.
  dir.write_file(
      "GameListCache/gameboy/children",
      "subfolders: []\ngames:\n- name: Pong\n- id: b.gb\n  name: B\n  full-name: B (J)\n\n");
  auto games = make_platform()->get_root_folder()->child_games();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0]->get_id(), "Pong");
  EXPECT_EQ(games[0]->get_full_name(), "Pong");
  EXPECT_EQ(games[1]->get_id(), "b.gb");
  EXPECT_EQ(games[1]->get_full_name(), "B (J)");
}

// The cache's ids are joined below the ROM folder (to scan and to launch) and name game settings
// files: an entry whose id is no single path element is skipped with a warning, the rest is read.
TEST_F(GameFolderTest, CachedIdsThatAreNoSinglePathElementAreSkippedWithAWarning) {
  // The path climbs ten levels and then names the temporary folder from the file system root, as
  // ".." at the root stays there. substr(1) drops the leading slash so that the joined text stays
  // relative.
  const std::string planted =
      "./../../../../../../../../../../" + dir.path().substr(1) + "/outside/secret.txt";
  dir.write_file("outside/secret.txt", "secret");
  // A real game file outside the ROM folder: if the entry "../outside" were followed, "Planted.gb"
  // would turn up in all_games() below.
  dir.write_file("outside/Planted.gb");
  // "good" has no cache of its own, so its game can be found only by a scan. This shows that a
  // valid entry beside skipped ones is still followed.
  dir.write_file("roms/good/Inside.gb");
  // The folders cover a path with a slash, "..", and an empty id. Among the games "../Up" has no
  // id, so its name stands in for one and has to pass the same check.
  dir.write_file("GameListCache/gameboy/children",
                 "subfolders:\n- good\n- ../outside\n- ..\n- ''\n"
                 "games:\n- id: " +
                     planted +
                     "\n  name: AAA Evil\n- name: ../Up\n"
                     "- id: a/b.gb\n  name: Slash\n- id: Tetris.gb\n  name: Tetris\n\n");
  // The capture has to exist before the tree is read, or the warnings would be missed.
  LibPnd::LogCapture log;
  auto platform = make_platform();
  auto root = platform->get_root_folder();
  EXPECT_EQ(ids_of(root->child_folders()), std::vector<std::string>{"good"});
  EXPECT_EQ(ids_of(root->child_games()), std::vector<std::string>{"Tetris.gb"});
  EXPECT_EQ(ids_of(root->all_games()), (std::vector<std::string>{"Inside.gb", "Tetris.gb"}));
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  // Six warnings for the six skipped entries, in the order of the file, folders before games. The
  // comparison is exact, so a further warning or a repeated one fails as well.
  const std::vector<std::string> expected = {
      "GameFolder:162: skipping the folder '../outside' in 'GameListCache/gameboy/children': an "
      "id must be a single path element",
      "GameFolder:162: skipping the folder '..' in 'GameListCache/gameboy/children': an id must "
      "be a single path element",
      "GameFolder:162: skipping the folder '' in 'GameListCache/gameboy/children': an id must be "
      "a single path element",
      "GameFolder:162: skipping the game '" + planted +
          "' in 'GameListCache/gameboy/children': an id must be a single path element",
      "GameFolder:162: skipping the game '../Up' in 'GameListCache/gameboy/children': an id "
      "must be a single path element",
      "GameFolder:162: skipping the game 'a/b.gb' in 'GameListCache/gameboy/children': an id "
      "must be a single path element"};
  EXPECT_EQ(warnings, expected);
  EXPECT_EQ(dir.read_file("outside/secret.txt"), "secret");
}

TEST_F(GameFolderTest, AFolderThatCannotBeListedWritesNoCacheSoTheNextStartScansAgain) {
  // There is no ROM folder yet. The count is 0, as for an empty folder, but an empty folder is
  // cached and this one must not be.
  EXPECT_EQ(make_platform()->get_root_folder()->child_count(), 0u);
  EXPECT_FALSE(dir.exists("GameListCache/gameboy/children"));

  // Had the failed listing been cached as empty, the new platform would read that and "Tetris.gb"
  // would stay hidden until a rescan.
  dir.write_file("roms/Tetris.gb");
  EXPECT_EQ(ids_of(make_platform()->get_root_folder()->child_games()),
            (std::vector<std::string>{"Tetris.gb"}));
}

TEST_F(GameFolderTest, AllGamesScansUncachedSubfoldersAndListsTheirGamesFirst) {
  dir.write_file("roms/Top.gb");
  dir.write_file("roms/a/A1.gb");
  dir.write_file("roms/a/deeper/A2.gb");
  dir.write_file("roms/b/B1.gb");
  auto platform = make_platform();
  auto games = platform->get_root_folder()->all_games();
  // Depth first, with a folder's own games after those of its subfolders: "deeper" gives A2, then
  // "a" gives A1, then "b" gives B1, and the root's Top comes last.
  EXPECT_EQ(ids_of(games), (std::vector<std::string>{"A2.gb", "A1.gb", "B1.gb", "Top.gb"}));
  // all_games() loads the folders it passes through, so even the nested one has its cache written.
  EXPECT_NE(cache_text("a/deeper"), "<missing>");
  // Subfolders come level by level, unlike the games: "deeper" follows "b" although it lies in
  // "a".
  EXPECT_EQ(ids_of(platform->get_root_folder()->all_subfolders()),
            (std::vector<std::string>{"a", "b", "deeper"}));
}

TEST_F(GameFolderTest, RescanReplacesThePlatformsCacheAndVisitsEveryFolder) {
  dir.write_file("roms/a/A1.gb");
  // A cache entry for a folder that does not exist among the ROMs. Writing new entries over old
  // ones would leave it in place, so its absence later shows that the platform's old cache was
  // removed.
  dir.write_file("GameListCache/gameboy/stale/children", "subfolders: []\ngames: []\n\n");
  auto platform = make_platform();
  std::vector<std::string> visited;
  std::vector<std::string> scanned;
  int rescanned = 0;
  platform->signal_folder_scanned().connect(
      [&](GameFolder& folder) { scanned.push_back(folder.unique_name()); });
  platform->signal_rescanned().connect([&] { ++rescanned; });
  // The callback and the scanned signal both see the folders from the root down; the root's unique
  // name is the empty string. The rescanned signal comes once for the whole run, not once for each
  // folder.
  platform->rescan([&](GameFolder& folder) { visited.push_back(folder.unique_name()); });

  EXPECT_EQ(visited, (std::vector<std::string>{"", "a"}));
  EXPECT_EQ(scanned, visited);
  EXPECT_EQ(rescanned, 1);
  EXPECT_FALSE(dir.exists("GameListCache/gameboy/stale"));
  EXPECT_EQ(cache_text("a"), "subfolders: []\ngames:\n- id: A1.gb\n  name: A1\n\n");

  // Holding the old root keeps its address in use, so the new root cannot be placed there and
  // compare equal by chance.
  auto old_root = platform->get_root_folder();
  dir.write_file("roms/a/A2.gb");
  platform->rescan();
  EXPECT_NE(platform->get_root_folder(), old_root);
  // Between rescans the same root object is returned, not one made for each call.
  EXPECT_EQ(platform->get_root_folder(), platform->get_root_folder());
  EXPECT_EQ(ids_of(platform->get_root_folder()->all_games()),
            (std::vector<std::string>{"A1.gb", "A2.gb"}));
}

TEST_F(GameFolderTest, ThePlatformKeepsItsTreeUntilARescanOrItsEndAndNoLonger) {
  dir.write_file("roms/sub/Game.gb");
  // Weak pointers watch the objects without keeping them, so expired() tells whether anything else
  // still does.
  std::weak_ptr<GameListProvider> provider;
  std::weak_ptr<GameFolder> first_root;
  std::weak_ptr<GameFolder> sub;
  {
    auto platform = make_platform();
    provider = platform->get_provider();
    first_root = platform->get_root_folder();
    // The lists and pointers made on the way are gone at the end of the statement; if the folder
    // is still alive after it, the platform's tree is what holds it.
    sub = platform->get_root_folder()->child_folders().at(0);
    ASSERT_FALSE(sub.expired());
    EXPECT_EQ(platform->get_root_folder(), first_root.lock());
    // Nobody outside holds the old tree, so replacing the root must free it down to the subfolder.
    // A leftover would mean that nodes keep one another alive.
    platform->rescan();
    EXPECT_TRUE(first_root.expired());
    EXPECT_TRUE(sub.expired());
    sub = platform->get_root_folder()->child_folders().at(0);
    EXPECT_EQ(sub.lock()->child_games().size(), 1u);
  }
  // The platform has gone out of scope, and its provider and the tree made after the rescan have
  // to go with it.
  EXPECT_TRUE(sub.expired());
  EXPECT_TRUE(provider.expired());
}

TEST_F(GameFolderTest, ALinkToAnAncestorDoesNotMakeTheRecursiveScanRunAway) {
  dir.write_file("roms/sub/Game.gb");
  // "sub/up" leads back to the ROM folder, so following it blindly would go through sub/up/sub/up
  // without end. The second link gives "sub" another name beside it, which is a duplicate and not
  // a loop.
  ASSERT_EQ(symlink((dir / "roms").c_str(), (dir / "roms/sub/up").c_str()), 0);
  ASSERT_EQ(symlink((dir / "roms/sub").c_str(), (dir / "roms/again").c_str()), 0);
  auto platform = make_platform();
  platform->rescan();
  // "again" is a second way into sub, which the scan lists under its own name only.
  EXPECT_EQ(ids_of(platform->get_root_folder()->all_subfolders()),
            (std::vector<std::string>{"sub"}));
  // "Game.gb" can be reached by several paths through the links but is listed once.
  EXPECT_EQ(ids_of(platform->get_root_folder()->all_games()),
            (std::vector<std::string>{"Game.gb"}));
}

TEST_F(GameFolderTest, NamesThatAreNotUtf8AreCachedAndReadBackWithTheirBytes) {
  // The byte E9 on its own is not valid UTF-8, though a file name on Linux may hold it.
  const std::string game = "Caf\xe9.gb";
  const std::string folder = "Jeux \xe9t\xe9";
  dir.write_file("roms/" + game);
  dir.write_file("roms/" + folder + "/Pong.gb");
  // GLib takes a plain function pointer here, so the lambda cannot capture, and a static counter
  // is what it can reach. It is set to 0 again because a static keeps its value if the test is
  // repeated in one process.
  static int criticals = 0;
  criticals = 0;
  const GLogFunc previous = g_log_set_default_handler(
      [](const gchar*, GLogLevelFlags level, const gchar*, gpointer) {
        if (level & G_LOG_LEVEL_CRITICAL) ++criticals;
      },
      nullptr);
  // Scans the subfolder as well, so that it gets the cache it is read from after the ROM folder is
  // removed.
  make_platform()->get_root_folder()->rescan_children(true);
  // The handler is global to the process, so it is put back as soon as the scan is done.
  g_log_set_default_handler(previous, nullptr);
  EXPECT_EQ(criticals, 0);
  // The ids must lead back to the files, so they are stored as base64 under !!binary, which keeps
  // each byte. The name is just for showing and is stored as text, with U+FFFD in place of the bad
  // byte.
  EXPECT_EQ(cache_text(),
            "subfolders:\n"
            "- !!binary SmV1eCDpdOk=\n"
            "games:\n"
            "- id: !!binary Q2Fm6S5nYg==\n"
            "  name: ! \"Caf\\uFFFD\"\n"
            "\n");

  std::filesystem::remove_all(dir / "roms");
  auto platform = make_platform();
  auto root = platform->get_root_folder();
  ASSERT_EQ(root->child_games().size(), 1u);
  const auto& cached = root->child_games()[0];
  // The id equals the original bytes, so the path made from it still fits the file, even though
  // the shown name no longer does.
  EXPECT_EQ(cached->get_id(), game);
  EXPECT_EQ(cached->unique_id(), dir / ("roms/" + game));
  // Shown with the replacement character, as when the folder is listed.
  EXPECT_TRUE(g_utf8_validate(cached->get_name().c_str(), -1, nullptr));
  ASSERT_EQ(root->child_folders().size(), 1u);
  const auto& subfolder = root->child_folders()[0];
  EXPECT_EQ(subfolder->get_id(), folder);
  // From its own cache: the ROM folder is gone.
  EXPECT_EQ(ids_of(subfolder->child_games()), (std::vector<std::string>{"Pong.gb"}));
}

TEST_F(GameFolderTest, ACacheThatCannotBeWrittenLeavesNoOlderEntryBehind) {
  // An empty folder in the cache file's place: the write fails, the entry can still go.
  dir.make_folder("GameListCache/gameboy/children");
  // The scan itself succeeds; just the writing of its result cannot.
  dir.write_file("roms/Tetris.gb");
  auto platform = make_platform();
  // The children come from memory after this, so a failed write costs the cache but not the list.
  platform->get_root_folder()->rescan_children(false);
  EXPECT_EQ(ids_of(platform->get_root_folder()->child_games()),
            (std::vector<std::string>{"Tetris.gb"}));
  // With no entry left, a later start has to scan. An old entry left here would be read in place
  // of the newer result.
  EXPECT_FALSE(dir.exists("GameListCache/gameboy/children"));
}

TEST_F(GameFolderTest, FoldersWhoseShownNamesCollideAreNotCached) {
  // Both folders are shown as "a b", since an underscore is shown as a space. The path checked at
  // the end is the one that both would have shared, where one folder could be given the other's
  // games.
  dir.write_file("roms/a_b/One.gb");
  dir.write_file("roms/a b/Two.gb");
  auto platform = make_platform();
  platform->rescan();
  for (const auto& folder : platform->get_root_folder()->child_folders())
    EXPECT_FALSE(folder->get_cache_folder().has_value()) << folder->get_id();
  EXPECT_FALSE(dir.exists("GameListCache/gameboy/a b/children"));
}

TEST_F(GameFolderTest, SettingAGameThatIsNoFavouriteToFalseWritesNothing) {
  dir.write_file("roms/Tetris.gb");
  auto games = make_platform()->get_root_folder()->child_games();
  ASSERT_EQ(games.size(), 1u);
  auto game = games.front();
  int notified = 0;
  // Counts notifications, as a view that redraws on each of them would.
  game->signal_notify().connect([&](const Quillory::Property&) { ++notified; });
  // The value does not change, so neither the file nor a listener may notice. The favourites file
  // has not been created before, so its mere existence would show a write.
  game->set_is_favorite(false);
  EXPECT_FALSE(dir.exists("favorites"));
  EXPECT_EQ(notified, 0);

  game->set_is_favorite(true);
  EXPECT_TRUE(game->get_is_favorite());
  // The file holds the game's id, with its extension, and not the shown name "Tetris".
  EXPECT_EQ(dir.read_file("favorites"), "- Tetris.gb\n\n");
  EXPECT_EQ(notified, 1);
}

// The favourites cannot be written: the game shows what the file holds, either way round.
TEST_F(GameFolderTest, AFavouriteChangeTheFileDoesNotTakeIsUndone) {
  dir.write_file("roms/Tetris.gb");
  dir.write_file("roms/Zelda.gb");
  auto games = make_platform()->get_root_folder()->child_games();
  auto tetris = games.front();
  auto zelda = games.back();
  // Done while the file can still be written, so that there is one favourite to remove and one
  // game to add.
  zelda->set_is_favorite(true);
  ASSERT_EQ(dir.read_file("favorites"), "- Zelda.gb\n\n");
  // A folder where the file belongs: the store cannot write over it.
  ASSERT_EQ(g_remove((dir / "favorites").c_str()), 0);
  // A file inside makes the folder non-empty, so it can be neither removed as an empty folder nor
  // replaced by a rename.
  dir.write_file("favorites/keep");
  // "set" is what is asked for and "shown" is what must be read afterwards: Tetris stays no
  // favourite, Zelda stays one.
  const struct {
    std::shared_ptr<GameItem> game;
    bool set;
    bool shown;
  } cases[] = {{tetris, true, false}, {zelda, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game->get_name());
    int notified = 0;
    // The handler refers to a counter that lives for one round of the loop, so it is disconnected
    // before the round ends.
    auto connection =
        c.game->signal_notify().connect([&](const Quillory::Property&) { ++notified; });
    c.game->set_is_favorite(c.set);
    EXPECT_EQ(c.game->get_is_favorite(), c.shown);
    EXPECT_EQ(notified, 1) << "the row is drawn again";
    connection.disconnect();
  }
}

// Names and full names inside the id share its bytes, others are held apart: either way a game
// reads back exactly as the object made of the same texts, its fall-backs to the name included.
TEST_F(GameFolderTest, EachRecordedGameReadsBackAsTheObjectOfItsTexts) {
  // A missing id or full name and an empty one are different cases, hence the optionals.
  struct Case {
    std::string name;
    std::optional<std::string> id;
    std::optional<std::string> full_name;
  };
  // The first three have a full name that is absent or found in the id, the third with a name that
  // is not, since "Super Mario" has a space where the id has an underscore. In the fourth the name
  // lies in the middle of the id and the full name is not in it. The last differs from its id in
  // case alone, so it must not be taken as a part of it.
  const Case cases[] = {
      {"Tetris", std::string("Tetris (World).gb"), std::nullopt},
      {"Tetris", std::string("Tetris (World).gb"), std::string("Tetris (World)")},
      {"Super Mario", std::string("01 - Super_Mario_(U).gb"), std::string("01 - Super_Mario_(U)")},
      {"World", std::string("Tetris (World).gb"), std::string("Tetris (Other)")},
      {"Tetris", std::nullopt, std::nullopt},
      {"Tetris", std::nullopt, std::string("Tetris (F)")},
      {"", std::string(""), std::string("")},
      {"", std::string("x.gb"), std::nullopt},
      {"Caf\xe9", std::string("Caf\xe9.gb"), std::nullopt},
      {"tetris", std::string("Tetris.gb"), std::nullopt},
  };
  auto platform = make_platform();
  auto root = platform->get_root_folder();
  GameRecords games;
  for (const auto& c : cases) {
    // Both arms of the conditional need one type, so the view is wrapped in an optional
    // explicitly. The views point into the table, which outlives the records.
    games.add(c.name, c.id ? std::optional<std::string_view>(*c.id) : std::nullopt,
              c.full_name ? std::optional<std::string_view>(*c.full_name) : std::nullopt);
  }
  // Called before the reads, so the texts must survive the storage being trimmed.
  games.shrink_to_fit();
  ASSERT_EQ(games.size(), std::size(cases));
  for (std::size_t i = 0; i < games.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name + " / " + c.id.value_or("-") + " / " + c.full_name.value_or("-"));
    // The reference: an ordinary object made from the same texts. The records must agree with it
    // whatever way they store them.
    const auto object = GameItem::create(c.name, platform->get_provider(), root, c.id, c.full_name);
    EXPECT_EQ(games.get_name(i), object->get_name());
    EXPECT_EQ(games.get_id(i), object->get_id());
    EXPECT_EQ(games.get_full_name(i), object->get_full_name());
    // The plain getter falls back to the name, and this one does not, so it shows whether a
    // missing id has stayed missing.
    EXPECT_EQ(text_of(games.get_own_id(i)), object->get_own_id());
    EXPECT_EQ(text_of(games.get_own_full_name(i)), object->get_own_full_name());

    // An object made from a record must carry over what is missing too, not the fall-back text in
    // its place.
    const auto made = games.make_game(i, platform->get_provider(), root);
    EXPECT_EQ(made->get_name(), object->get_name());
    EXPECT_EQ(made->get_own_id(), object->get_own_id());
    EXPECT_EQ(made->get_own_full_name(), object->get_own_full_name());
    EXPECT_EQ(made->get_parent(), root);
    EXPECT_EQ(made->get_provider(), platform->get_provider());
  }
}

TEST_F(GameFolderTest, KeepingSomeRecordedGamesKeepsTheirOrder) {
  GameRecords games;
  for (const char* id : {"a.gb", "b.gb", "c.gb", "d.gb"})
    games.add(std::string_view(id, 1), std::string_view(id), std::nullopt);
  // The predicate is given indices from before the removal. If they moved up as "b.gb" was
  // dropped, "d.gb" would be asked about as 2 and be kept, leaving three games and not two.
  games.keep_if([](std::size_t i) { return i != 1 && i != 3; });
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games.get_id(0), "a.gb");
  EXPECT_EQ(games.get_id(1), "c.gb");
  // Name and id have to move together when the records close up.
  EXPECT_EQ(games.get_name(1), "c");
  games.keep_if([](std::size_t) { return false; });
  EXPECT_TRUE(games.empty());
}

// The folder keeps its games without objects; each object is made when asked for and stays the
// one handed out while anyone holds it, whichever way it is asked for.
TEST_F(GameFolderTest, AGameIsOneObjectWhileAnyoneHoldsIt) {
  for (const char* file : {"roms/a.gb", "roms/b.gb", "roms/c.gb"}) dir.write_file(file);
  auto root = make_platform()->get_root_folder();
  EXPECT_EQ(root->get_game_records()->size(), 3u);
  // Three games have the indices 0 to 2, so 3 is the first one past the end and gives a null
  // pointer.
  EXPECT_EQ(root->get_game(3), nullptr);
  // The returned pointer is a temporary and the sole owner, so the object is gone by the next
  // line.
  std::weak_ptr<GameItem> dropped = root->get_game(0);
  EXPECT_TRUE(dropped.expired()) << "the folder does not keep what nobody holds";
  auto b = root->get_game(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(root->get_game(1), b);
  EXPECT_EQ(b->get_id(), "b.gb");
  EXPECT_EQ(b->get_parent(), root);
  // The list is made while b is held, so it must contain that very object between two others made
  // for the occasion.
  const auto games = root->child_games();
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[1], b);
  EXPECT_EQ(ids_of(games), (std::vector<std::string>{"a.gb", "b.gb", "c.gb"}));
  EXPECT_EQ(root->get_game(0), games[0]);
  // Vectors of shared pointers compare by address, so this asks for the same objects and not just
  // equal ids.
  EXPECT_EQ(root->all_games(), games);

  // A scan lists new objects; the old ones keep what they were.
  dir.write_file("roms/aa.gb");
  // "aa.gb" sorts second, which moves "b.gb" from index 1 to 2. Index 2 must give a new object
  // even though b is still held and has the same id.
  root->rescan_children(false);
  EXPECT_EQ(ids_of(root->child_games()),
            (std::vector<std::string>{"a.gb", "aa.gb", "b.gb", "c.gb"}));
  EXPECT_NE(root->get_game(2), b);
  EXPECT_EQ(root->get_game(2)->get_id(), "b.gb");
  EXPECT_EQ(b->get_id(), "b.gb");
  EXPECT_EQ(b->get_parent(), root);
}

TEST_F(GameFolderTest, AllGameFoldersAreTheFoldersOfAllGamesInItsOrder) {
  // Folder "C" holds no file with the right extension. It is still among the folders but adds
  // nothing to the games.
  for (const char* file :
       {"roms/z.gb", "roms/A/a.gb", "roms/A/Deep/d.gb", "roms/B/b.gb", "roms/C/x.txt"})
    dir.write_file(file);
  auto root = make_platform()->get_root_folder();
  std::vector<std::string> games;
  std::vector<std::string> folders;
  for (const auto& folder : root->all_game_folders()) {
    folders.push_back(folder->get_name());
    for (const auto& game : folder->child_games()) games.push_back(game->get_id());
  }
  // Each folder follows its own subfolders, so "Deep" is before "A", and the root, shown under the
  // platform's name, is last.
  EXPECT_EQ(folders, (std::vector<std::string>{"Deep", "A", "B", "C", "Game Boy"}));
  // Going through the folders one by one has to give the same sequence as all_games(), so either
  // can be used in place of the other.
  EXPECT_EQ(games, ids_of(root->all_games()));
  EXPECT_EQ(games, (std::vector<std::string>{"d.gb", "a.gb", "b.gb", "z.gb"}));
}

// A tree given as a table: folder unique name -> child folder names; the unique name of a
// folder is its own name, so names can repeat at several places.
class ScriptedList : public GameListProvider {
 public:
  ScriptedList(const std::shared_ptr<Platform>& platform,
               std::map<std::string, std::vector<std::string>> tree)
      : GameListProvider(platform), tree_(std::move(tree)) {}

  std::shared_ptr<SpawningResult> run_game(GameItem&) override { return nullptr; }
  // Adds the parent's name, so two folders named "X" are told apart as "X@A" and "X@root"; the
  // root has no parent and keeps its plain name.
  std::string get_unique_name(const IGameListNode& node) const override {
    return node.get_parent() ? node.get_name() + "@" + node.get_parent()->get_name()
                             : node.get_name();
  }
  std::string get_unique_id(const IGameListNode& node) const override { return node.get_name(); }
  // Looks the children up by name alone, so a name has the same children wherever it stands, and a
  // name placed below itself would describe an endless tree. A name that is not in the table gets
  // an empty entry and becomes a leaf. No games are added, and true reports that the listing
  // worked.
  bool get_children(GameFolder& folder, Folders& folders, Games&) override {
    // Works only while a shared pointer owns the list, which is why the tests make it with
    // make_shared.
    auto self = std::static_pointer_cast<GameListProvider>(shared_from_this());
    auto parent = std::static_pointer_cast<GameFolder>(folder.shared_from_this());
    for (const auto& name : tree_[folder.get_name()])
      folders.push_back(GameFolder::create(name, self, parent));
    return true;
  }
  std::shared_ptr<GameFolder> create_root_folder() override {
    return GameFolder::create_root(
        "root", std::static_pointer_cast<GameListProvider>(shared_from_this()), "");
  }

 private:
  std::map<std::string, std::vector<std::string>> tree_;
};

TEST_F(GameFolderTest, DescendantLookupsTakeTheFirstMatchInTheOrderOfAllSubfolders) {
  auto platform = make_platform();
  // Level by level the folders are A, X in the root, X in A. Depth first, X in A would come before
  // X in the root, so the lookup by id tells the two orders apart.
  auto list = std::make_shared<ScriptedList>(
      platform,
      std::map<std::string, std::vector<std::string>>{{"root", {"A", "X"}}, {"A", {"X"}}});
  auto root = list->get_root_folder();
  auto found = root->get_descendant_folder_by_id("X");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->get_parent(), root);
  // The unique name reaches the X that the lookup by id passes over.
  EXPECT_EQ(root->get_descendant_folder("X@A")->get_parent()->get_name(), "A");
  EXPECT_EQ(root->get_descendant_folder("missing"), nullptr);
}

TEST_F(GameFolderTest, NamesThatCannotBeOnePathElementAreNeverCached) {
  auto platform = make_platform();
  auto list = std::make_shared<ScriptedList>(
      platform, std::map<std::string, std::vector<std::string>>{
                    {"root", {"..", ".", "", "a/b", "ok"}}, {"..", {"deeper"}}});
  auto root = list->get_root_folder();
  root->rescan_children(true);
  // A map, so the order in which the folders are visited does not matter here.
  std::map<std::string, bool> cached;
  for (const auto& folder : root->all_subfolders())
    cached[folder->unique_name()] = folder->get_cache_folder().has_value();
  // "@root" is the folder with the empty name. "deeper" would be a good path element, but its
  // parent has no cache folder, so it has none either.
  EXPECT_EQ(cached, (std::map<std::string, bool>{{"..@root", false},
                                                 {".@root", false},
                                                 {"@root", false},
                                                 {"a/b@root", false},
                                                 {"ok@root", true},
                                                 {"deeper@..", false}}));
  // One step up from the platform's folder, which is where a cache for ".." would have ended up.
  EXPECT_FALSE(dir.exists("GameListCache/children"));
  EXPECT_FALSE(dir.exists("children"));
  EXPECT_NE(cache_text("ok"), "<missing>");

  // The platform's id is a path element as well, so the same rule applies to it and here leaves
  // even the root without a cache folder.
  platform->set_id("..");
  auto stray =
      std::make_shared<ScriptedList>(platform, std::map<std::string, std::vector<std::string>>{});
  EXPECT_FALSE(stray->get_root_folder()->get_cache_folder().has_value());
}

}  // namespace

namespace {

TEST_F(GameFolderTest, AGameFallsBackToItsNameOnlyForWhatItHasNotGotOfItsOwn) {
  // The last two are the texts the plain getters must return; the optionals are what the game was
  // given and must give back unchanged.
  struct Case {
    std::optional<std::string> id;
    std::optional<std::string> full_name;
    const char* shown_id;
    const char* shown_full_name;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "Tetris", "Tetris"},
      {std::string("Tetris (World).gb"), std::nullopt, "Tetris (World).gb", "Tetris"},
      {std::string("t.gb"), std::string("Tetris (World)"), "t.gb", "Tetris (World)"},
      // Empty ones are their own, not the name.
      {std::string(), std::string(), "", ""},
  };
  auto root = make_platform()->get_root_folder();
  for (const auto& c : cases) {
    auto game = GameItem::create("Tetris", root->get_provider(), root, c.id, c.full_name);
    EXPECT_EQ(game->get_id(), c.shown_id);
    EXPECT_EQ(game->get_full_name(), c.shown_full_name);
    EXPECT_EQ(game->get_own_id(), c.id);
    EXPECT_EQ(game->get_own_full_name(), c.full_name);
  }
  // The same rule by way of the cache: a full name written as '' is present and empty, so it must
  // not turn into "Pong".
  dir.write_file("GameListCache/gameboy/children",
                 "subfolders: []\ngames:\n- id: pong.gb\n  name: Pong\n  full-name: ''\n\n");
  const auto games = make_platform()->get_root_folder()->child_games();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0]->get_own_id(), std::optional<std::string>("pong.gb"));
  EXPECT_EQ(games[0]->get_full_name(), "");
  // Besides its base a game holds its name, its id, its provider and folder, and a pointer to a
  // full name that few games have (sizes of a 64-bit build).
  EXPECT_LE(sizeof(GameItem), 184u);
}

}  // namespace
