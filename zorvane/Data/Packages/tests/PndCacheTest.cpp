/*
 * Checks the text form of the package catalogue in both directions: saving gives an exact YAML
 * text, and loading gives packages with their applications attached. A data interface rooted in a
 * temporary folder does the reading and writing, so the file lies directly in that folder. One
 * sample object and its text serve both the write test and the read test. Hand-written texts then
 * cover loose entries, refused ids and a root of the wrong kind.
 */
#include "Data/Packages/PndCache.h"

#include "libquillory/DataInterface.h"
#include "libquillory/RuntimeError.h"
#include "pnd/testing/LogCapture.h"

#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Data::Packages;

namespace {

class PndCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/pnd-cache-test-XXXXXX";
    root_ = g_mkdtemp(templ);
    store_ = std::make_shared<Quillory::DataInterface>(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string cache_text() { return Glib::file_get_contents(root_ + "/pnd_cache"); }
  void write_cache(const std::string& text) { Glib::file_set_contents(root_ + "/pnd_cache", text); }
  // The empty second argument keeps the file in the root folder itself, where cache_text and
  // write_cache look for it.
  std::shared_ptr<PndCache> load() { return store_->load<PndCache>("pnd_cache", std::string()); }

  std::string root_;
  std::shared_ptr<Quillory::DataInterface> store_;
};

// Pairs an application that has every field filled with one that has little more than an id, so
// that present, empty and absent values all occur in the text.
std::shared_ptr<PndCache> sample_cache() {
  auto pnd = std::make_shared<PndItem>();
  pnd->set_pnd_id(std::string("snes9x.pnd"));
  pnd->set_filename(std::string("snes9x.pnd"));
  pnd->set_path(std::string("/media/card/pandora/menu/"));
  auto app = std::make_shared<AppItem>();
  app->set_id(std::string("snes9x"));
  app->set_appdata_dirname(std::string("snes9x-data"));
  app->set_title(std::string("Snes9x"));
  app->set_description(std::string("Super Nintendo emulator"));
  app->set_clockspeed(600);
  app->set_exec_command(std::string("snes9x.sh"));
  app->set_exec_arguments(std::string("--fullscreen"));
  app->set_startdir(std::string("./"));
  app->set_main_category(std::string("Game"));
  app->set_subcategory1(std::string("Emulator"));
  app->set_subcategory2(std::string(""));
  pnd->append_app(app);
  auto bare = std::make_shared<AppItem>();
  bare->set_id(std::string("snes9x.tool"));
  // These four are empty strings rather than absent. In the text an empty string is a key with
  // nothing after it, while the fields left unset here are written as !!null.
  bare->set_exec_command(std::string(""));
  bare->set_main_category(std::string(""));
  bare->set_subcategory1(std::string(""));
  bare->set_subcategory2(std::string(""));
  pnd->append_app(bare);
  return std::make_shared<PndCache>(PndCache::PndList{pnd});
}

// Compared byte for byte, so key order, indentation and the closing blank line all count. A clock
// speed that was never set is written as 0, not as !!null.
const char* const kSampleText =
    "- pnd_id: snes9x.pnd\n"
    "  filename: snes9x.pnd\n"
    "  path: /media/card/pandora/menu/\n"
    "  apps:\n"
    "  - id: snes9x\n"
    "    appdata-dirname: snes9x-data\n"
    "    title: Snes9x\n"
    "    description: Super Nintendo emulator\n"
    "    clockspeed: 600\n"
    "    exec-command: snes9x.sh\n"
    "    exec-arguments: --fullscreen\n"
    "    startdir: ./\n"
    "    main-category: Game\n"
    "    subcategory1: Emulator\n"
    "    subcategory2:\n"
    "  - id: snes9x.tool\n"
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
    "\n";

TEST_F(PndCacheTest, WritesTheCatalogueFormat) {
  auto cache = sample_cache();
  store_->save(*cache, std::string("pnd_cache"), std::string());
  EXPECT_EQ(cache_text(), kSampleText);
}

TEST_F(PndCacheTest, ReadsBackEqualRecordsAttachedToTheirPackage) {
  write_cache(kSampleText);
  auto cache = load();
  ASSERT_NE(cache, nullptr);
  // The id is not in the text; it comes from the name the cache was loaded under.
  EXPECT_EQ(cache->get_id(), "pnd_cache");
  ASSERT_EQ(cache->get_pnd_list().size(), 1u);
  const auto& pnd = cache->get_pnd_list()[0];
  EXPECT_EQ(pnd->get_pnd_id(), "snes9x.pnd");
  EXPECT_EQ(pnd->get_path(), "/media/card/pandora/menu/");
  ASSERT_EQ(pnd->get_apps().size(), 2u);
  const auto& app = pnd->get_apps()[0];
  EXPECT_EQ(app->get_clockspeed(), 600u);
  EXPECT_EQ(app->get_subcategory2(), "");
  // The entry of an application holds no path; this one is joined from the folder and file name of
  // its package.
  EXPECT_EQ(app->get_fullpath(), "/media/card/pandora/menu/snes9x.pnd");
  const auto& bare = pnd->get_apps()[1];
  // Absent and empty stay apart on reading too: !!null gives no value, a bare key gives an empty
  // string.
  EXPECT_EQ(bare->get_title(), std::nullopt);
  EXPECT_EQ(bare->get_exec_command(), "");
  EXPECT_EQ(bare->get_package_id(), "snes9x.pnd");
  // Saving what was loaded must give the same bytes, which also covers the fields not compared
  // above.
  store_->save(*cache, std::string("pnd_cache"), std::string());
  EXPECT_EQ(cache_text(), kSampleText);
}

TEST_F(PndCacheTest, AnEmptyCatalogueRoundTrips) {
  PndCache empty;
  store_->save(empty, std::string("pnd_cache"), std::string());
  auto loaded = load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->get_pnd_list().empty());
}

TEST_F(PndCacheTest, ToleratesHandWrittenEntries) {
  // The first package lacks a path and applications, and the second names its file after its
  // applications. The application brings a file name and package id of its own, and a plain scalar
  // stands in both lists.
  write_cache(
      "- pnd_id: b\n"
      "  filename: b.pnd\n"
      "- pnd_id: a\n"
      "  apps:\n"
      "  - id: x\n"
      "    filename: elsewhere.pnd\n"
      "    package-id: other\n"
      "  - just a scalar\n"
      "  filename: a.pnd\n"
      "  path: /p/\n"
      "- 42\n");
  auto cache = load();
  ASSERT_NE(cache, nullptr);
  // The entry 42 is dropped. The two packages keep the order of the file, b before a, so loading
  // does not sort.
  ASSERT_EQ(cache->get_pnd_list().size(), 2u);
  EXPECT_EQ(cache->get_pnd_list()[0]->get_pnd_id(), "b");
  EXPECT_TRUE(cache->get_pnd_list()[0]->get_apps().empty());
  const auto& a = cache->get_pnd_list()[1];
  // Only the first application is pinned down; what becomes of the scalar entry is left open.
  ASSERT_GE(a->get_apps().size(), 1u);
  // The package's values win over the "elsewhere.pnd" and "other" written in the application's
  // entry.
  EXPECT_EQ(a->get_apps()[0]->get_filename(), "a.pnd");
  EXPECT_EQ(a->get_apps()[0]->get_package_id(), "a");
  EXPECT_EQ(a->get_apps()[0]->get_fullpath(), "/p/a.pnd");
}

// Package and application ids make the game ids that name game settings files: a package or an
// application whose id is no single path element is skipped with a warning, the rest is read.
TEST_F(PndCacheTest, IdsThatAreNoSinglePathElementAreSkippedWithAWarning) {
  write_cache(
      "- pnd_id: ../../outside\n"
      "  filename: evil.pnd\n"
      "  apps:\n"
      "  - id: evil.app\n"
      "- pnd_id: good\n"
      "  filename: good.pnd\n"
      "  apps:\n"
      "  - id: a/b\n"
      "  - id: ..\n"
      "  - id: good.app\n"
      "- filename: no-id.pnd\n");
  // The capture has to be in place before the load, which is when the warnings are logged.
  LibPnd::LogCapture log;
  auto cache = load();
  ASSERT_NE(cache, nullptr);
  // Two of three packages remain. One without any id is kept, since only an id that is present but
  // unusable leads to skipping.
  ASSERT_EQ(cache->get_pnd_list().size(), 2u);
  const auto& good = cache->get_pnd_list()[0];
  EXPECT_EQ(good->get_pnd_id(), "good");
  ASSERT_EQ(good->get_apps().size(), 1u);
  EXPECT_EQ(good->get_apps()[0]->get_id(), "good.app");
  EXPECT_EQ(good->get_apps()[0]->get_package_id(), "good");
  EXPECT_EQ(cache->get_pnd_list()[1]->get_filename(), "no-id.pnd");
  const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
  // Warnings follow the order of the file. A skipped package gives one line, and its applications
  // give none of their own.
  const std::vector<std::string> expected = {
      "PndCache:20: skipping the package '../../outside' in 'pnd_cache': an id must be a single "
      "path element",
      "PndCache:20: skipping the application 'a/b' in 'pnd_cache': an id must be a single path "
      "element",
      "PndCache:20: skipping the application '..' in 'pnd_cache': an id must be a single path "
      "element"};
  EXPECT_EQ(warnings, expected);
}

TEST_F(PndCacheTest, ARootThatIsNoSequenceFailsTheLoad) {
  // A mapping at the top level is an error for the whole load, unlike a bad entry inside the list,
  // which is passed over.
  write_cache("pnd_id: a\n");
  EXPECT_THROW(load(), Glib::Error);
}

}  // namespace
