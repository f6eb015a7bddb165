#include "Data/GameList/GameFolderCache.h"

#include "CacheFileCases.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/RomList.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "libquillory/YamlError.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/GameListTempDir.h"

#include <giomm/init.h>
#include <glib.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Data::GameList::GameFolder;
using Data::GameList::GameFolderCache;
using Data::GameList::GameItem;

namespace {

std::string golden_text(const std::string& file) {
  return Glib::file_get_contents(std::string(ZORVANE_SOURCE_DIR) +
                                 "/zorvane/Data/GameList/tests/cache-files/" + file);
}

std::vector<CacheFileCases::Game> fields_of(const GameFolderCache::Games& games) {
  std::vector<CacheFileCases::Game> fields;
  for (const auto& game : games)
    fields.push_back({game->get_own_id(), game->get_name(), game->get_own_full_name()});
  return fields;
}

// A platform whose ROM folder does not exist: every game comes from the cache files.
class GameFolderCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gio::init();
    Data::Provider::shutdown(dir.path());
    platform_ = Platform::create();
    platform_->set_name(std::string("Game Boy"));
    platform_->set_id("gameboy");
    platform_->set_rom_folder_root(dir / "roms");
    platform_->set_rom_file_extensions(std::string("gb"));
    root_ = platform_->get_root_folder();
  }
  void TearDown() override {
    root_.reset();
    platform_.reset();
    Data::Provider::shutdown();
  }

  GameFolderCache::Games games_of(const std::vector<CacheFileCases::Game>& fields) const {
    GameFolderCache::Games games;
    for (const auto& game : fields)
      games.push_back(
          GameItem::create(game.name, platform_->get_provider(), root_, game.id, game.full_name));
    return games;
  }

  // Reads text as the root folder's file; nullopt when the read fails.
  struct Read {
    GameFolderCache::Subfolders subfolders;
    std::vector<CacheFileCases::Game> games;
    std::vector<std::string> debug;
  };
  std::optional<Read> read(const std::string& text) const {
    LibPnd::LogCapture log;
    Read result;
    GameFolderCache::Games games;
    try {
      GameFolderCache::read_text(text, platform_->get_provider(), root_, result.subfolders, games);
    } catch (const Quillory::YamlError&) {
      return std::nullopt;
    }
    result.games = fields_of(games);
    result.debug = log.texts(G_LOG_LEVEL_DEBUG);
    return result;
  }

  GameListTempDir dir;
  std::shared_ptr<Platform> platform_;
  std::shared_ptr<GameFolder> root_;
};

TEST_F(GameFolderCacheTest, WritesEveryKeptFileByteForByte) {
  for (const auto& file : CacheFileCases::cases()) {
    EXPECT_EQ(GameFolderCache::write_text(file.subfolders, games_of(file.games)) + "\n",
              golden_text(file.file))
        << file.file;
  }
}

TEST_F(GameFolderCacheTest, ReadsEveryKeptFileBackAsItWasWritten) {
  for (const auto& file : CacheFileCases::cases()) {
    const auto got = read(golden_text(file.file));
    ASSERT_TRUE(got) << file.file;
    EXPECT_EQ(got->subfolders, file.subfolders) << file.file;
    EXPECT_EQ(got->games, file.games) << file.file;
    EXPECT_EQ(got->debug, std::vector<std::string>()) << file.file;
  }
}

TEST_F(GameFolderCacheTest, ReadGamesBelongToTheFolderAndItsProvider) {
  GameFolderCache::Subfolders subfolders;
  GameFolderCache::Games games;
  GameFolderCache::read_text(golden_text("mixed"), platform_->get_provider(), root_, subfolders,
                             games);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[1]->get_parent(), root_);
  EXPECT_EQ(games[1]->get_provider(), platform_->get_provider());
  EXPECT_EQ(games[0]->get_id(), "Pong");
  EXPECT_EQ(games[0]->get_full_name(), "Pong");
}

TEST_F(GameFolderCacheTest, TheFolderShowsWhatTheStoredFileHolds) {
  dir.write_file("GameListCache/gameboy/children", golden_text("latin1"));
  dir.write_file("GameListCache/gameboy/plain/children", golden_text("games-only"));
  ASSERT_EQ(root_->child_folders().size(), 2u);
  EXPECT_EQ(root_->child_folders()[0]->get_id(), "Jeux \xe9t\xe9");
  EXPECT_EQ(fields_of(root_->child_games()),
            (std::vector<CacheFileCases::Game>{{"Caf\xe9.gb", "Caf\xef\xbf\xbd", std::nullopt},
                                               {std::nullopt, "na\xefve", "Na\xefve (F)"}}));
  EXPECT_EQ(root_->child_folders()[1]->child_games().size(), 2u);

  root_->update_cache();
  EXPECT_EQ(dir.read_file("GameListCache/gameboy/children"), golden_text("latin1"));
}

// Files the program never writes, read as the entity store's general mapping read them: what
// does not parse, or is no mapping, fails; keys and entries of other shapes are passed over, with
// the same debug lines; lists are filled in the order met, and a !!null list empties its list.
TEST_F(GameFolderCacheTest, OddAndDamagedFilesReadAsTheGeneralMappingReadThem) {
  using Games = std::vector<CacheFileCases::Game>;
  using Strings = std::vector<std::string>;
  const std::string not_found = "NodeParser:201: Parse error: property '";
  struct Case {
    const char* text;
    bool reads;
    Strings subfolders;
    Games games;
    Strings debug;
  };
  const Case cases[] = {
      {"", false},
      {"# only a comment\n", false},
      {"subfolders: [a\n", false},
      {"games:\n- id: x\n  name: [\n", false},
      {"\t- bad\n", false},
      {"subfolders: [caf\xe9]\n", false},
      {"just text\n", false},
      {"- a\n- b\n", false},
      {"~\n", false},
      {"subfolders: *x\n", false},
      {"games:\n- &g {name: A}\n- *g\n", false},
      {"subfolders: [a, b]\nsubfolders: [c]\ngames: []\n", true, {"a", "b", "c"}},
      {"games:\n- name: A\ngames:\n- name: B\n",
       true,
       {},
       {{std::nullopt, "A", std::nullopt}, {std::nullopt, "B", std::nullopt}}},
      {"subfolders: [a]\nsubfolders: !!null\nsubfolders: [b]\n", true, {"b"}},
      {"games: !!null\n", true},
      {"subfolders: ~\n",
       true,
       {},
       {},
       {"NodeParser:216: Parse error: failed to parse property 'subfolders' on type "
        "DataGameListGameFolderCache"}},
      {"games: x\n",
       true,
       {},
       {},
       {"NodeParser:216: Parse error: failed to parse property 'games' on type "
        "DataGameListGameFolderCache"}},
      {"subfolders: {a: b}\n", true, {}, {}, {not_found + "a' not found on type GeeArrayList"}},
      {"games: {name: x}\n", true, {}, {}, {not_found + "name' not found on type GeeArrayList"}},
      {"subfolders: [a, !!null, [b], {c: d}, ~, '', !!binary SmV1eCDpdOk=, !!binary '*', "
       "!!binary '']\n",
       true,
       {"a", "", "~", "", "Jeux \xe9t\xe9", "*", ""},
       {},
       {"NodeParser:266: Unsupported sequence type: gchararray",
        "NodeParser:185: Unsupported mapping type: gchararray"}},
      {"games: [x, [y], {name: z, id: i, full-name: f, other: o}, {id: [1], name: {a: b}}, "
       "{name: a, name: b}, {? [k] : v, name: n}]\n",
       true,
       {},
       {{std::nullopt, "", std::nullopt},
        {std::nullopt, "", std::nullopt},
        {"i", "z", "f"},
        {std::nullopt, "", std::nullopt},
        {std::nullopt, "b", std::nullopt},
        {std::nullopt, "n", std::nullopt}}},
      {"games:\n- id: !!binary Q2Fm6S5nYg==\n  name: !!null\n  full-name: !!str 12\n",
       true,
       {},
       {{"Caf\xe9.gb", "", "12"}}},
      {"games: [{id: !!binary 'Q2Fm 6S5n Yg==', name: !!binary QQ==}, {name: !!binary AEE=}]\n",
       true,
       {},
       {{"Caf\xe9.gb", "A", std::nullopt}, {std::nullopt, "", std::nullopt}}},
      {"games: [{name: \"x\\0y\"}]\n", true, {}, {{std::nullopt, "x", std::nullopt}}},
      {"!!binary Z2FtZXM=: [{name: a}]\n", true, {}, {{std::nullopt, "a", std::nullopt}}},
      {"id: foo\nsubfolders: [a]\n", true, {"a"}},
      {"other: 1\nsub_folders: [u]\nGames: []\n",
       true,
       {},
       {},
       {not_found + "other' not found on type DataGameListGameFolderCache",
        not_found + "sub_folders' not found on type DataGameListGameFolderCache",
        not_found + "Games' not found on type DataGameListGameFolderCache"}},
      {"[a]: b\n{c: d}: e\nsubfolders: [k]\n", true, {"k"}},
      {"subfolders: &x [a, &q b]\ngames: []\n", true, {"a", "b"}},
      {"subfolders: [a]\n--- \nmore: [\n", true, {"a"}},
      {"subfolders: [a]\n---\nsubfolders: [b]\n", true, {"a"}},
      {"%YAML 1.1\n---\n!foo {subfolders: [a]}\n", true, {"a"}},
      {"\xef\xbb\xbfsubfolders: [bom]\n", true, {"bom"}},
  };
  for (const auto& file : cases) {
    const auto got = read(file.text);
    ASSERT_EQ(got.has_value(), file.reads) << file.text;
    if (!got) continue;
    EXPECT_EQ(got->subfolders, file.subfolders) << file.text;
    EXPECT_EQ(got->games, file.games) << file.text;
    EXPECT_EQ(got->debug, file.debug) << file.text;
  }
}

TEST_F(GameFolderCacheTest, NestingDeeperThanTheDocumentReaderTakesFails) {
  const auto nested = [](int levels) {
    return "games: [" + std::string(levels, '[') + std::string(levels, ']') + "]\n";
  };
  EXPECT_TRUE(read(nested(255)));
  EXPECT_FALSE(read(nested(256)));
}

TEST_F(GameFolderCacheTest, ADamagedFileLeavesTheFolderToAScan) {
  dir.write_file("roms/Tetris.gb");
  dir.write_file("GameListCache/gameboy/children", "subfolders: []\ngames:\n- name: [\n");
  EXPECT_EQ(root_->child_games().size(), 1u);
  EXPECT_EQ(dir.read_file("GameListCache/gameboy/children"),
            "subfolders: []\ngames:\n- id: Tetris.gb\n  name: Tetris\n\n");
}

}  // namespace
