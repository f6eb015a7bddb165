#include "Data/GameList/RomScanner.h"

#include "Utility.h"
#include "testsupport/GameListTempDir.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using Data::GameList::RomScanner;

namespace {

struct NameCase {
  const char* file;
  const char* display;
  const char* full;
};

TEST(RomScannerNames, CleansFileNamesIntoDisplayAndFullNames) {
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

struct PatternCase {
  const char* extensions;
  std::optional<std::string> pattern;
};

TEST(RomScannerPattern, AcceptsEverySeparatorAndNoExtensionMeansNoPattern) {
  const PatternCase cases[] = {
      {"smc", "\\.smc$"},           {"zip, 7z", "\\.(zip|7z)$"}, {".smc;.sfc", "\\.(smc|sfc)$"},
      {"smc sfc", "\\.(smc|sfc)$"}, {"", std::nullopt},          {" .;, ", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RomScanner::extension_pattern(c.extensions), c.pattern) << c.extensions;
}

struct SelectCase {
  const char* extensions;
  std::vector<std::string> names;
  std::vector<std::size_t> selected;
};

TEST(RomScannerPattern, SelectsNamesEndingInAnExtensionInAnyCase) {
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
    std::vector<RomScanner::FolderKey> ancestors;
    if (auto key = RomScanner::folder_key(path)) ancestors.push_back(*key);
    EXPECT_TRUE(scanner.list(path, ancestors, listing));
    return listing;
  }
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
  std::sort(shown.begin() + 2, shown.end());  // the three Tetris keep the listing's order
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "alpha|alpha.gb|-");
  EXPECT_EQ(shown[1].substr(0, 7), "Tetris|");
  EXPECT_EQ(shown.back(), "Zelda|Zelda.gb|-");
  std::vector<std::string> tetris;
  for (const auto& game : listing.games)
    if (game.name == "Tetris") tetris.push_back(game.full_name.value_or("-"));
  std::sort(tetris.begin(), tetris.end());
  EXPECT_EQ(tetris, (std::vector<std::string>{"Tetris (Europe)", "Tetris (USA)", "Tetris [b1]"}));
}

TEST_F(RomScannerListing, FoldersShowBlanksForUnderscoresAndHiddenOnesNeverAppear) {
  dir.make_folder("my_games");
  dir.make_folder("Arcade");
  dir.make_folder("arcade");
  dir.make_folder(".cache");
  dir.write_file("my_games/inside.zip");
  auto listing = list("zip");
  ASSERT_EQ(listing.folders.size(), 3u);
  EXPECT_EQ(listing.folders[2].id, "my_games");
  EXPECT_EQ(listing.folders[2].name, "my games");
  EXPECT_EQ(Utility::strcasecmp(listing.folders[0].name, "arcade"), 0);
  EXPECT_EQ(Utility::strcasecmp(listing.folders[1].name, "arcade"), 0);
  EXPECT_TRUE(listing.games.empty());
}

TEST_F(RomScannerListing, FollowsLinksButNeverIntoAFolderItIsInside) {
  dir.make_folder("sub");
  dir.write_file("elsewhere/linked.zip");
  ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "sub/outside").c_str()), 0);
  ASSERT_EQ(symlink(dir.path().c_str(), (dir / "sub/loop").c_str()), 0);
  ASSERT_EQ(symlink((dir / "sub").c_str(), (dir / "sub/self").c_str()), 0);
  ASSERT_EQ(symlink((dir / "elsewhere/linked.zip").c_str(), (dir / "sub/game.zip").c_str()), 0);
  ASSERT_EQ(symlink((dir / "gone").c_str(), (dir / "sub/dangling.zip").c_str()), 0);

  RomScanner scanner("zip");
  RomScanner::Listing listing;
  std::vector<RomScanner::FolderKey> ancestors = {*RomScanner::folder_key(dir / "sub"),
                                                  *RomScanner::folder_key(dir.path())};
  ASSERT_TRUE(scanner.list(dir / "sub", ancestors, listing));
  ASSERT_EQ(listing.folders.size(), 1u);
  EXPECT_EQ(listing.folders[0].id, "outside");
  ASSERT_EQ(listing.games.size(), 1u);
  EXPECT_EQ(listing.games[0].id, "game.zip");
}

TEST_F(RomScannerListing, ANameThatIsNotUtf8IsListedUnderItsOwnBytes) {
  const std::string raw = "Caf\xe9_Racer.zip";
  dir.write_file(raw);
  auto listing = list("zip");
  ASSERT_EQ(listing.games.size(), 1u);
  EXPECT_EQ(listing.games[0].id, raw);
  EXPECT_TRUE(g_utf8_validate(listing.games[0].name.c_str(), -1, nullptr));
  EXPECT_EQ(listing.games[0].name, "Caf\xef\xbf\xbd Racer");
}

TEST_F(RomScannerListing, AFolderThatCannotBeListedGivesFalse) {
  RomScanner scanner("");
  RomScanner::Listing listing;
  EXPECT_FALSE(scanner.list(dir / "missing", {}, listing));
  EXPECT_TRUE(listing.games.empty());
}

}  // namespace
