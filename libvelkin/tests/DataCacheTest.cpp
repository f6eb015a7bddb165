/*
 * Runs the discovery cache against a recording package library: a test fills library_->box with
 * records, asks the cache, then compares ids, paths and counts of library calls. The cache belongs
 * to the whole process, so the fixture empties it around each test. The list and lookup getters
 * scan by themselves when nothing has been scanned, so the box must be set before the first of
 * them runs; a later change to it shows after rescan(), or after clear() and another getter. Lists
 * come out in reverse box order, while a lookup by application id gives the record that stands
 * first in the box.
 */
#include "libvelkin/Apps/DataCache.h"

#include "VelkinFixture.h"

#include <gmock/gmock.h>

using Pandora::Apps::DataCache;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class DataCacheTest : public VelkinFixture {
 protected:
  void SetUp() override {
    // Must come before a test touches library_: the base installs the recording library, and the
    // pointer is null until then.
    VelkinFixture::SetUp();
    write_apps_conf("autodiscovery.searchpath = /cards/*\noverrides.searchpath = /overrides\n");
  }

  // The ids of the applications, in list order.
  template <typename List>
  static std::vector<std::string> ids(const List& apps) {
    std::vector<std::string> result;
    // A missing id still takes its place in the compared list, as "(null)", instead of shortening
    // it.
    for (const auto& app : apps) result.push_back(app->get_id().value_or("(null)"));
    return result;
  }

  static std::vector<std::string> pnd_ids(const DataCache::PndList& pnds) {
    std::vector<std::string> result;
    for (const auto& pnd : pnds) result.push_back(pnd->get_id().value_or("(null)"));
    return result;
  }
};

TEST_F(DataCacheTest, DiscoverySearchesTheConfiguredPaths) {
  DataCache::rescan();
  const auto searches = library_->calls_named("disco_search");
  ASSERT_EQ(searches.size(), 1u);
  // The wildcard reaches the library as written; the cache does not expand it.
  EXPECT_THAT(searches[0].args, ElementsAre("/cards/*", "/overrides"));
}

TEST_F(DataCacheTest, TwoApplicationsOfOnePackageComeOutInReverseBoxOrder) {
  auto a = record("/card/", "game.pnd", "pkg", "a");
  auto b = record("/card/", "game.pnd", "pkg", "b");
  // Only b gets a title, so the check on the front application proves that the whole record came
  // along and not just its id.
  b.title = "B's title";
  library_->box = {{a, b}};

  EXPECT_THAT(ids(DataCache::get_all_apps()), ElementsAre("b", "a"));
  const auto pnds = DataCache::get_all_pnds();
  ASSERT_EQ(pnds.size(), 1u);
  EXPECT_THAT(ids(pnds[0]->get_apps()), ElementsAre("b", "a"));
  EXPECT_EQ(pnds[0]->get_apps().front()->get_title(), "B's title");
  EXPECT_EQ(pnds[0]->get_id(), "pkg");
  EXPECT_EQ(pnds[0]->get_path(), "/card/");
  EXPECT_EQ(pnds[0]->get_filename(), "game.pnd");
  EXPECT_EQ(pnds[0]->get_fullpath(), "/card/game.pnd");
}

TEST_F(DataCacheTest, PackagesComeOutInTheOrderTheirKeysFirstAppearInReverseBoxOrder) {
  library_->box = {{record("/c/", "p.pnd", "P", "p1"), record("/c/", "p.pnd", "P", "p2"),
                    record("/c/", "q.pnd", "Q", "q1")}};
  // Backwards the box reads q1, p2, p1, so key Q turns up before P although P fills the first two
  // places.
  EXPECT_THAT(pnd_ids(DataCache::get_all_pnds()), ElementsAre("Q", "P"));
  EXPECT_EQ(DataCache::get_pnd("P")->get_apps().size(), 2u);
}

TEST_F(DataCacheTest, AnIdInTwoPackagesResolvesToTheFirstInBoxOrder) {
  auto first = record("/c/", "one.pnd", "one", "shared");
  first.title = "first";
  auto second = record("/c/", "two.pnd", "two", "shared");
  second.title = "second";
  library_->box = {{first, second}};

  EXPECT_EQ(DataCache::get_app("shared")->get_title(), "first");
  // Sharing an application id does not merge the packages; both stay listed, the later one in
  // front.
  EXPECT_THAT(pnd_ids(DataCache::get_all_pnds()), ElementsAre("two", "one"));
}

TEST_F(DataCacheTest, OnePackageFileOnTwoCardsIsOnePackageHoldingTheLaterOne) {
  library_->box = {{record("/media/card1/", "game.pnd", "pkg", "game"),
                    record("/media/card2/", "game.pnd", "pkg", "game")}};

  const auto pnds = DataCache::get_all_pnds();
  ASSERT_EQ(pnds.size(), 1u);
  ASSERT_EQ(pnds[0]->get_apps().size(), 1u);
  // The two lookups differ on purpose here: walking backwards, the package takes card2's copy and
  // drops card1's as already seen, while the lookup by application id gives card1's. The full list
  // keeps both.
  EXPECT_EQ(pnds[0]->get_path(), "/media/card2/");
  EXPECT_EQ(DataCache::get_app("game")->get_path(), "/media/card1/");
  EXPECT_EQ(DataCache::get_all_apps().size(), 2u);
}

TEST_F(DataCacheTest, AnApplicationWithoutPackageIdFormsItsOwnPackage) {
  library_->box = {{record("/c/", "solo.pnd", std::nullopt, "solo")}};
  const auto pnd = DataCache::get_pnd("solo");
  ASSERT_TRUE(pnd);
  // The application's id serves as lookup key and as get_id(), while get_package_id() still tells
  // that none was given.
  EXPECT_EQ(pnd->get_id(), "solo");
  EXPECT_EQ(pnd->get_package_id(), std::nullopt);
}

TEST_F(DataCacheTest, AKeyWhoseApplicationsAllWentToAnotherPackageYieldsNoPackage) {
  // Reverse box order takes "k2"'s copy first; "k1" then has nothing left.
  library_->box = {{record("/c/", "x.pnd", "k1", "a"), record("/c/", "x.pnd", "k2", "a")}};
  // Both records have file name "x.pnd" and id "a", so they count as one application even though
  // their package ids differ.
  EXPECT_THAT(pnd_ids(DataCache::get_all_pnds()), ElementsAre("k2"));
  EXPECT_EQ(DataCache::get_pnd("k1"), nullptr);
}

TEST_F(DataCacheTest, TheSeenTestKeysOnFileNameAndIdNotOnTheirJoinedText) {
  // Joined without a separator both pairs would read "abc" ("ab" + "c" and "a" + "bc"), and one
  // application would be lost as a duplicate.
  library_->box = {{record("/c/", "ab", "one", "c"), record("/c/", "a", "two", "bc")}};
  EXPECT_THAT(pnd_ids(DataCache::get_all_pnds()), ElementsAre("two", "one"));
}

TEST_F(DataCacheTest, ApplicationsWithoutIdsAreListedButNotIndexed) {
  library_->box = {{record("/c/", "x.pnd", std::nullopt, std::nullopt)}};
  EXPECT_EQ(DataCache::get_all_apps().size(), 1u);
  // With neither a package id nor an application id there is no key to look this package up by,
  // yet the list still has it.
  const auto pnds = DataCache::get_all_pnds();
  ASSERT_EQ(pnds.size(), 1u);
  EXPECT_EQ(pnds[0]->get_id(), std::nullopt);
}

TEST_F(DataCacheTest, NoBoxOrAnEmptyBoxLeavesAnEmptyScannedCache) {
  using Box = std::optional<std::vector<LibPnd::DiscoRecord>>;
  // The first round has no box at all, the second a box with no records; both must look the same
  // to callers.
  for (const Box& box : {Box(), Box(std::vector<LibPnd::DiscoRecord>())}) {
    // The first round leaves a scanned cache behind. Without clearing it the second would not
    // search, and its count would be 0.
    DataCache::clear();
    library_->calls.clear();
    library_->box = box;
    EXPECT_THAT(DataCache::get_all_pnds(), IsEmpty());
    EXPECT_THAT(DataCache::get_all_apps(), IsEmpty());
    EXPECT_EQ(DataCache::get_app("x"), nullptr);
    // One search for three getter calls: an empty result counts as scanned.
    EXPECT_EQ(library_->count("disco_search"), 1u);
  }
}

TEST_F(DataCacheTest, TheGettersScanOnlyWhenTheCacheIsEmpty) {
  library_->box = {{record("/c/", "x.pnd", "x", "x")}};
  DataCache::get_all_pnds();
  DataCache::get_all_apps();
  DataCache::get_pnd("x");
  // An unknown id is answered from the scanned cache and must not start another search.
  DataCache::get_app("missing");
  EXPECT_EQ(library_->count("disco_search"), 1u);
  DataCache::clear();
  DataCache::get_app("x");
  EXPECT_EQ(library_->count("disco_search"), 2u);
}

TEST_F(DataCacheTest, AFailedConfigurationLoadLeavesAnEmptyCacheThatDoesNotScanAgain) {
  // A line without "=" makes the whole file malformed, so no search path can be read from it.
  LibPnd::TempDir::write_file(temp_ / "apps.conf", "this line is no setting\n");
  library_->box = {{record("/c/", "x.pnd", "x", "x")}};

  EXPECT_THAT(DataCache::get_all_pnds(), IsEmpty());
  EXPECT_THAT(log_.texts(G_LOG_LEVEL_WARNING),
              ElementsAre("DataCache:24: Error loading apps config file: Error parsing config "
                          "file '" +
                          temp_.path() + "/apps.conf'."));
  EXPECT_THAT(DataCache::get_all_pnds(), IsEmpty());
  // The failed load stops before the search, and the second getter call does not even try the file
  // again.
  EXPECT_EQ(library_->count("disco_search"), 0u);
  EXPECT_EQ(library_->count("conf_fetch_by_path"), 1u);

  write_apps_conf("autodiscovery.searchpath = /cards\n");
  // Mending the file is not enough, since the failed attempt counts as a scan until the cache is
  // cleared.
  DataCache::clear();
  EXPECT_THAT(pnd_ids(DataCache::get_all_pnds()), ElementsAre("x"));
}

TEST_F(DataCacheTest, ObjectsHandedOutBeforeARescanStayValid) {
  library_->box = {{record("/c/", "x.pnd", "x", "x")}};
  const auto pnd = DataCache::get_pnd("x");
  library_->box = {{record("/c/", "y.pnd", "y", "y")}};
  DataCache::rescan();
  EXPECT_EQ(DataCache::get_pnd("x"), nullptr);
  // The shared pointer keeps the old package, its list and its applications alive after the cache
  // has dropped them.
  EXPECT_EQ(pnd->get_apps().front()->get_filename(), "x.pnd");
}

TEST_F(DataCacheTest, TheRunscriptPathComesFromTheScannedConfiguration) {
  write_apps_conf("pnd.searchpath = " + temp_.path() + "\npnd.runscript = run.sh\n");
  LibPnd::TempDir::write_file(temp_ / "run.sh", "");
  DataCache::rescan();
  // Changed after the scan, so the right answer can come only from the configuration the scan
  // kept.
  write_apps_conf("pnd.searchpath = /elsewhere\n");
  EXPECT_EQ(DataCache::get_runscript_path(), temp_ / "run.sh");
}

TEST_F(DataCacheTest, WithoutAScanTheRunscriptPathLoadsAConfigurationJustForTheQuestion) {
  write_apps_conf("pnd.searchpath = " + temp_.path() + "\npnd.runscript = run.sh\n");
  LibPnd::TempDir::write_file(temp_ / "run.sh", "");
  EXPECT_EQ(DataCache::get_runscript_path(), temp_ / "run.sh");
  EXPECT_EQ(library_->count("disco_search"), 0u);
  write_apps_conf("pnd.searchpath = /elsewhere\n");
  // Nothing was kept from the first question: the changed file is read afresh, names no runscript
  // that exists, and the default is returned.
  EXPECT_EQ(DataCache::get_runscript_path(), Pandora::Apps::Device::get_default_runscript());
}

TEST_F(DataCacheTest, AnUnreadableConfigurationGivesTheDefaultRunscriptAndAWarning) {
  Pandora::Apps::Device::set_default_runscript("/usr/pandora/scripts/pnd_run.sh");
  // Makes loading this path fail although SetUp() has written a well-formed file there.
  library_->conf_files[temp_ / "apps.conf"] = std::nullopt;
  EXPECT_EQ(DataCache::get_runscript_path(), "/usr/pandora/scripts/pnd_run.sh");
  EXPECT_THAT(log_.texts(G_LOG_LEVEL_WARNING),
              ElementsAre("DataCache:116: Error loading apps config file: Error parsing config "
                          "file '" +
                          temp_.path() + "/apps.conf'."));
}

}  // namespace
