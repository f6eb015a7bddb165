/*
 * Builds package files with the package script on a temporary card, lets the package library
 * discover them through a configuration written beside it, and checks what a rescan puts into the
 * index. The test follows the data all the way round: description, script, discovery, index, cache
 * text on disk, then a second index made from that text. The library instance and the application
 * cache are reached through static calls, so they outlive a fixture, and both set-up and tear-down
 * have to reset them.
 */
#include "Data/Packages/PndCache.h"
#include "Data/Packages/PndData.h"

#include "DevicePaths.h"
#include "libquillory/DataInterface.h"
#include "libvelkin/Apps/Apps.h"
#include "libvelkin/Apps/Device.h"
#include "pnd/DefaultLibrary.h"

#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/spawn.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Data::Packages;

namespace {

// Package files built by the package script on a temporary card, found by the package
// library's own discovery.
class PndTreeTest : public ::testing::Test {
 protected:
  // Three folders keep the roles apart: "card" holds the packages, "conf" the library's
  // configuration and "config" the cache file that the index writes. The new library is in place
  // before the application cache is cleared.
  void SetUp() override {
    gchar* made = g_dir_make_tmp("pnd-tree-XXXXXX", nullptr);
    // The string from GLib belongs to the caller, so it is copied into root_ before it is freed.
    root_ = made;
    g_free(made);
    std::filesystem::create_directories(root_ + "/card/pandora/apps");
    std::filesystem::create_directories(root_ + "/conf");
    std::filesystem::create_directories(root_ + "/config");
    // The search path names just the temporary card, which keeps packages installed on the machine
    // out of the expected text.
    Glib::file_set_contents(root_ + "/conf/apps.conf",
                            "autodiscovery.searchpath = " + root_ + "/card/pandora/apps\n");
    LibPnd::DefaultLibrary::Settings settings{root_ + "/conf", root_ + "/mnt", "df"};
    LibPnd::Library::set(std::make_shared<LibPnd::DefaultLibrary>(settings));
    Pandora::Apps::clear_pnd_cache();
  }
  // The library that points into the folder is let go before the folder itself is removed.
  void TearDown() override {
    Pandora::Apps::clear_pnd_cache();
    LibPnd::Library::set(nullptr);
    std::filesystem::remove_all(root_);
  }

  // Writes the description beside the card, not on it, and has the script pack it into the
  // searched folder. The function must return void because ASSERT_EQ leaves it with a plain
  // return.
  void make_pnd(const std::string& name, const std::string& description) {
    const std::string xml = root_ + "/" + name + ".xml";
    Glib::file_set_contents(xml, description);
    int status = -1;
    Glib::spawn_sync("",
                     {"bash", ZORVANE_SOURCE_DIR "/pnd/scripts/make-pnd.sh",
                      root_ + "/card/pandora/apps/" + name, xml},
                     Glib::SpawnFlags::SEARCH_PATH, {}, nullptr, nullptr, &status);
    ASSERT_EQ(status, 0) << name;
  }

  std::string root_;
};

// "zeta" is made before "alpha" but expected after it, so the test also shows that the stored
// order is not the order of creation. "alpha" sets many optional attributes and "zeta" few, which
// covers the stored form of both present and absent values.
TEST_F(PndTreeTest, ARescanWritesTheCacheAndReloadsToTheSameIndex) {
  make_pnd("zeta.pnd",
           "<package id=\"zeta\">"
           "<application id=\"zeta.app\" title=\"Zeta\" exec=\"z.sh\" main-category=\"Game\"/>"
           "</package>");
  make_pnd("alpha.pnd",
           "<package id=\"alpha\">"
           "<application id=\"alpha.one\" appdata=\"alpha-data\" title=\"One\" exec=\"one.sh\" "
           "arguments=\"-f\" clockspeed=\"600\" main-category=\"Game\" main-category1=\"Puzzle\"/>"
           "</package>");
  auto store = std::make_shared<Quillory::DataInterface>(root_ + "/config");
  PndData index(store);
  index.rescan();
  const std::string folder = root_ + "/card/pandora/apps/";
  // Absent values have different forms: a missing text such as the description is "!!null", a
  // missing clock speed is 0, and a missing subcategory has nothing after its colon.
  EXPECT_EQ(Glib::file_get_contents(root_ + "/config/pnd_cache"),
            "- pnd_id: alpha\n"
            "  filename: alpha.pnd\n"
            "  path: " +
                folder +
                "\n"
                "  apps:\n"
                "  - id: alpha.one\n"
                "    appdata-dirname: alpha-data\n"
                "    title: One\n"
                "    description: !!null\n"
                "    clockspeed: 600\n"
                "    exec-command: one.sh\n"
                "    exec-arguments: -f\n"
                "    startdir: !!null\n"
                "    main-category: Game\n"
                "    subcategory1: Puzzle\n"
                "    subcategory2:\n"
                "- pnd_id: zeta\n"
                "  filename: zeta.pnd\n"
                "  path: " +
                folder +
                "\n"
                "  apps:\n"
                "  - id: zeta.app\n"
                "    appdata-dirname: !!null\n"
                "    title: Zeta\n"
                "    description: !!null\n"
                "    clockspeed: 0\n"
                "    exec-command: z.sh\n"
                "    exec-arguments: !!null\n"
                "    startdir: !!null\n"
                "    main-category: Game\n"
                "    subcategory1:\n"
                "    subcategory2:\n"
                "\n");

  // No rescan is run on this second index; it starts from the cache that was just written, so a
  // field lost in the text would show up here.
  PndData reloaded(store, store->load<PndCache>("pnd_cache", std::string()));
  ASSERT_EQ(reloaded.get_all_pnds().size(), 2u);
  auto app = reloaded.get_app("alpha.one", std::nullopt, AppIdType::EXACT);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->get_fullpath(), folder + "alpha.pnd");
  EXPECT_EQ(reloaded.get_app_category(*app)->get_path(), "Game/Puzzle");
  EXPECT_EQ(reloaded.get_main_category_names(), index.get_main_category_names());
}

}  // namespace
