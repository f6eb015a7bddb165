/*
 * Checks the package and application records by themselves, without an index or a file. Packages
 * are built by hand, and the tests look at how an application takes its values from the package it
 * was appended to, how packages compare and sort by id, and which clock speeds are kept.
 */
#include "Data/Packages/PndCache.h"
#include "Data/Packages/PndItem.h"

#include <gtest/gtest.h>

using namespace Data::Packages;

namespace {

std::shared_ptr<PndItem> make_pnd(std::optional<std::string> pnd_id) {
  auto pnd = std::make_shared<PndItem>();
  pnd->set_pnd_id(std::move(pnd_id));
  return pnd;
}

TEST(PndItemTest, FullPathJoinsPathAndFileNameAsTheyAre) {
  PndItem pnd;
  pnd.set_path(std::string("/media/card/pandora/apps/"));
  pnd.set_filename(std::string("game.pnd"));
  EXPECT_EQ(pnd.get_fullpath(), "/media/card/pandora/apps/game.pnd");
  // No separator is put in between, so a path has to end with a slash to give a usable result.
  pnd.set_path(std::string("/media/card"));
  EXPECT_EQ(pnd.get_fullpath(), "/media/cardgame.pnd");
}

TEST(PndItemTest, AnApplicationFollowsItsPackage) {
  auto pnd = make_pnd(std::string("pkg"));
  pnd->set_filename(std::string("a.pnd"));
  pnd->set_path(std::string("/p/"));
  auto app = std::make_shared<AppItem>();
  app->set_id(std::string("app"));
  pnd->append_app(app);
  // A package entry may name its file after its applications.
  pnd->set_filename(std::string("b.pnd"));
  EXPECT_EQ(app->get_filename(), "b.pnd");
  EXPECT_EQ(app->get_package_id(), "pkg");
  EXPECT_EQ(app->get_fullpath(), "/p/b.pnd");
  // The test gives up its pointer to the package, and the application must still answer with the
  // package's last values.
  pnd.reset();
  EXPECT_EQ(app->get_fullpath(), "/p/b.pnd");
}

TEST(PndItemTest, GetAppFindsTheFirstExactIdAndNeverAnAbsentOne) {
  PndItem pnd;
  for (auto id : {std::optional<std::string>(), std::optional<std::string>("a"),
                  std::optional<std::string>("a")}) {
    auto app = std::make_shared<AppItem>();
    app->set_id(id);
    pnd.append_app(app);
  }
  // The first entry has no id and is passed over, so the match is at index 1 and not its twin at
  // 2. Asking for "" must not find the entry without an id either.
  EXPECT_EQ(pnd.get_app("a"), pnd.get_apps()[1]);
  EXPECT_EQ(pnd.get_app("A"), nullptr);
  EXPECT_EQ(pnd.get_app(""), nullptr);
}

TEST(PndItemTest, ComparesPndIdsBytewiseWithAbsentFirst) {
  struct Case {
    std::optional<std::string> a, b;
    int expected;
  };
  // Upper case sorts before lower case, as 'B' is 0x42 and 'a' is 0x61. Bytes count as unsigned:
  // 0xc3 comes after 'z', which is 0x7a.
  const Case cases[] = {{"a", "b", -1},         {"b", "a", 1},
                        {"a", "a", 0},          {std::nullopt, "a", -1},
                        {"a", std::nullopt, 1}, {std::nullopt, std::nullopt, 0},
                        {"B", "a", -1},         {"\xc3\xa9", "z", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(make_pnd(c.a)->compare_to(*make_pnd(c.b)), c.expected)
        << c.a.value_or("<null>") << " " << c.b.value_or("<null>");
  }
}

TEST(PndItemTest, SortingIsStableByPndId) {
  auto b = make_pnd(std::string("B"));
  auto a1 = make_pnd(std::string("A"));
  auto a2 = make_pnd(std::string("A"));
  PndCache::PndList list = {b, a1, a2};
  PndCache::sort_pnds(list);
  // The lists compare pointers, so a1 and a2 changing places would show despite their equal ids.
  EXPECT_EQ(list, (PndCache::PndList{a1, a2, b}));
}

TEST(AppItemTest, AClockSpeedOutsideOneTo2000MhzCountsAsNone) {
  struct Case {
    uint32_t given, stored;
  };
  // Values above 2000 become 0 and are not cut down to the limit: 2001 is stored as 0.
  for (auto c : {Case{0, 0}, Case{1, 1}, Case{600, 600}, Case{2000, 2000}, Case{2001, 0},
                 Case{4294967295u, 0}}) {
    AppItem app;
    app.set_clockspeed(c.given);
    EXPECT_EQ(app.get_clockspeed(), c.stored) << c.given;
  }
}

TEST(AppItemDeathTest, AskingAnUnattachedApplicationForItsPackageIsFatal) {
  AppItem app;
  app.set_id(std::string("lonely"));
  // The call ends the process, so the death test runs it in a child process and matches what that
  // prints.
  EXPECT_DEATH(app.get_filename(), "AppItem:44: AppItem 'lonely' has not been associated");
}

}  // namespace
