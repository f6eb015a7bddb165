/*
 * Checks the compact store for a folder's games against ordinary game objects made from the same
 * texts, and checks that filtering it keeps names and ids together. Records are added first,
 * trimmed, then read by index or turned into objects. The platform and root folder from the
 * fixture are there to serve as provider and parent of those objects.
 */
#include "Data/GameList/GameRecords.h"

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "testsupport/GameListTempDir.h"

#include <giomm/init.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

using Data::GameList::GameFolder;
using Data::GameList::GameItem;
using Data::GameList::GameRecords;

namespace {

// Copies the view so that it can be compared with a game's optional string; a missing text stays
// missing and does not become empty.
std::optional<std::string> text_of(const std::optional<std::string_view>& text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

class GameRecordsTest : public ::testing::Test {
 protected:
  // The configuration folder is set before the platform is made. No ROM folder is created, as the
  // games here come from the tests and not from a scan.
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
  // The folder and the platform are let go before the shutdown, so that the fixture holds none of
  // them while it runs.
  void TearDown() override {
    root_.reset();
    platform_.reset();
    Data::Provider::shutdown();
  }

  // Declared first and therefore destroyed last, after the pointers below it.
  GameListTempDir dir;
  std::shared_ptr<Platform> platform_;
  std::shared_ptr<GameFolder> root_;
};

// Names and full names inside the id share its bytes, others are held apart: either way a game
// reads back exactly as the object made of the same texts, its fall-backs to the name included.
TEST_F(GameRecordsTest, EachGameReadsBackAsTheObjectOfItsTexts) {
  struct Case {
    std::string name;
    std::optional<std::string> id;
    std::optional<std::string> full_name;
  };
  // The table mixes texts that are parts of the id, texts that are not, missing ones, empty ones,
  // a byte that is not UTF-8 and a name that differs from the id in case alone.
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
  GameRecords games;
  for (const auto& c : cases) {
    games.add(c.name, c.id ? std::optional<std::string_view>(*c.id) : std::nullopt,
              c.full_name ? std::optional<std::string_view>(*c.full_name) : std::nullopt);
  }
  // Trimmed before reading, so that each text is checked after its storage may have moved.
  games.shrink_to_fit();
  ASSERT_EQ(games.size(), std::size(cases));
  for (std::size_t i = 0; i < games.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name + " / " + c.id.value_or("-") + " / " + c.full_name.value_or("-"));
    const auto object =
        GameItem::create(c.name, platform_->get_provider(), root_, c.id, c.full_name);
    // These getters fall back to the name: {"Tetris", no id} must give "Tetris" as id. The "own"
    // getters below must report no value for the same record.
    EXPECT_EQ(games.get_name(i), object->get_name());
    EXPECT_EQ(games.get_id(i), object->get_id());
    EXPECT_EQ(games.get_full_name(i), object->get_full_name());
    EXPECT_EQ(text_of(games.get_own_id(i)), object->get_own_id());
    EXPECT_EQ(text_of(games.get_own_full_name(i)), object->get_own_full_name());

    // Makes an object from the record alone; comparing the own texts shows that a fall-back has
    // not been stored as if it had been given.
    const auto made = games.make_game(i, platform_->get_provider(), root_);
    EXPECT_EQ(made->get_name(), object->get_name());
    EXPECT_EQ(made->get_own_id(), object->get_own_id());
    EXPECT_EQ(made->get_own_full_name(), object->get_own_full_name());
    EXPECT_EQ(made->get_parent(), root_);
    EXPECT_EQ(made->get_provider(), platform_->get_provider());
  }
}

TEST_F(GameRecordsTest, KeepIfKeepsTheOtherGamesInTheirOrder) {
  GameRecords games;
  for (const char* id : {"a.gb", "b.gb", "c.gb", "d.gb"})
    games.add(std::string_view(id, 1), std::string_view(id), std::nullopt);
  // Indices count the records as they were before the call: 0 and 2 stay, and "c.gb" is then found
  // at 1.
  games.keep_if([](std::size_t i) { return i != 1 && i != 3; });
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games.get_id(0), "a.gb");
  EXPECT_EQ(games.get_id(1), "c.gb");
  EXPECT_EQ(games.get_name(1), "c");
  // Dropping the rest must leave a properly empty store.
  games.keep_if([](std::size_t) { return false; });
  EXPECT_TRUE(games.empty());
}

}  // namespace
