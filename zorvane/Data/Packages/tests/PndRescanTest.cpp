/*
 * Follows a rescan from a fake package library through the index to the catalogue file and back.
 * The fixture library supplies the packages, the rescan drops those with unusable ids, sorts the
 * rest and saves them through a data interface rooted in a temporary folder. Several tests then
 * read the file as text, or load it into a second index and compare the two. The library has to
 * exist before the rescan, and a log capture has to be in place before it as well.
 */
#include "Data/Packages/PndData.h"

#include "testsupport/PndLibraryFixture.h"

#include "libquillory/DataInterface.h"
#include "pnd/testing/LogCapture.h"

#include <glib.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Data::Packages;
using TestSupport::FakeApp;
using TestSupport::FakePnd;

namespace {

class PndRescanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The returned string belongs to the caller, so it is copied into root_ and then freed.
    gchar* made = g_dir_make_tmp("pnd-rescan-XXXXXX", nullptr);
    root_ = made;
    g_free(made);
    store_ = std::make_shared<Quillory::DataInterface>(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string root_;
  std::shared_ptr<Quillory::DataInterface> store_;
};

std::vector<std::string> pnd_ids(const PndData& index) {
  std::vector<std::string> ids;
  // A package without an id appears as "?", so it still counts in comparisons.
  for (const auto& pnd : index.get_all_pnds()) ids.push_back(pnd->get_pnd_id().value_or("?"));
  return ids;
}

TEST_F(PndRescanTest, WritesTheCatalogueSortedAndReloadsToTheSameIndex) {
  // The packages are given with zeta first, so the sorted result cannot come from the input order.
  // The clock speed is text here, and "5000" lies outside the accepted range.
  TestSupport::PndLibraryFixture library({
      {"zeta", "zeta.pnd", {{"z.app", "Zeta", std::nullopt, "Game", "Arcade"}}},
      {"alpha",
       "alpha.pnd",
       {{"a.one", "One", std::string("one-data"), "Game", std::nullopt, std::nullopt,
         std::string("run.sh"), std::string("-f"), std::string("600")},
        {"a.two", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::string("5000")}}},
  });
  PndData index(store_);
  // Fills the index and writes the file in one step; the test does no saving of its own.
  index.rescan();
  EXPECT_EQ(pnd_ids(index), (std::vector<std::string>{"alpha", "zeta"}));
  const std::string folder = library.folder();
  // The folder differs from run to run and is spliced into the expected text. Absent exec commands
  // and categories from the library are written as bare keys, while an absent title, description
  // or start folder is written as !!null. The clock speed of 5000 has become 0.
  EXPECT_EQ(Glib::file_get_contents(root_ + "/pnd_cache"),
            "- pnd_id: alpha\n"
            "  filename: alpha.pnd\n"
            "  path: " +
                folder +
                "\n"
                "  apps:\n"
                "  - id: a.one\n"
                "    appdata-dirname: one-data\n"
                "    title: One\n"
                "    description: !!null\n"
                "    clockspeed: 600\n"
                "    exec-command: run.sh\n"
                "    exec-arguments: -f\n"
                "    startdir: !!null\n"
                "    main-category: Game\n"
                "    subcategory1:\n"
                "    subcategory2:\n"
                "  - id: a.two\n"
                "    appdata-dirname: !!null\n"
                "    title: !!null\n"
                "    description: !!null\n"
                "    clockspeed: 0\n"
                "    exec-command:\n"
                "    exec-arguments: !!null\n"
                "    startdir: !!null\n"
                "    main-category:\n"
                "    subcategory1:\n"
                "    subcategory2:\n"
                "- pnd_id: zeta\n"
                "  filename: zeta.pnd\n"
                "  path: " +
                folder +
                "\n"
                "  apps:\n"
                "  - id: z.app\n"
                "    appdata-dirname: !!null\n"
                "    title: Zeta\n"
                "    description: !!null\n"
                "    clockspeed: 0\n"
                "    exec-command:\n"
                "    exec-arguments: !!null\n"
                "    startdir: !!null\n"
                "    main-category: Game\n"
                "    subcategory1: Arcade\n"
                "    subcategory2:\n"
                "\n");

  auto cache = store_->load<PndCache>("pnd_cache", std::string());
  // A second index is built from the file alone, without a rescan, so equal answers show that the
  // catalogue kept what lookups need.
  PndData reloaded(store_, cache);
  EXPECT_EQ(pnd_ids(reloaded), pnd_ids(index));
  for (const char* id : {"a.one", "a.two", "z.app"}) {
    auto before = index.get_app(id, std::nullopt, AppIdType::EXACT);
    auto after = reloaded.get_app(id, std::nullopt, AppIdType::EXACT);
    ASSERT_NE(after, nullptr) << id;
    EXPECT_EQ(after->get_title(), before->get_title());
    EXPECT_EQ(after->get_fullpath(), before->get_fullpath());
    EXPECT_EQ(after->get_clockspeed(), before->get_clockspeed());
  }
  EXPECT_EQ(reloaded.get_main_category_names(), index.get_main_category_names());
}

TEST_F(PndRescanTest, ACatalogueWithALatin1TitleIsWrittenAndReloadsWithTheSameBytes) {
  // The lone byte 0xe9 is an accented e in Latin-1 but is not valid UTF-8. A hex escape runs until
  // the first character that is no hex digit, here the space, and in the file name the dot.
  const std::string title = "Caf\xe9 Racer";
  const std::string filename = "caf\xe9.pnd";
  TestSupport::PndLibraryFixture library(
      {{"cafe", filename, {{"cafe.app", title, std::nullopt, "Game", "Arcade"}}}});
  PndData index(store_);
  index.rescan();
  const std::string text = Glib::file_get_contents(root_ + "/pnd_cache");
  // Text that is not valid UTF-8 is stored in base64 under the YAML tag !!binary, which keeps the
  // bytes as they are and the file itself valid.
  EXPECT_NE(text.find("\n  filename: !!binary Y2Fm6S5wbmQ=\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    title: !!binary Q2Fm6SBSYWNlcg==\n"), std::string::npos) << text;

  PndData reloaded(store_, store_->load<PndCache>("pnd_cache", std::string()));
  auto app = reloaded.get_app("cafe.app", std::nullopt, AppIdType::EXACT);
  ASSERT_NE(app, nullptr);
  // Compares raw bytes, so a conversion to UTF-8 anywhere on the way would fail here.
  EXPECT_EQ(app->get_title(), title);
  EXPECT_EQ(app->get_fullpath(), library.folder() + filename);
}

TEST_F(PndRescanTest, AnIdInTwoPackagesResolvesToTheSmallestPndId) {
  TestSupport::PndLibraryFixture library({
      {"pkg-b", "b.pnd", {{"shared", "From B"}}},
      {"pkg-a", "a.pnd", {{"shared", "From A"}}},
  });
  PndData index(store_);
  index.rescan();
  auto app = index.get_app("shared", std::nullopt, AppIdType::EXACT);
  ASSERT_NE(app, nullptr);
  // The library lists pkg-b first, but packages are sorted before they are indexed, so the smaller
  // id pkg-a keeps the shared application id.
  EXPECT_EQ(app->get_package_id(), "pkg-a");
  auto pnds = index.get_app_pnds("shared");
  ASSERT_EQ(pnds.size(), 2u);
  EXPECT_EQ(pnds[0]->get_pnd_id(), "pkg-a");
  EXPECT_EQ(pnds[1]->get_pnd_id(), "pkg-b");
  // Naming the package still reaches the application that lost the shared id.
  EXPECT_EQ(index.get_app("shared", std::string("pkg-b"), AppIdType::EXACT)->get_title(), "From B");
}

// What the package library finds is held to the same ids as the catalogue it is stored in.
TEST_F(PndRescanTest, AScannedPackageOrApplicationWithAnUnusableIdIsLeftOut) {
  TestSupport::PndLibraryFixture library({
      {"../outside", "evil.pnd", {{"evil.app", "Evil"}}},
      {"good", "good.pnd", {{"a/b", "Slash"}, {"good.app", "Good"}}},
  });
  LibPnd::LogCapture log;
  PndData index(store_);
  index.rescan();
  EXPECT_EQ(pnd_ids(index), std::vector<std::string>{"good"});
  EXPECT_EQ(index.get_app("a/b", std::nullopt, AppIdType::EXACT), nullptr);
  EXPECT_NE(index.get_app("good.app", std::nullopt, AppIdType::EXACT), nullptr);
  // The refused ids must be missing from the saved file as well as from the index, or the next
  // load would meet them again.
  const std::string text = Glib::file_get_contents(root_ + "/pnd_cache");
  EXPECT_EQ(text.find("outside"), std::string::npos) << text;
  EXPECT_EQ(text.find("a/b"), std::string::npos) << text;
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  // One warning is for the package and one for the application "a/b"; "evil.app" goes with its
  // package and gets none. The count is asserted first because the next check reads the first
  // element.
  ASSERT_EQ(warnings.size(), 2u);
  // After a scan the message names the package file as the source, where a load names the
  // catalogue.
  EXPECT_EQ(warnings[0], "PndCache:20: skipping the package '../outside' in '" + library.folder() +
                             "evil.pnd': an id must be a single path element");
}

TEST_F(PndRescanTest, AFailedSaveStillLeavesAUsableIndex) {
  TestSupport::PndLibraryFixture library({{"pkg", "pkg.pnd", {{"the.app", "T"}}}});
  // A plain file stands where the data interface expects its folder, so the catalogue cannot be
  // written below it.
  Glib::file_set_contents(root_ + "/not-a-folder", "x");
  PndData index(std::make_shared<Quillory::DataInterface>(root_ + "/not-a-folder"));
  // The failed save must not throw out of the rescan or discard the packages found; the index is
  // filled all the same.
  index.rescan();
  EXPECT_NE(index.get_app("the.app", std::nullopt, AppIdType::EXACT), nullptr);
}

}  // namespace
