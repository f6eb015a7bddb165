/*
 * Checks the path, extension, scrolling and typing rules behind the choosers without opening a
 * window. Pure text rules run through tables of cases, and each failure message names its case.
 * Rules that depend on what exists on disk use a small temporary folder tree, with the file tests
 * passed in as functions.
 */
#include "Layers/Controls/Chooser/ChooserPaths.h"

#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/Chooser/ChooserSelector.h"
#include "testsupport/GameListTempDir.h"

using Layers::Controls::Chooser::ChooserPaths;
using Layers::Controls::Chooser::ChooserSelector;

namespace {

// In "roms/../.." the first ".." cancels "roms" and the second has nothing left to cancel, so a
// relative path keeps it. An absolute path drops it at the top, and an empty path becomes ".".
TEST(ChooserPathsTest, NormaliseCollapsesComponents) {
  const struct {
    const char* path;
    const char* normalised;
  } cases[] = {
      {"/media/roms/", "/media/roms"},
      {"/media//roms/./snes", "/media/roms/snes"},
      {"/media/roms/../etc", "/media/etc"},
      {"/../..", "/"},
      {"/", "/"},
      {"//", "/"},
      {"roms/../..", ".."},
      {"", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooserPaths::normalise(c.path), c.normalised) << c.path;
}

// A plain prefix test would accept "/media/roms2" for the root "/media/roms"; the match has to end
// at a component boundary. The ".." case shows that paths are normalised before they are compared,
// and a relative path is not inside even "/".
TEST(ChooserPathsTest, InsideComparesWholeComponents) {
  const struct {
    const char* path;
    const char* root;
    bool inside;
  } cases[] = {
      {"/media/roms", "/media/roms", true},
      {"/media/roms/", "/media/roms", true},
      {"/media/roms/snes/a.smc", "/media/roms/", true},
      {"/media/roms2", "/media/roms", false},
      {"/media/roms2/a.smc", "/media/roms", false},
      {"/media/roms/../etc", "/media/roms", false},
      {"/media/rom", "/media/roms", false},
      {"/etc/passwd", "/", true},
      {"roms/a", "/", false},
      {"", "/media/roms", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooserPaths::is_inside(c.path, c.root), c.inside) << c.path << " in " << c.root;
  }
}

// At the root the answer is the root itself, without a trailing slash. "/media/roms2/x" has its
// parent outside the root, so it gives the root too.
TEST(ChooserPathsTest, ParentKeyNeverClimbsAboveTheRoot) {
  EXPECT_EQ(ChooserPaths::parent_key("/media/roms/snes", "/media/roms"), "/media/roms");
  EXPECT_EQ(ChooserPaths::parent_key("/media/roms/snes/", "/media/roms/"), "/media/roms");
  EXPECT_EQ(ChooserPaths::parent_key("/media/roms", "/media/roms/"), "/media/roms");
  EXPECT_EQ(ChooserPaths::parent_key("/media/roms/", "/media/roms"), "/media/roms");
  EXPECT_EQ(ChooserPaths::parent_key("/media/roms2/x", "/media/roms"), "/media/roms");
  EXPECT_EQ(ChooserPaths::parent_key("/", "/"), "/");
}

class ChooserFirstKeyTest : public testing::Test {
 protected:
  // "roms2" sits beside the root "roms" and shares its first letters, so the tests notice a root
  // check that compares text alone. "roms/empty" shows that a folder without children still
  // counts.
  ChooserFirstKeyTest() {
    dir_.write_file("roms/snes/mario.smc");
    dir_.make_folder("roms/empty");
    dir_.write_file("roms2/zelda.smc");
  }
  std::string root() const { return dir_ / "roms"; }
  static bool is_folder(const std::string& path) {
    return Glib::file_test(path, Glib::FileTest::IS_DIR);
  }
  static bool exists(const std::string& path) {
    return Glib::file_test(path, Glib::FileTest::EXISTS);
  }

  GameListTempDir dir_;
};

// A key that names a file gives the file's folder, and a missing one climbs until a folder exists:
// "roms/snes/gone/deeper/x.smc" passes two missing folders and stops at "roms/snes". Keys outside
// the root, empty or relative give the root, even when the file exists, as "roms2/zelda.smc" does.
TEST_F(ChooserFirstKeyTest, FileChooserOpensTheNearestExistingFolderInsideTheRoot) {
  const struct {
    std::string key;
    std::string first;
  } cases[] = {
      {dir_ / "roms/snes/mario.smc", dir_ / "roms/snes"},
      {dir_ / "roms/snes", dir_ / "roms/snes"},
      {dir_ / "roms/snes/gone.smc", dir_ / "roms/snes"},
      {dir_ / "roms/snes/gone/deeper/x.smc", dir_ / "roms/snes"},
      {dir_ / "roms/nothing/x.smc", dir_ / "roms"},
      {dir_ / "roms2/zelda.smc", dir_ / "roms"},
      {dir_ / "roms/../roms2/zelda.smc", dir_ / "roms"},
      {"/etc/passwd", dir_ / "roms"},
      {"", dir_ / "roms"},
      {"relative/x.smc", dir_ / "roms"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooserPaths::first_file_list_key(c.key, root(), is_folder, exists), c.first)
        << c.key;
  }
}

// Only the folder test is passed in, so "mario.smc" fails it like a missing name and the climb
// ends at "roms/snes".
TEST_F(ChooserFirstKeyTest, FolderChooserTreatsAFileAsMissing) {
  const struct {
    std::string key;
    std::string first;
  } cases[] = {
      {dir_ / "roms/snes/mario.smc", dir_ / "roms/snes"},
      {dir_ / "roms/empty", dir_ / "roms/empty"},
      {dir_ / "roms/empty/gone", dir_ / "roms/empty"},
      {dir_ / "roms2", dir_ / "roms"},
      {"/tmp", dir_ / "roms"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooserPaths::first_folder_list_key(c.key, root(), is_folder), c.first) << c.key;
  }
}

// A root that is a file, missing or not set gives "/"; an existing folder is kept, less its
// trailing slash.
TEST_F(ChooserFirstKeyTest, RootFallsBackToTheTopFolder) {
  EXPECT_EQ(ChooserPaths::choose_root(root() + "/", is_folder), root());
  EXPECT_EQ(ChooserPaths::choose_root(dir_ / "roms/snes/mario.smc", is_folder), "/");
  EXPECT_EQ(ChooserPaths::choose_root(dir_ / "missing", is_folder), "/");
  EXPECT_EQ(ChooserPaths::choose_root(std::nullopt, is_folder), "/");
}

// Spaces, tabs, commas and semicolons part the text, and a leading dot is dropped. One part needs
// no group; text with no parts gives no pattern at all rather than one that matches nothing.
TEST(ChooserExtensionsTest, TextGivesOnePatternOfItsParts) {
  const struct {
    std::optional<std::string> text;
    std::optional<std::string> pattern;
  } cases[] = {
      {std::nullopt, std::nullopt}, {"", std::nullopt},
      {" , ; .", std::nullopt},     {"smc", "\\.smc$"},
      {".smc", "\\.smc$"},          {"smc, sfc .zip", "\\.(smc|sfc|zip)$"},
      {"zip; 7z", "\\.(zip|7z)$"},  {"\tgb\t,gbc", "\\.(gb|gbc)$"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooserPaths::extension_pattern(c.text), c.pattern) << c.text.value_or("<null>");
  }
}

// Matching ignores case and needs the dot, so "Game.SFC" stays and a file named just "smc" goes.
TEST(ChooserExtensionsTest, EachNameIsMatchedOnItsOwn) {
  const struct {
    const char* extensions;
    std::vector<std::string> names;
    std::vector<std::string> kept;
  } cases[] = {
      {"smc, sfc .zip",
       {"Game.SFC", "game.sfc.bak", "a.zip", "smc", "b.smc"},
       {"Game.SFC", "a.zip", "b.smc"}},
      {"zip; 7z", {"a.ZIP", "b.7z", "c.rar"}, {"a.ZIP", "b.7z"}},
      // A line feed inside a name does not end it.
      {"smc", {"fake.smc\nreadme.txt", "trailing.smc\n", "real.smc"}, {"real.smc"}},
  };
  for (const auto& c : cases) {
    auto expression =
        ChooserPaths::compile_extension_pattern(ChooserPaths::extension_pattern(c.extensions));
    // Stops here on null, because a null expression would keep every name and hide the real cause.
    ASSERT_TRUE(expression) << c.extensions;
    EXPECT_EQ(ChooserPaths::filter_file_names(c.names, expression), c.kept) << c.extensions;
  }
}

// The unclosed group cannot compile and gives a null expression, the same value that turns
// filtering off.
TEST(ChooserExtensionsTest, NoExpressionKeepsEveryName) {
  const std::vector<std::string> names{"a.txt", "b"};
  EXPECT_EQ(ChooserPaths::filter_file_names(names, {}), names);
  EXPECT_FALSE(ChooserPaths::compile_extension_pattern("\\.(a$"));
}

// With 10 rows, selection 50 of 100 shows 45 to 54: five rows above it and four below. Near the
// ends the window stays full, so 97 shows 90 to 99 and 4 shows 0 to 9. An empty list gives bottom
// -1, so a loop from top to bottom draws nothing.
TEST(ChooserSelectorWindowTest, WindowFollowsTheSelection) {
  const struct {
    int selected, visible, count, top, bottom;
  } cases[] = {
      {2, 10, 3, 0, 2},      {0, 10, 3, 0, 2},   {50, 10, 100, 45, 54}, {97, 10, 100, 90, 99},
      {99, 10, 100, 90, 99}, {0, 10, 100, 0, 9}, {4, 10, 100, 0, 9},    {0, 3, 0, 0, -1},
  };
  for (const auto& c : cases) {
    const auto window = ChooserSelector::window_for(c.selected, c.visible, c.count);
    EXPECT_EQ(window.top, c.top) << c.selected << "/" << c.count;
    EXPECT_EQ(window.bottom, c.bottom) << c.selected << "/" << c.count;
  }
}

// For "a" the run is "abc/" and "abd/", so count 1 gives index 2. Count 2 gives -1, since
// "xyz.smc" ends the run before "ab.smc" is reached. Case matters, and "." misses ".." because
// that row is at index 0.
TEST(ChooserSelectorTypingTest, TypedLettersSelectWithinOneRun) {
  const std::vector<std::string> names{"..", "abc/", "abd/", "xyz.smc", "ab.smc"};
  const struct {
    const char* text;
    int count;
    int index;
  } cases[] = {
      {"a", 0, 1},  {"a", 1, 2},  {"a", 2, -1}, {"x", 0, 3},
      {"x", 1, -1}, {"A", 0, -1}, {".", 0, -1}, {"q", 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooserSelector::find_starting_with(names, c.text, c.count), c.index)
        << c.text << " " << c.count;
  }
  // Index 0 is never looked at.
  EXPECT_EQ(ChooserSelector::find_starting_with({"abc", "xyz", "abd"}, "a", 0), 2);
}

}  // namespace
