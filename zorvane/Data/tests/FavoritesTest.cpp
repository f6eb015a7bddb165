/*
 * Checks the list of favourite game ids: when it signals a change, how it is written as a YAML
 * sequence, and which items of a file are accepted on loading. The fixture puts a data store on a
 * temporary folder, so a test can compare the saved text or load text it wrote itself. Ids are
 * unique and keep the order in which they were first added.
 */
#include "Data/Favorites.h"

#include "libquillory/DataInterface.h"
#include "pnd/testing/LogCapture.h"

#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FavoritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_mkdtemp writes the unique name into the buffer it is given, so this has to be a modifiable
    // array and not a pointer to a literal.
    char templ[] = "/tmp/favorites-test-XXXXXX";
    root_ = g_mkdtemp(templ);
    store_ = std::make_shared<Quillory::DataInterface>(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string text() { return Glib::file_get_contents(root_ + "/favorites"); }
  void save(Data::Favorites& favorites) {
    store_->save(favorites, std::string("favorites"), std::string());
  }
  std::shared_ptr<Data::Favorites> load() {
    return store_->load<Data::Favorites>("favorites", std::string());
  }

  std::string root_;
  std::shared_ptr<Quillory::DataInterface> store_;
};

// The signal follows the call, not the change: the repeated add is counted too, which makes three
// signals for two stored ids.
TEST_F(FavoritesTest, AddingTwiceSignalsTwiceAndKeepsOneCopy) {
  Data::Favorites favorites;
  int changes = 0;
  favorites.signal_changed().connect([&] { ++changes; });
  favorites.add("mario.smc");
  favorites.add("mario.smc");
  favorites.add("pkg|app");
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(favorites.contains("mario.smc"));
  save(favorites);
  EXPECT_EQ(text(), "- mario.smc\n- pkg|app\n\n");
}

// Unlike add, remove signals only when the id was there.
TEST_F(FavoritesTest, RemovingAnAbsentGameSignalsNothing) {
  Data::Favorites favorites;
  int changes = 0;
  favorites.signal_changed().connect([&] { ++changes; });
  favorites.remove("nothing");
  EXPECT_EQ(changes, 0);
  favorites.add("a");
  favorites.remove("a");
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(favorites.contains("a"));
}

TEST_F(FavoritesTest, AnEmptySequenceReadsBackEmptyAndTakesNewIds) {
  Data::Favorites empty;
  save(empty);
  EXPECT_EQ(text(), "[]\n\n");
  auto loaded = load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->get_ids().empty());
  loaded->add("one");
  save(*loaded);
  EXPECT_EQ(text(), "- one\n\n");
}

// The nested sequence is passed over without ending the load, and the second "a" is dropped, so
// the first one keeps its place.
TEST_F(FavoritesTest, ReadsScalarsAndSkipsOtherItems) {
  Glib::file_set_contents(root_ + "/favorites", "- a\n- [x, y]\n- b\n- a\n");
  auto loaded = load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->get_ids(), (std::vector<std::string>{"a", "b"}));
}

// A lone e9 byte before "." is not valid UTF-8, so that id alone is written as !!binary; its
// neighbour stays plain text.
TEST_F(FavoritesTest, AGameIdThatIsNotUtf8IsSavedAndReadBackWithItsBytes) {
  Data::Favorites favorites;
  favorites.add("Caf\xe9.smc");
  favorites.add("mario.smc");
  save(favorites);
  EXPECT_EQ(text(), "- !!binary Q2Fm6S5zbWM=\n- mario.smc\n\n");
  auto loaded = load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->get_ids(), (std::vector<std::string>{"Caf\xe9.smc", "mario.smc"}));
  EXPECT_TRUE(loaded->contains("Caf\xe9.smc"));
}

// A favourite's id names the game's settings file: one that is no single path element is dropped
// with a warning and the others are read.
TEST_F(FavoritesTest, IdsThatAreNoSinglePathElementAreSkippedWithAWarning) {
  const std::string planted = "./../../../../../../../../../../" + root_.substr(1) + "/secret.txt";
  // Four of the six items are refused: the path that climbs out, "..", "a/b" and the empty id.
  // Spaces, brackets and "|" are allowed, as the first and last items show.
  Glib::file_set_contents(root_ + "/favorites", "- Star Ferry (USA).nes\n- " + planted +
                                                    "\n- ..\n- a/b\n- ''\n- pkg|app\n");
  LibPnd::LogCapture log;
  auto loaded = load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->get_ids(), (std::vector<std::string>{"Star Ferry (USA).nes", "pkg|app"}));
  EXPECT_FALSE(loaded->contains(planted));
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  // Stops the test before the fixed indexes 0 and 3 are used. Warnings come in file order, so the
  // last one is for the empty id.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], "Favorites:54: skipping the game '" + planted +
                             "' in 'favorites': an id must be a single path element");
  EXPECT_EQ(warnings[3],
            "Favorites:54: skipping the game '' in 'favorites': an id must be a single path "
            "element");
}

// A wrong item is skipped, but a wrong root fails the whole load: a mapping throws instead of
// giving an empty list.
TEST_F(FavoritesTest, AFileThatIsNoSequenceFailsToLoad) {
  Glib::file_set_contents(root_ + "/favorites", "a: b\n");
  EXPECT_THROW(load(), Glib::Error);
}

}  // namespace
