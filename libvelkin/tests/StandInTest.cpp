/*
 * Drives the public functions end to end over the default package library, with real package
 * files, a real runscript and a real mount root in a temporary tree. SetUp() installs the library,
 * writes the configuration that names the search paths and the runscript, and builds the packages;
 * discovery then happens at the first getter call, so a test may still add packages before it.
 * Library, cache and device settings belong to the process, which is why TearDown() puts them all
 * back.
 */
#include "libvelkin/Apps/Apps.h"
#include "libvelkin/Apps/Device.h"
#include "pnd/DefaultLibrary.h"
#include "pnd/testing/LogCapture.h"
#include "pnd/testing/PackageBuilder.h"
#include "pnd/testing/TempDir.h"

#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <glibmm/shell.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace Apps = Pandora::Apps;
using LibPnd::PackageBuilder;
using LibPnd::TempDir;
using ::testing::ElementsAre;

namespace {

// The attributes go in as raw XML text, so the caller writes the quotes; empty text gives a
// package without an id.
std::string package(const std::string& attributes, const std::string& apps) {
  return "<package " + attributes + ">" + apps + "</package>";
}

// The library over the default package library: two cards of packages and an application
// folder in a temporary tree, the build's runscript, and a df that names card1 for every path.
class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings are, in order, the configuration path, the mount root and the df program, all
    // inside temp_ so that nothing of the real system is touched.
    LibPnd::Library::set(std::make_shared<LibPnd::DefaultLibrary>(
        LibPnd::DefaultLibrary::Settings{temp_ / "conf", temp_ / "mnt", temp_ / "df"}));
    PackageBuilder::write_fake_df(temp_ / "df", temp_ / "card1");
    Apps::Device::set_df_program(temp_ / "df");
    TempDir::write_file(
        temp_ / "conf/apps.conf",
        "autodiscovery.searchpath = " + temp_ / "card*/pandora/apps\n" +
            "overrides.searchpath = " + temp_ / "overrides\n" +
            "pnd.searchpath = " + Glib::path_get_dirname(PackageBuilder::runscript()) + "\n" +
            "pnd.runscript = pnd_run.sh\n");

    const std::string card1 = temp_ / "card1/pandora/apps";
    TempDir::write_file(temp_ / "payload/data/level.txt", "level one");
    // Both applications name the same appdata folder, so they share one mount name, "arcade",
    // whichever of them is run.
    PackageBuilder::build(card1 + "/arcade.pnd",
                          package("id=\"arcade\"",
                                  "<application id=\"arcade-game\" appdata=\"arcade\"/>"
                                  "<application id=\"arcade-editor\" appdata=\"arcade\"/>"),
                          temp_ / "payload");
    PackageBuilder::build(card1 + "/shared.pnd",
                          package("id=\"shared\"", "<application id=\"shared-app\"/>"));
    // A plain folder counts as a package through the package.xml inside it.
    TempDir::write_file(card1 + "/tool/package.xml",
                        package("id=\"tool\"", "<application id=\"tool-app\"/>"));
    // The same package file on the second card, and one without package id.
    PackageBuilder::build(temp_ / "card2/pandora/apps/shared.pnd",
                          package("id=\"shared\"", "<application id=\"shared-app\"/>"));
    PackageBuilder::build(temp_ / "card2/pandora/apps/solo.pnd",
                          package("", "<application id=\"solo-app\"/>"));
  }

  void TearDown() override {
    // Otherwise the next test would find packages, a df program and a library that belong to this
    // test's tree.
    Apps::clear_pnd_cache();
    Apps::Device::reset();
    LibPnd::Library::set(nullptr);
  }

  TempDir temp_;
  LibPnd::LogCapture log_;
};

TEST_F(StandInTest, DiscoveryFollowsTheDocumentedOrder) {
  // Box order: card1 arcade (game, editor), shared, tool; card2 shared, solo.
  std::vector<std::string> apps;
  for (const auto& app : Apps::get_all_apps()) apps.push_back(*app->get_id());
  // The box order read backwards. Both copies of shared-app are listed, since the full list does
  // not drop duplicates.
  EXPECT_THAT(apps, ElementsAre("solo-app", "shared-app", "tool-app", "shared-app", "arcade-editor",
                                "arcade-game"));

  std::vector<std::string> pnds;
  for (const auto& pnd : Apps::get_all_pnds()) pnds.push_back(*pnd->get_id());
  // Backwards, shared is first met on card2, so it comes before tool, and card1's copy adds no
  // second package.
  EXPECT_THAT(pnds, ElementsAre("solo-app", "shared", "tool", "arcade"));

  // The package holds card2's copy, but the lookup by application id finds card1's, the earlier
  // one in the box.
  EXPECT_EQ(Apps::get_pnd("shared")->get_path(), temp_ / "card2/pandora/apps/");
  EXPECT_EQ(Apps::get_app("shared-app")->get_path(), temp_ / "card1/pandora/apps/");
  EXPECT_EQ(Apps::get_pnd("tool")->get_fullpath(), temp_ / "card1/pandora/apps/tool");
}

TEST_F(StandInTest, AMountedPackageShowsAppdataFilesAndUnmountsCleanly) {
  const auto pnd = Apps::get_pnd("arcade");
  ASSERT_TRUE(pnd);
  const std::string fullpath = pnd->get_fullpath();
  ASSERT_TRUE(Apps::mount_pnd(fullpath, "arcade"));
  EXPECT_EQ(Glib::file_get_contents(temp_ / "mnt/arcade/data/level.txt"), "level one");

  const auto appdata = Apps::get_appdata_path(fullpath, "arcade");
  // The folder lies beside the card's apps folder, on the card that df names for the package.
  ASSERT_EQ(appdata, temp_ / "card1/pandora/appdata/arcade/");
  TempDir::write_file(*appdata + "save.dat", "progress");
  // A file written to the appdata folder after mounting shows up in the mount, next to the
  // package's own files.
  EXPECT_EQ(Glib::file_get_contents(temp_ / "mnt/arcade/save.dat"), "progress");

  ASSERT_TRUE(Apps::unmount_pnd(fullpath, "arcade"));
  EXPECT_FALSE(g_file_test((temp_ / "mnt/arcade").c_str(), G_FILE_TEST_EXISTS));
  // The test for existence follows links and also says no for a dangling one, so a leftover link
  // has to be ruled out separately.
  EXPECT_FALSE(g_file_test((temp_ / "mnt/arcade").c_str(), G_FILE_TEST_IS_SYMLINK));
  EXPECT_EQ(Glib::file_get_contents(*appdata + "save.dat"), "progress");
  // Nothing is mounted any more, so a second unmount must report failure.
  EXPECT_FALSE(Apps::unmount_pnd(fullpath, "arcade"));
}

TEST_F(StandInTest, ARunLineForAPathWithQuotesBlanksAndDollarsSplitsBackIntoThatPath) {
  // Nothing is built at this path; the line is only composed, not run.
  const std::string path = temp_ / "it's a \"card\" $HOME `id`/game.pnd";
  const auto line = Apps::get_app_runline(path, "game", "bin/game", std::nullopt, std::nullopt, 0,
                                          Apps::ExecOption::NONE);
  ASSERT_TRUE(line);
  const auto argv = Glib::shell_parse_argv(*line);
  const auto package = std::find(argv.begin(), argv.end(), "--package");
  ASSERT_NE(package, argv.end());
  ASSERT_NE(package + 1, argv.end());
  // The whole path must come back as the single word after "--package", with neither $HOME nor the
  // backquotes expanded.
  EXPECT_EQ(*(package + 1), path);
  EXPECT_EQ(argv.front(), PackageBuilder::runscript());
}

TEST_F(StandInTest, AnApplicationRunsFromItsPackage) {
  // The script writes all its arguments, joined by blanks, into the file named by the first, so
  // the output shows how they were split.
  TempDir::write_file(temp_ / "payload2/bin/hello.sh", "#!/bin/sh\nprintf '%s' \"$*\" > \"$1\"\n");
  TempDir::make_executable(temp_ / "payload2/bin/hello.sh");
  // Built after SetUp() but before anything asks the cache.
  PackageBuilder::build(temp_ / "card1/pandora/apps/hello.pnd",
                        package("id=\"hello\"", "<application id=\"hello\"/>"), temp_ / "payload2");
  const std::string out = temp_ / "out.txt";
  // BLOCK waits for the script, so the result 1 means it exited with 0 and the output file is
  // complete when it is read.
  EXPECT_EQ(
      Apps::execute_app(temp_ / "card1/pandora/apps/hello.pnd", "hello", "bin/hello.sh",
                        std::nullopt, Glib::shell_quote(out) + " hi", 0, Apps::ExecOption::BLOCK),
      1);
  EXPECT_EQ(Glib::file_get_contents(out), out + " hi");
}

}  // namespace
