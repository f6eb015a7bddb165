/*
 * Tests the scanner one layer at a time: cleaning file names, turning an extension setting into a
 * pattern, picking names with it, and listing one real folder on disk. The name and pattern tests
 * are mostly tables of input and expected result. Two tests compute the expected answer
 * independently, by regular expression and by a stable sort of the raw directory, and compare it
 * with the scanner's. The listing tests fill a temporary folder, list it and compare names, ids
 * and order. Where the file system decides the order, they sort that part before comparing.
 */
#include "Data/GameList/RomScanner.h"

#include "Data/Utility.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/GameListTempDir.h"

#include <dirent.h>
#include <glib.h>
#include <glibmm/regex.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

using Data::GameList::RomScanner;

namespace {

// The display name loses leading numbers and tags; the full name keeps both and loses just the
// extension.
struct NameCase {
  const char* file;
  const char* display;
  const char* full;
};

TEST(RomScannerNames, CleansFileNamesIntoDisplayAndFullNames) {
  // The edges matter most here. "2048.nes" keeps its digits because a leading number goes only
  // with a dash after it, "(Tag).zip" is left with nothing, and "README" has no extension to cut.
  const NameCase cases[] = {
      {"Super_Mario_World_(U)_[!].smc", "Super Mario World", "Super Mario World (U) [!]"},
      {"01 - Pilotwings (Europe).sfc", "Pilotwings", "01 - Pilotwings (Europe)"},
      {"Tetris (USA).gb", "Tetris", "Tetris (USA)"},
      {"Tetris [b1].gb", "Tetris", "Tetris [b1]"},
      {"(Tag).zip", "", "(Tag)"},
      {"README", "README", "README"},
      {"Game  .zip", "Game", "Game"},
      {"2048.nes", "2048", "2048"},
      {"Doom (v1.9).wad", "Doom", "Doom (v1.9)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RomScanner::display_name(c.file), c.display) << c.file;
    EXPECT_EQ(RomScanner::full_name(c.file), c.full) << c.file;
  }
}

// The names as the two expressions make them, each run over the whole name.
std::string by_expression(const Glib::RefPtr<Glib::Regex>& regex, std::string name) {
  // This has to come first, because \w also matches an underscore. "a.b_c" becomes "a.b c", whose
  // tail is no longer an extension, so it stays whole; matched before the replacement it would
  // lose ".b_c".
  std::replace(name.begin(), name.end(), '_', ' ');
  // Replaces each match, so one name can lose both ends: "01 - Pilotwings (Europe).sfc" drops "01
  // - " and then " (Europe).sfc".
  return regex->replace_literal(name.c_str(), 0, "", Glib::Regex::MatchFlags::DEFAULT);
}

// Every name up to five characters long over the characters the expressions care about, and
// longer random ones: the names worked out for plain ASCII are the expressions' own.
TEST(RomScannerNames, PlainNamesGetTheNamesTheExpressionsGive) {
  const auto optimize = Glib::Regex::CompileFlags::OPTIMIZE;
  // Matches a leading number with its dash, or the tags and blanks directly before the extension.
  // Round tags allow just word characters, blanks and dots, so "Game (U) (a-b).zip" becomes "Game
  // (U) (a-b)". Square brackets match greedily, so "Game [a] x [b].zip" becomes "Game".
  const auto display =
      Glib::Regex::create(R"((^\d* ?- ?)|(\([\w \.]*\)|\[.*\]| *?)*\.\w*$)", optimize);
  // Takes the last extension and the blanks before it, nothing else: "Game.tar.gz" gives
  // "Game.tar".
  const auto full = Glib::Regex::create(R"( *?\.\w*$)", optimize);
  // Eleven characters, so the names of one to five characters number 11 + 121 + 1331 + 14641 +
  // 161051 = 177155. Each further character multiplies the run time.
  const std::string alphabet = "0 -._()[]aZ";
  std::vector<std::string> names = {"",
                                    "01 - Pilotwings (Europe).sfc",
                                    "1-2-3.zip",
                                    "- Dash.nes",
                                    "12 -.zip",
                                    "Game (USA) [!] (Rev 1).zip",
                                    "Game [a] x [b].zip",
                                    "Game (v1.0) .smc",
                                    "Game (U) (a-b).zip",
                                    "Game.(x).zip",
                                    "Game.tar.gz",
                                    "Game.",
                                    "Game .",
                                    "(x)",
                                    ".zip",
                                    "a.b-c",
                                    "[BIOS] Console (World).bin",
                                    "Game~1 {Hack} (Europe).gba"};
  // Holds the names of the previous length. Starting from the empty name, the first round yields
  // the eleven single characters.
  std::vector<std::string> shorter = {""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const auto& stem : shorter)
      for (char c : alphabet) longer.push_back(stem + c);
    names.insert(names.end(), longer.begin(), longer.end());
    // Has to follow the insert above, which still reads the names this moves away.
    shorter = std::move(longer);
  }
  // A fixed seed gives the same names on each run, so a failure can be repeated.
  std::mt19937 random(16);
  for (int i = 0; i < 20000; ++i) {
    std::string name;
    // Lengths run from 6 to 19, starting where the exhaustive part stops.
    const int length = 6 + static_cast<int>(random() % 14);
    for (int j = 0; j < length; ++j) name += alphabet[random() % alphabet.size()];
    names.push_back(name);
  }
  for (const auto& name : names) {
    // ASSERT stops at the first differing name instead of printing thousands of them. The quotes
    // make blanks at either end visible.
    ASSERT_EQ(RomScanner::display_name(name), by_expression(display, name)) << '"' << name << '"';
    ASSERT_EQ(RomScanner::full_name(name), by_expression(full, name)) << '"' << name << '"';
  }
}

// An empty pattern means the setting names no extension, which is different from a pattern that
// matches nothing.
struct PatternCase {
  const char* extensions;
  std::optional<std::string> pattern;
};

TEST(RomScannerPattern, AcceptsEverySeparatorAndNoExtensionMeansNoPattern) {
  // Commas, semicolons and blanks all separate, and a leading dot is dropped. A single extension
  // gets no group, and a setting made of nothing but separators counts as empty.
  const PatternCase cases[] = {
      {"smc", "\\.smc$"},           {"zip, 7z", "\\.(zip|7z)$"}, {".smc;.sfc", "\\.(smc|sfc)$"},
      {"smc sfc", "\\.(smc|sfc)$"}, {"", std::nullopt},          {" .;, ", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RomScanner::extension_pattern(c.extensions), c.pattern) << c.extensions;
}

// The selection is given as positions in names, in ascending order.
struct SelectCase {
  const char* extensions;
  std::vector<std::string> names;
  std::vector<std::size_t> selected;
};

TEST(RomScannerPattern, SelectsNamesEndingInAnExtensionInAnyCase) {
  // The extension must end the whole name and follow a dot, so "game.smc.txt" and plain "smc" are
  // refused. The name with a line break checks that an extension at the end of a line inside the
  // name does not count.
  const SelectCase cases[] = {
      {"smc", {"GAME.SMC", "game.smc.txt", "smc", "a.smc"}, {0, 3}},
      {"smc,sfc", {"a.sfc", "b.zip", "c.Smc", "d.sfc"}, {0, 2, 3}},
      {"", {"a", "b.zip"}, {0, 1}},
      {"zip", {"fake.zip\nreadme", "real.zip"}, {1}},
      {"zip", {}, {}},
  };
  for (const auto& c : cases) {
    RomScanner scanner(c.extensions);
    EXPECT_EQ(scanner.select_games(c.names), c.selected) << c.extensions;
  }
}

TEST(RomScannerPattern, ABadExtensionCountsEveryFile) {
  // The open bracket makes the pattern invalid as a regular expression. The scanner then has no
  // pattern and selects all names, as with an empty setting.
  RomScanner scanner("zi(p");
  EXPECT_FALSE(scanner.has_pattern());
  EXPECT_EQ(scanner.select_games({"a.txt", "b"}), (std::vector<std::size_t>{0, 1}));
}

class RomScannerListing : public ::testing::Test {
 protected:
  RomScanner::Listing list(const std::string& extensions, const std::string& relative = "") {
    RomScanner scanner(extensions);
    RomScanner::Listing listing;
    const std::string path = relative.empty() ? dir.path() : dir / relative;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still gets the listing as it stands.
    EXPECT_TRUE(scanner.list(path, listing));
    return listing;
  }
  // Joins each game as name|id|full name, with "-" where no full name is set, so one comparison
  // covers all three.
  static std::vector<std::string> names(const RomScanner::Listing& listing) {
    std::vector<std::string> out;
    for (const auto& game : listing.games)
      out.push_back(game.name + "|" + game.id + "|" + game.full_name.value_or("-"));
    return out;
  }
  GameListTempDir dir;
};

TEST_F(RomScannerListing, SharedDisplayNamesShowFullNamesAndTagOnlyFilesAreSkipped) {
  for (const char* file : {"Tetris (USA).gb", "Tetris (Europe).gb", "Tetris [b1].gb", "(Tag).gb",
                           "Zelda.gb", "alpha.gb", ".hidden.gb", "notes.txt"})
    dir.write_file(file);
  auto listing = list("gb");
  auto shown = names(listing);
  // Five of the eight files remain: "(Tag).gb" cleans to an empty name, ".hidden.gb" is hidden and
  // "notes.txt" has another extension.
  ASSERT_EQ(shown.size(), 5u);
  std::sort(shown.begin() + 2, shown.end());  // the three Tetris keep the listing's order
  EXPECT_EQ(shown[0], "alpha|alpha.gb|-");
  EXPECT_EQ(shown[1].substr(0, 7), "Tetris|");
  EXPECT_EQ(shown.back(), "Zelda|Zelda.gb|-");
  std::vector<std::string> tetris;
  for (const auto& game : listing.games)
    if (game.name == "Tetris") tetris.push_back(game.full_name.value_or("-"));
  std::sort(tetris.begin(), tetris.end());
  EXPECT_EQ(tetris, (std::vector<std::string>{"Tetris (Europe)", "Tetris (USA)", "Tetris [b1]"}));
}

// Names that differ only in case sort together, but only the very same name counts as shared.
TEST_F(RomScannerListing, OnlyGamesOfTheVerySameNameShowTheirFullNames) {
  // Four spellings of one name and three equal Zetas. TETRIS and tetris each occur once in that
  // exact case, so they get no full name, while the two Tetris do.
  for (const char* file : {"Tetris (USA).gb", "TETRIS (Europe).gb", "Tetris [b1].gb", "tetris.gb",
                           "Alpha.gb", "Zeta (A).gb", "Zeta (B).gb", "Zeta (C).gb"})
    dir.write_file(file);
  auto shown = names(list("gb"));
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown[0], "Alpha|Alpha.gb|-");
  // The caseless order puts these four in places 1 to 4 but leaves their order among themselves to
  // the folder, so they are sorted by bytes before comparing.
  std::sort(shown.begin() + 1, shown.begin() + 5);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.begin() + 5),
            (std::vector<std::string>{"TETRIS|TETRIS (Europe).gb|-",
                                      "Tetris|Tetris (USA).gb|Tetris (USA)",
                                      "Tetris|Tetris [b1].gb|Tetris [b1]", "tetris|tetris.gb|-"}));
  std::sort(shown.begin() + 5, shown.end());
  EXPECT_EQ(shown[5], "Zeta|Zeta (A).gb|Zeta (A)");
  EXPECT_EQ(shown[7], "Zeta|Zeta (C).gb|Zeta (C)");
}

// The order is that of the caseless comparison, names it finds equal in the folder's own order.
TEST_F(RomScannerListing, GamesComeInTheCaselessOrderOfTheirShownNames) {
  for (const char* file :
       {"b.gb", "B.gb", "a_b.gb", "a b (USA).gb", "10 Pin.gb", "9 Lives.gb", "\xc3\x84pfel.gb",
        "apfel.gb", "Zelda.gb", "zelda [!].gb", "_x.gb", "(x) y.gb", "Ms. Pac-Man.gb", "Caf\xe9.gb",
        "\xef\xbc\xa1 wide.gb", "ABC.gb", "abc.gb", "01 - abc.gb", "~tilde.gb"})
    dir.write_file(file);
  std::vector<std::string> expected;
  // Reads the directory directly to learn its own order, which decides between equal names.
  // Nothing may be written to the folder between this and the listing below.
  DIR* folder = opendir(dir.path().c_str());
  while (const dirent* entry = readdir(folder))
    if (entry->d_name[0] != '.') expected.push_back(RomScanner::display_name(entry->d_name));
  closedir(folder);
  // The sort must be stable: "ABC.gb", "abc.gb" and "01 - abc.gb" all compare equal and have to
  // keep the order in which they were read.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return Utility::strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  std::vector<std::string> shown;
  for (const auto& game : list("gb").games) shown.push_back(game.name);
  EXPECT_EQ(shown, expected);
}

TEST_F(RomScannerListing, FoldersShowBlanksForUnderscoresAndHiddenOnesNeverAppear) {
  dir.make_folder("my_games");
  dir.make_folder("Arcade");
  dir.make_folder("arcade");
  dir.make_folder(".cache");
  dir.write_file("my_games/inside.zip");
  auto listing = list("zip");
  ASSERT_EQ(listing.folders.size(), 3u);
  // The id keeps the name on disk, which is needed to build the path; the underscore is replaced
  // in the shown name alone.
  EXPECT_EQ(listing.folders[2].id, "my_games");
  EXPECT_EQ(listing.folders[2].name, "my games");
  // The two spellings compare equal and may come in either order, so both places are checked
  // without regard to case.
  EXPECT_EQ(Utility::strcasecmp(listing.folders[0].name, "arcade"), 0);
  EXPECT_EQ(Utility::strcasecmp(listing.folders[1].name, "arcade"), 0);
  // A listing covers one level: the zip inside my_games is not among its games.
  EXPECT_TRUE(listing.games.empty());
}

TEST_F(RomScannerListing, FollowsLinksButNeverIntoAFolderItIsInside) {
  dir.make_folder("sub");
  dir.write_file("elsewhere/linked.zip");
  ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "sub/outside").c_str()), 0);
  // This link leads to the parent and the next to the listed folder itself. Following either would
  // re-enter a folder the scan is in, so both are left out, while "outside" leads elsewhere and is
  // kept.
  ASSERT_EQ(symlink(dir.path().c_str(), (dir / "sub/loop").c_str()), 0);
  ASSERT_EQ(symlink((dir / "sub").c_str(), (dir / "sub/self").c_str()), 0);
  ASSERT_EQ(symlink((dir / "elsewhere/linked.zip").c_str(), (dir / "sub/game.zip").c_str()), 0);
  // The name has the right extension but its target does not exist, so it must not show up as a
  // game.
  ASSERT_EQ(symlink((dir / "gone").c_str(), (dir / "sub/dangling.zip").c_str()), 0);

  RomScanner scanner("zip");
  RomScanner::Listing listing;
  ASSERT_TRUE(scanner.list(dir / "sub", listing));
  ASSERT_EQ(listing.folders.size(), 1u);
  EXPECT_EQ(listing.folders[0].id, "outside");
  ASSERT_EQ(listing.games.size(), 1u);
  EXPECT_EQ(listing.games[0].id, "game.zip");
}

TEST_F(RomScannerListing, ALinkToTheFolderAboveIsSkippedWithADebugLine) {
  dir.write_file("roms/Game.zip");
  dir.write_file("elsewhere/Other.zip");
  ASSERT_EQ(symlink("..", (dir / "roms/up").c_str()), 0);
  // Leads two levels up, past the temporary folder, so the check has to cover higher ancestors and
  // not just the direct parent.
  ASSERT_EQ(symlink("../..", (dir / "roms/way_up").c_str()), 0);
  LibPnd::LogCapture log;
  RomScanner scanner("zip");
  RomScanner::Listing listing;
  ASSERT_TRUE(scanner.list(dir / "roms", listing));
  EXPECT_TRUE(listing.folders.empty());
  ASSERT_EQ(listing.games.size(), 1u);
  // The listing also reports the key of the folder it read, equal to the one folder_key gives for
  // the same path.
  EXPECT_EQ(listing.key, *RomScanner::folder_key(dir / "roms"));
  const auto debug = log.texts(G_LOG_LEVEL_DEBUG);
  for (const char* link : {"up", "way_up"})
    EXPECT_NE(std::find(debug.begin(), debug.end(),
                        "RomScanner:157: skipping '" + (dir / "roms/") + link +
                            "': the scan is already inside it"),
              debug.end())
        << link;
}

TEST_F(RomScannerListing, LinksAreOfferedAfterTheRealFoldersAndInNameOrder) {
  for (const char* folder : {"b_real", "d_real", "outside"}) dir.make_folder(folder);
  // Created out of name order, so the sorted order seen below cannot come from the order of
  // creation.
  for (const char* link : {"c_link", "a_link", "e_link"})
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / link).c_str()), 0);
  // outside goes to the filter like any folder; the filter refuses it and one link to it.
  std::vector<std::string> offered;
  RomScanner scanner("");
  RomScanner::Listing listing;
  ASSERT_TRUE(
      scanner.list(dir.path(), listing, [&](const std::string& name, const RomScanner::FolderKey&) {
        offered.push_back(name);
        // False keeps a folder out of the listing. a_link and e_link share a target and both stay,
        // so refusing a second way to a folder is left to the filter.
        return name != "outside" && name != "c_link";
      }));
  // Only the first three, the real folders, are sorted, since they arrive in directory order. The
  // links stay untouched so that their own order is tested.
  std::sort(offered.begin(), offered.begin() + 3);
  EXPECT_EQ(offered, (std::vector<std::string>{"b_real", "d_real", "outside", "a_link", "c_link",
                                               "e_link"}));
  std::vector<std::string> ids;
  for (const auto& folder : listing.folders) ids.push_back(folder.id);
  // In the result, links and real folders are merged into one name order, whatever order they were
  // offered in.
  EXPECT_EQ(ids, (std::vector<std::string>{"a_link", "b_real", "d_real", "e_link"}));
}

TEST_F(RomScannerListing, ANameThatIsNotUtf8IsListedUnderItsOwnBytes) {
  const std::string raw = "Caf\xe9_Racer.zip";
  dir.write_file(raw);
  auto listing = list("zip");
  ASSERT_EQ(listing.games.size(), 1u);
  // The id must keep the exact bytes, or the file could not be found again. Just the shown name is
  // made valid, with the bad byte turned into the replacement character.
  EXPECT_EQ(listing.games[0].id, raw);
  EXPECT_TRUE(g_utf8_validate(listing.games[0].name.c_str(), -1, nullptr));
  EXPECT_EQ(listing.games[0].name, "Caf\xef\xbf\xbd Racer");
}

// Disc images pass 2 GiB; on 32-bit ARM a listing without large-file support lost them, or all.
TEST_F(RomScannerListing, AFileOverTwoGibibytesIsListedWithTheOthers) {
  dir.write_file("roms/Small.iso");
  dir.write_file("roms/Disc (Europe).iso");
  // Sparse: it takes no room on the disk.
  std::filesystem::resize_file(dir / "roms/Disc (Europe).iso", std::uintmax_t{3} << 30);
  RomScanner scanner("iso");
  RomScanner::Listing listing;
  ASSERT_TRUE(scanner.list(dir / "roms", listing));
  EXPECT_EQ(names(listing),
            (std::vector<std::string>{"Disc|Disc (Europe).iso|-", "Small|Small.iso|-"}));
  // Comparing as optionals makes a missing key a plain test failure instead of a dereference of
  // nothing.
  EXPECT_EQ(std::optional(listing.key), RomScanner::folder_key(dir / "roms"));
}

TEST_F(RomScannerListing, AFolderThatCannotBeListedGivesFalse) {
  RomScanner scanner("");
  RomScanner::Listing listing;
  // The return value tells a missing folder from an empty one, since the listing has no games in
  // either case.
  EXPECT_FALSE(scanner.list(dir / "missing", listing));
  EXPECT_TRUE(listing.games.empty());
}

}  // namespace
