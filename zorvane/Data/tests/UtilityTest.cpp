/*
 * Covers two groups of helpers: comparing and sorting names without regard to case, and deleting a
 * folder with all it contains. The comparison tests hold the different ways to order names against
 * each other, so that a plain comparison, a collation key and keys made in bulk agree. The
 * deletion tests build small trees in a temporary folder and check what is gone and, above all,
 * what must remain when symbolic links point out of the tree.
 */
#include "Data/Utility.h"

#include <giomm/init.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives -1, 0 or 1. Two comparisons may return different numbers for the same order, so only their
// signs can be compared: 5 gives 1 - 0 = 1 and -3 gives 0 - 1 = -1.
int sign(int value) { return (value > 0) - (value < 0); }

TEST(UtilityCompare, SortsCaselesslyAndTreatsCaseVariantsAsEqual) {
  auto cmp = Utility::get_strcasecmp();
  EXPECT_LT(cmp("apple", "Banana"), 0);
  EXPECT_LT(cmp("Banana", "cherry"), 0);
  EXPECT_GT(cmp("cherry", "apple"), 0);
  EXPECT_EQ(cmp("ABC", "abc"), 0);
}

TEST(UtilityCompare, CollationKeysOrderLikeTheComparison) {
  const std::vector<std::string> names = {"apple", "Banana", "cherry", "ABC", "abc", "", "Zeta",
                                          "zeta2", "Äpfel",  "b",      "B",   "10",  "9"};
  // Runs through all 13 times 13 ordered pairs, so each pair is compared both ways round and each
  // name with itself.
  for (const auto& a : names) {
    for (const auto& b : names) {
      auto key_a = Utility::collate_key(a.c_str());
      auto key_b = Utility::collate_key(b.c_str());
      EXPECT_EQ(sign(key_a.compare(key_b)), sign(Utility::strcasecmp(a.c_str(), b.c_str())))
          << a << " vs " << b;
    }
  }
}

// Keys made in bulk are GLib's very keys, so every list keeps its order, in every locale.
TEST(UtilityCompare, BulkCollationKeysAreTheKeysOfEveryLocale) {
  // The names mix plain ASCII, punctuation, a tab, letters outside ASCII, a byte that is not valid
  // UTF-8, an empty name and one of 600 characters. One literal is split before its "e" because a
  // hex escape would take that letter as a further digit.
  const std::vector<std::string> names = {"",
                                          "Alpha Quest 12 (USA)",
                                          "alpha quest 12 (usa)",
                                          "ALPHA_QUEST",
                                          "Zelda II - The Adventure of Link",
                                          "007 - GoldenEye",
                                          "[BIOS] Game Boy",
                                          "Ms. Pac-Man & Friends!",
                                          "tab\there",
                                          "a~b{c}|d",
                                          "\xc3\x84pfel",
                                          "Stra\xc3\x9f"
                                          "e",
                                          "Pok\xc3\xa9mon",
                                          "\xef\xbc\xa1 full width",
                                          "Caf\xe9 Latin-1",
                                          std::string(600, 'Q')};
  // Copied into a string at once, since the text setlocale returns may be overwritten by the next
  // call to it.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  int tried = 0;
  for (const char* locale : {"C", "C.UTF-8", "C.utf8", "de_DE.UTF-8", "de_DE.utf8", "en_US.UTF-8",
                             "fr_FR.UTF-8", "de_DE.ISO-8859-1", "en_US.ISO-8859-1"}) {
    // A locale that is not installed is skipped, so how many are tested depends on the machine.
    if (!std::setlocale(LC_ALL, locale)) continue;
    ++tried;
    // Made inside the loop, after the locale is set, so that the object is built under the same
    // locale in which its keys are compared.
    const Utility::CollationKeys key_of;
    for (const auto& name : names)
      EXPECT_EQ(key_of(name.c_str()), Utility::collate_key(name.c_str())) << locale << ": " << name;
    // A null name gets the key of the empty name.
    EXPECT_EQ(key_of(nullptr), Utility::collate_key(""));
  }
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_GT(tried, 0);
}

TEST(UtilityCompare, SortByNameIsStableAndPutsNullNamesFirst) {
  struct Item {
    const char* name;
    int order;
  };
  // The order numbers show what the names alone cannot: "abc" (1) and "ABC" (3) are equal and must
  // keep their order, so the result is the null name 2, then 1, 3, then Banana 4 and cherry 0.
  std::vector<Item> items = {{"cherry", 0}, {"abc", 1}, {nullptr, 2}, {"ABC", 3}, {"Banana", 4}};
  Utility::sort_by_name(items, [](const Item& item) { return item.name; });
  std::vector<int> orders;
  for (const auto& item : items) orders.push_back(item.order);
  EXPECT_EQ(orders, (std::vector<int>{2, 1, 3, 4, 0}));
}

class UtilityRemoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // giomm has to be initialised before its file objects are used.
    Gio::init();
    char templ[] = "/tmp/utility-test-XXXXXX";
    root_ = g_mkdtemp(templ);
  }
  void TearDown() override {
    // Gives the owner full rights on the root again, since remove_all needs them to list and empty
    // it.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  // The stream is a temporary, so the file is written and closed before the function returns.
  void touch(const fs::path& path) { std::ofstream(path) << "x"; }
  Glib::RefPtr<Gio::File> file(const fs::path& path) { return Gio::File::create_for_path(path); }

  fs::path root_;
};

TEST_F(UtilityRemoveTest, DeletesANestedTreeCompletely) {
  auto tree = root_ / "tree";
  fs::create_directories(tree / "a" / "b");
  fs::create_directories(tree / "c");
  touch(tree / "f1");
  touch(tree / "a" / "f2");
  touch(tree / "a" / "b" / "f3");
  EXPECT_TRUE(Utility::remove_directory_recursive(file(tree)));
  EXPECT_FALSE(fs::exists(tree));
}

TEST_F(UtilityRemoveTest, MissingFolderGivesNotFoundAndDeletesNothing) {
  touch(root_ / "keep");
  // EXPECT_THROW checks only the type of the exception. The inner catch looks at the error code
  // and then throws again, so that the outer check still sees the exception.
  EXPECT_THROW(
      {
        try {
          Utility::remove_directory_recursive(file(root_ / "missing"));
        } catch (const Gio::Error& error) {
          EXPECT_EQ(error.code(), Gio::Error::NOT_FOUND);
          throw;
        }
      },
      Gio::Error);
  EXPECT_TRUE(fs::exists(root_ / "keep"));
}

TEST_F(UtilityRemoveTest, NeverDescendsIntoASymbolicLink) {
  auto roms = root_ / "roms";
  fs::create_directories(roms / "sub");
  touch(roms / "game.rom");
  touch(roms / "sub" / "other.rom");
  auto cache = root_ / "cache";
  fs::create_directories(cache);
  // Both links lead out of the folder that is deleted. Following the first would empty the roms
  // folder, so the checks below look for the files there, including the nested one.
  fs::create_directory_symlink(roms, cache / "link");
  fs::create_symlink(roms / "game.rom", cache / "file-link");

  EXPECT_TRUE(Utility::remove_directory_recursive(file(cache)));
  EXPECT_FALSE(fs::exists(cache));
  EXPECT_TRUE(fs::exists(roms / "game.rom"));
  EXPECT_TRUE(fs::exists(roms / "sub" / "other.rom"));
}

TEST_F(UtilityRemoveTest, ALinkGivenAsTheFolderIsDeletedAsALink) {
  auto roms = root_ / "roms";
  fs::create_directories(roms);
  touch(roms / "game.rom");
  fs::create_directory_symlink(roms, root_ / "link");
  EXPECT_TRUE(Utility::remove_directory_recursive(file(root_ / "link")));
  // symlink_status looks at the link itself. A plain exists() follows the link, and would also be
  // false for a link left behind whose target is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "link")));
  EXPECT_TRUE(fs::exists(roms / "game.rom"));
}

// The folder can be deleted only once it is empty, so names with a leading dot have to be found by
// the listing too, in the top folder and in a hidden one.
TEST_F(UtilityRemoveTest, HiddenEntriesAreRemovedWithTheirFolder) {
  auto tree = root_ / "tree";
  fs::create_directories(tree / ".sub");
  touch(tree / ".hidden");
  touch(tree / ".sub" / "._children");
  touch(tree / "visible");
  EXPECT_TRUE(Utility::remove_directory_recursive(file(tree)));
  EXPECT_FALSE(fs::exists(tree));
}

}  // namespace
