/*
 * Checks how a folder's subfolders and games are turned into cache text and back, and what the
 * folder does when its stored text cannot be used. The kept files serve as the fixed point: the
 * writer must give their bytes, the reader must give back their fields, and the quick writer and
 * quick reader must either agree with the event-based ones or decline without touching their
 * output. Odd, damaged and cut texts are then fed to the reader directly, or stored under the
 * temporary directory so that a folder loads them and falls back to a scan. The last group also
 * watches file calls, to tell a cache replacement from a settings save.
 */
#include "Data/GameList/GameFolderCache.h"

#include "CacheFileCases.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/RomList.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "libquillory/YamlError.h"
#include "libquillory/tests/FileCallRecorder.h"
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

// Reads the kept file from the source tree as raw bytes, since some hold text that must match
// exactly. A missing file throws Glib::FileError, which fails the test that asked for it.
std::string golden_text(const std::string& file) {
  return Glib::file_get_contents(std::string(ZORVANE_SOURCE_DIR) +
                                 "/zorvane/Data/GameList/tests/cache-files/" + file);
}

// Uses the getters for a game's own values, because get_id() and get_full_name() fall back to the
// name: for "Pong" without an id they give "Pong", which would hide that the field was absent.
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
    // Gives the data provider the temporary directory, so the cache and settings files of these
    // tests lie under dir and not in the user's data.
    Data::Provider::shutdown(dir.path());
    platform_ = Platform::create();
    platform_->set_name(std::string("Game Boy"));
    // The id is also the folder name in the cache: the root folder's file is
    // GameListCache/gameboy/children.
    platform_->set_id("gameboy");
    // Nothing creates roms here; a test that wants a scan to find games writes files below it
    // first.
    platform_->set_rom_folder_root(dir / "roms");
    platform_->set_rom_file_extensions(std::string("gb"));
    // Getting the root folder does not load its children yet, so a test can still store a cache
    // file after SetUp and have it read on the first access.
    root_ = platform_->get_root_folder();
  }
  void TearDown() override {
    // The folder and the platform are let go before the provider is shut down, so neither outlives
    // the provider they were used with.
    root_.reset();
    platform_.reset();
    Data::Provider::shutdown();
  }

  // Builds real items under root_ from plain fields, the reverse of fields_of, so the cases can
  // stay free of platforms and folders.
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
    // Starts before the read so that the debug lines the reader emits are caught.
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

  // Declared first and therefore destroyed last, after the platform and folder that use paths
  // inside it.
  GameListTempDir dir;
  std::shared_ptr<Platform> platform_;
  std::shared_ptr<GameFolder> root_;
};

TEST_F(GameFolderCacheTest, WritesEveryKeptFileByteForByte) {
  for (const auto& file : CacheFileCases::cases()) {
    // The written text lacks the file's last newline, which is added here. A stored file thus ends
    // in a blank line, as the one expected for Tetris.gb further down does.
    EXPECT_EQ(GameFolderCache::write_text(file.subfolders, games_of(file.games)) + "\n",
              golden_text(file.file))
        << file.file;
  }
}

// The quick writer takes the folders whose every id and name the emitter writes plain, and
// writes them byte for byte as the event writer does; any other folder it leaves to the event
// writer, with the text untouched.
TEST_F(GameFolderCacheTest, TheQuickWriterTakesOnlyPlainNamesAndWritesThemAsTheEventWriterDoes) {
  using Game = CacheFileCases::Game;
  struct Case {
    const char* what;
    std::vector<std::string> subfolders;
    std::vector<Game> games;
    // Whether the quick writer is expected to take the folder.
    bool quick;
  };
  const std::string words =
      "The Legend of a Very Long Title That Goes On And On Past The Width Of One Line";
  std::vector<Case> cases;
  for (const auto& file : CacheFileCases::cases()) {
    const std::string name = file.file;
    // Of the kept files these three are refused: latin1 and long hold bytes outside ASCII, and
    // awkward holds names that need quoting. Length alone is no reason, as the "past the line"
    // case shows.
    cases.push_back({file.file, file.subfolders, file.games,
                     name != "latin1" && name != "awkward" && name != "long"});
  }
  // The cases come in near pairs that mark the border: "c#d" is taken but "g #1" is not, "a:b" is
  // taken but "Zone:" is not, "-e" is taken but "--- x" is not. Words such as null, true or 0x1F
  // are taken too, because the reader gives them back as plain text. Any non-ASCII byte leads to
  // refusal, even in valid UTF-8.
  const std::vector<Case> more = {
      {"spaces",
       {"Action Games", "a b  c"},
       {{"Space Invaders.zip", "Space  Invaders", "S I"}},
       true},
      {"past the line",
       {words + " " + words},
       {{words + ".zip", words + " (USA)", words + " " + words + " " + words},
        {std::string(200, 'x') + " " + std::string(10, 'y'), std::string(78, 'n') + " m", "f"}},
       true},
      {"values the reader resolves",
       {"null", "true", "~", "123", ""},
       {{"0x1F", "1e3", "-.inf"}, {"yes", "", std::nullopt}, {std::nullopt, "NULL", "false"}},
       true},
      {"quiet specials", {"a:b", "c#d", "-e", "?f", ":g"}, {{"it's", "say \"hi\"", "x, y"}}, true},
      {"leading special", {"ok"}, {{"g.gb", "[b]", std::nullopt}}, false},
      {"trailing space", {"ok"}, {{"g.gb", "G", "G "}}, false},
      {"leading space", {" ok"}, {}, false},
      {"trailing colon", {}, {{"g.gb", "Zone:", std::nullopt}}, false},
      {"comment", {}, {{"g #1", "G", std::nullopt}}, false},
      {"document marker", {"--- x"}, {}, false},
      {"latin-1 folder", {"Jeux \xe9t\xe9"}, {}, false},
      {"utf-8 name", {}, {{"p.gb", "Pok\xc3\xa9mon", std::nullopt}}, false},
      {"utf-8 full name", {}, {{"p.gb", "P", "\xe2\x98\x85"}}, false},
      {"tab", {}, {{"t\tt", "T", std::nullopt}}, false},
      {"line break", {}, {{std::nullopt, "a\nb", std::nullopt}}, false},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  for (const auto& file : cases) {
    const auto games = games_of(file.games);
    // A marker that a refusal must leave in place. When the writer accepts, the comparison below
    // also shows that the text was replaced and not appended to.
    std::string text = "kept";
    const bool quick = GameFolderCache::write_plain_text(file.subfolders, games, text);
    // A mismatch is reported without ending the test; the checks after it follow what the writer
    // did, not what was expected.
    EXPECT_EQ(quick, file.quick) << file.what;
    if (!quick) {
      EXPECT_EQ(text, "kept") << file.what;
      continue;
    }
    // Both writers must agree byte for byte, otherwise a folder's file would depend on which of
    // them happened to write it.
    EXPECT_EQ(text, GameFolderCache::write_events(file.subfolders, games)) << file.what;
    const auto got = read(text + "\n");
    // Ends the test on a failed read, as got is dereferenced next.
    ASSERT_TRUE(got) << file.what;
    EXPECT_EQ(got->games, file.games) << file.what;
  }
}

TEST_F(GameFolderCacheTest, ReadsEveryKeptFileBackAsItWasWritten) {
  for (const auto& file : CacheFileCases::cases()) {
    const auto got = read(golden_text(file.file));
    ASSERT_TRUE(got) << file.file;
    EXPECT_EQ(got->subfolders, file.subfolders) << file.file;
    EXPECT_EQ(got->games, file.games) << file.file;
    // A file the program wrote holds only keys and shapes the reader knows, so no debug line may
    // appear.
    EXPECT_EQ(got->debug, std::vector<std::string>()) << file.file;
  }
}

TEST_F(GameFolderCacheTest, ReadGamesBelongToTheFolderAndItsProvider) {
  GameFolderCache::Subfolders subfolders;
  GameFolderCache::Games games;
  GameFolderCache::read_text(golden_text("mixed"), platform_->get_provider(), root_, subfolders,
                             games);
  // Must hold before the games are indexed.
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[1]->get_parent(), root_);
  EXPECT_EQ(games[1]->get_provider(), platform_->get_provider());
  // This game has neither an id nor a full name in the file, so both getters fall back to its
  // name.
  EXPECT_EQ(games[0]->get_id(), "Pong");
  EXPECT_EQ(games[0]->get_full_name(), "Pong");
}

TEST_F(GameFolderCacheTest, TheFolderShowsWhatTheStoredFileHolds) {
  dir.write_file("GameListCache/gameboy/children", golden_text("latin1"));
  // A subfolder's file lies in a directory named after it, below its parent's. The other
  // subfolder, named in Latin-1 bytes, gets no file.
  dir.write_file("GameListCache/gameboy/plain/children", golden_text("games-only"));
  ASSERT_EQ(root_->child_folders().size(), 2u);
  EXPECT_EQ(root_->child_folders()[0]->get_id(), "Jeux \xe9t\xe9");
  EXPECT_EQ(fields_of(root_->child_games()),
            (std::vector<CacheFileCases::Game>{{"Caf\xe9.gb", "Caf\xef\xbf\xbd", std::nullopt},
                                               {std::nullopt, "na\xefve", "Na\xefve (F)"}}));
  EXPECT_EQ(root_->child_folders()[1]->child_games().size(), 2u);

  // Writes the loaded children out again. The bytes must come back unchanged, including the names
  // that are not UTF-8.
  root_->update_cache();
  EXPECT_EQ(dir.read_file("GameListCache/gameboy/children"), golden_text("latin1"));
}

// Files the program never writes, read as the entity store's general mapping read them: what
// does not parse, or is no mapping, fails; keys and entries of other shapes are passed over, with
// the same debug lines; lists are filled in the order met, and a !!null list empties its list.
TEST_F(GameFolderCacheTest, OddAndDamagedFilesReadAsTheGeneralMappingReadThem) {
  using Games = std::vector<CacheFileCases::Game>;
  using Strings = std::vector<std::string>;
  // Start of the debug line for an unknown key. The lines are compared as whole strings, numbers
  // included, so a change of wording in the reader shows up here.
  const std::string not_found = "NodeParser:201: Parse error: property '";
  struct Case {
    // A C string, so it cannot hold a zero byte itself; the zero in the name "x\0y" is a YAML
    // escape, and the name read from it stops there, as "x".
    const char* text;
    // False where the read must throw. The fields after it then keep their defaults, which is why
    // the failing cases give only two values.
    bool reads;
    // Items that are lists or mappings are dropped with a debug line, while scalars stay: !!null
    // becomes "", a bare ~ stays "~", and !!binary that is not valid base64 keeps its text, as '*'
    // does.
    Strings subfolders = {};
    // An entry of the wrong shape still makes a game, with an empty name and no id: "games: [x,
    // [y]]" would give two such games. Where a key is repeated within one entry the last value
    // counts, so {name: a, name: b} is "b".
    Games games = {};
    // The expected debug lines in order. A top-level "id" is passed over without one, unlike
    // "other" or "Games".
    Strings debug = {};
  };
  // The failing texts come first: nothing to read, broken syntax, bytes that are not UTF-8, a root
  // that is no mapping, and aliases. Among those that read, repeated lists add up: [a, b] and then
  // [c] give a, b, c, but [a], !!null and [b] give only b. Just the first document counts, so even
  // a broken second one after "---" does no harm.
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
    // Stops at the first case whose outcome is wrong, because the lines below dereference got.
    ASSERT_EQ(got.has_value(), file.reads) << file.text;
    if (!got) continue;
    EXPECT_EQ(got->subfolders, file.subfolders) << file.text;
    EXPECT_EQ(got->games, file.games) << file.text;
    EXPECT_EQ(got->debug, file.debug) << file.text;
  }
}

TEST_F(GameFolderCacheTest, NestingDeeperThanTheDocumentReaderTakesFails) {
  // Puts levels pairs of brackets inside the games list: nested(1) is "games: [[]]". The deepest
  // list is therefore levels + 1 lists down, within the root mapping.
  const auto nested = [](int levels) {
    return "games: [" + std::string(levels, '[') + std::string(levels, ']') + "]\n";
  };
  // The limit lies between the two: 256 nested lists, the games list included, still read, and 257
  // do not.
  EXPECT_TRUE(read(nested(255)));
  EXPECT_FALSE(read(nested(256)));
}

TEST_F(GameFolderCacheTest, ADamagedFileLeavesTheFolderToAScan) {
  dir.write_file("roms/Tetris.gb");
  // The unclosed bracket makes the text fail to parse, so the one game counted below can only come
  // from the scan of roms.
  dir.write_file("GameListCache/gameboy/children", "subfolders: []\ngames:\n- name: [\n");
  EXPECT_EQ(root_->child_games().size(), 1u);
  // The scan also replaces the damaged file, so the next load need not scan again.
  EXPECT_EQ(dir.read_file("GameListCache/gameboy/children"),
            "subfolders: []\ngames:\n- id: Tetris.gb\n  name: Tetris\n\n");
}

// A power loss may leave the file of an unsynced replacement empty, cut short or ending in blocks
// of zeros: each is read as no file at all, so the folder is scanned and its file written again,
// and the game's settings stay as they are.
TEST_F(GameFolderCacheTest, AnEmptyOrCutOffFileLeavesTheFolderToAScan) {
  // Must be exactly what a scan of the two files writes, down to the blank line at the end, since
  // the rewritten file is compared with it.
  const std::string whole =
      "subfolders: []\ngames:\n- id: Tetris.gb\n  name: Tetris\n- id: Zelda.gb\n  name: Zelda\n\n";
  // Some of these still parse as YAML: cut before Zelda's entry the list is merely one game short,
  // and cut three letters into its name the game would be called "Zel". With one byte gone only
  // the closing blank line is missing. So parsing alone cannot tell a cut file from a whole one.
  const std::string cases[] = {
      "",
      whole.substr(0, whole.find("- id: Zelda")),
      whole.substr(0, whole.find("Zelda\n") + 3),
      whole.substr(0, whole.size() - 1),
      whole.substr(0, whole.find("- id: Zelda")) + std::string(4096, '\0'),
  };
  dir.write_file("roms/Tetris.gb");
  dir.write_file("roms/Zelda.gb");
  // Stands for what the user has set for a game; reading a ruined cache must not change it.
  dir.write_file("GameSettings/Tetris.gb", "platform: gameboy\n");
  for (const auto& text : cases) {
    // Overwrites the good file that the previous round's scan left behind.
    dir.write_file("GameListCache/gameboy/children", text);
    // A new platform for each text, since its folder tree has not loaded anything yet and must go
    // to the stored file.
    auto platform = Platform::create();
    platform->set_id("gameboy");
    platform->set_rom_folder_root(dir / "roms");
    platform->set_rom_file_extensions(std::string("gb"));
    std::vector<std::string> names;
    for (const auto& game : platform->get_root_folder()->child_games())
      names.push_back(game->get_name());
    // The size labels a failure, as the text itself may be empty or full of zeros; the five sizes
    // differ.
    EXPECT_EQ(names, (std::vector<std::string>{"Tetris", "Zelda"})) << text.size();
    EXPECT_EQ(dir.read_file("GameListCache/gameboy/children"), whole) << text.size();
    EXPECT_EQ(dir.read_file("GameSettings/Tetris.gb"), "platform: gameboy\n");
  }
}

// However a written file is cut short, what is left is not whole or does not read.
TEST_F(GameFolderCacheTest, NoCutOfAWrittenFileReadsAsAFile) {
  for (const auto& file : CacheFileCases::cases()) {
    const std::string text = golden_text(file.file);
    EXPECT_TRUE(GameFolderCache::is_whole_file(text)) << file.file;
    // Tries every proper prefix, from the empty text up to all but the last byte.
    for (std::size_t size = 0; size < text.size(); ++size) {
      const std::string cut = text.substr(0, size);
      // The two checks work together: a prefix may pass the cheap one as long as the parser then
      // rejects it. Parsing only those also keeps the loop short, as the 400 games of "many" give
      // thousands of prefixes.
      if (GameFolderCache::is_whole_file(cut)) {
        EXPECT_FALSE(read(cut)) << file.file << " " << size;
      }
    }
  }
}

// A scan's file replaces the old one whole without waiting for the disk; a setting's save still
// waits for it before its rename.
TEST_F(GameFolderCacheTest, OnlyTheCacheIsReplacedWithoutWaitingForTheDisk) {
  dir.write_file("roms/Tetris.gb");
  // Loads the children by a scan now, so that update_cache() below has them in memory and does not
  // read the old file stored next.
  root_->child_count();
  const std::string old_text = golden_text("games-only");
  dir.write_file("GameListCache/gameboy/children", old_text);
  // Clears the calls made while setting up, so only those of update_cache() are counted.
  FileCallRecorder::reset();
  root_->update_cache();
  EXPECT_EQ(FileCallRecorder::syncs, 0);
  ASSERT_EQ(FileCallRecorder::renames.size(), 1u);
  // Up to the rename the target still held the complete old text, and the file renamed over it
  // already held the complete new one, so a reader never meets a half-written file.
  EXPECT_EQ(FileCallRecorder::renames[0].to_text, old_text);
  EXPECT_EQ(FileCallRecorder::renames[0].from_text,
            dir.read_file("GameListCache/gameboy/children"));
  // Makes sure the two texts differ; otherwise the checks above would pass without a replacement.
  EXPECT_NE(old_text, dir.read_file("GameListCache/gameboy/children"));

  const auto& platforms = Data::Provider::instance()->get_platform_provider();
  std::string error;
  // This save is not counted. The recorder is reset after it, so the syncs checked below belong to
  // the second save alone.
  ASSERT_TRUE(platforms->save_platform(platform_, "gameboy", &error)) << error;
  FileCallRecorder::reset();
  ASSERT_TRUE(platforms->save_platform(platform_, "gameboy", &error)) << error;
  // At least one, as the number of syncs a save makes is not the point.
  EXPECT_GE(FileCallRecorder::syncs, 1);
}

// The quick reader takes the plain files the writer gives for usual names, and reads them as the
// event reader does; every other text it leaves, untouched, to the event reader.
TEST_F(GameFolderCacheTest, TheQuickReaderTakesOnlyPlainFilesAndReadsThemAsTheEventReaderDoes) {
  struct Case {
    std::string text;
    bool quick;
  };
  // A refusal is no verdict on the text: "- a #b" is good YAML that needs the event reader. To be
  // taken, a text needs both top-level keys once each, in either order, with exact indentation and
  // single blanks after "- " and "id:". Special characters pass inside words, as in "c[1]", but
  // not at the start, as in "[c]". The end may have no newline or several, but nothing else may
  // follow. A game's keys may be incomplete.
  std::vector<Case> cases = {
      {golden_text("empty"), true},
      {golden_text("folders-only"), true},
      {golden_text("games-only"), true},
      {golden_text("mixed"), true},
      {golden_text("many"), true},
      {golden_text("latin1"), false},
      {golden_text("awkward"), false},
      {golden_text("long"), false},
      {"games: []\nsubfolders:\n- b\n- [c], d {e}, f|g, h'i, j: k: \n", false},
      {"games: []\nsubfolders:\n- b\n- c[1], d{e} f|g h'i j!k l&m n*o p%q r:s t#u v? w-\n", true},
      {"subfolders: []\ngames: []", true},
      {"subfolders: []\ngames: []\n\n\n", true},
      {"subfolders: []\ngames: []\nfoo", false},
      {"subfolders: []\ngames: []\n\nfoo\n", false},
      {"subfolders: []\ngames: []\n---\nsubfolders: [b]\n", false},
      {"subfolders: []\ngames: []\n# done\n", false},
      {"subfolders: []\n", false},
      {"subfolders: []\nsubfolders: []\ngames: []\n", false},
      {"subfolders:\ngames: []\n", false},
      {"subfolders:\n  - a\ngames: []\n", false},
      {"subfolders:\n- a\r\ngames: []\n", false},
      {"subfolders:\n- a\n  b\ngames: []\n", false},
      {"subfolders:\n- a #b\ngames: []\n", false},
      {"subfolders:\n- a \ngames: []\n", false},
      {"subfolders:\n- a\tb\ngames: []\n", false},
      {"subfolders:\n- ~\ngames: []\n", false},
      {"subfolders: []\ngames:\n- id: a\n    b\n", false},
      {"subfolders: []\ngames:\n- id: a\n  name: b\n  name: c\n", false},
      {"subfolders: []\ngames:\n- id: a\n  other: b\n", false},
      {"subfolders: []\ngames:\n- id: a\n   name: b\n", false},
      {"subfolders: []\ngames:\n-  id: a\n", false},
      {"subfolders: []\ngames:\n- id:  a\n", false},
      {"subfolders: []\ngames:\n- id: a: b\n", false},
      {"subfolders: []\ngames:\n- id: a:\n", false},
      {"subfolders: []\ngames:\n- id: a\n\n  name: b\n", false},
      {"subfolders: []\ngames:\n- name: Pok\xc3\xa9mon\n", false},
      {"subfolders: []\ngames:\n- name: 'Q'\n", false},
      {"subfolders: []\ngames:\n- full-name: F\n- id: x\n", true},
      {"\xef\xbb\xbfsubfolders: []\ngames: []\n", false},
  };
  for (const auto& file : cases) {
    // Markers in both outputs: a refusal must leave them as they are, so that the event reader can
    // start from the caller's lists, and a success must replace them.
    GameFolderCache::Subfolders subfolders{"kept"};
    GameFolderCache::Games games = games_of({{std::nullopt, "kept", std::nullopt}});
    const bool quick = GameFolderCache::read_plain_text(file.text, platform_->get_provider(), root_,
                                                        subfolders, games);
    EXPECT_EQ(quick, file.quick) << file.text;
    if (!quick) {
      EXPECT_EQ(subfolders, GameFolderCache::Subfolders{"kept"}) << file.text;
      EXPECT_EQ(fields_of(games),
                (std::vector<CacheFileCases::Game>{{std::nullopt, "kept", std::nullopt}}))
          << file.text;
      // The event reader is not run on refused texts, as some of them are not valid for it either.
      continue;
    }
    for (const auto& game : games) {
      EXPECT_EQ(game->get_parent(), root_);
      EXPECT_EQ(game->get_provider(), platform_->get_provider());
    }
    GameFolderCache::Subfolders event_subfolders;
    GameFolderCache::Games event_games;
    // Whatever the quick reader accepts must also be readable the long way, so a throw here means
    // that it accepted too much.
    ASSERT_NO_THROW(GameFolderCache::read_events(file.text, platform_->get_provider(), root_,
                                                 event_subfolders, event_games))
        << file.text;
    EXPECT_EQ(subfolders, event_subfolders) << file.text;
    // Compares fields and not pointers, since each reader creates its own items.
    EXPECT_EQ(fields_of(games), fields_of(event_games)) << file.text;
  }
}

}  // namespace
