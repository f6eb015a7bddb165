#include "libvelkin/Apps/Apps.h"

#include "VelkinFixture.h"

#include <glibmm/fileutils.h>
#include <gmock/gmock.h>

namespace Apps = Pandora::Apps;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

class AppsTest : public VelkinFixture {
 protected:
  // A df that records its arguments in df-args, prints output and exits with status.
  void use_fake_df(const std::string& output, int status = 0) {
    LibPnd::TempDir::write_file(temp_ / "df-output", output);
    const std::string df = temp_ / "df";
    LibPnd::TempDir::write_file(df, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + temp_.path() +
                                        "/df-args'\ncat '" + temp_.path() + "/df-output'\nexit " +
                                        std::to_string(status) + "\n");
    LibPnd::TempDir::make_executable(df);
    Apps::Device::set_df_program(df);
  }

  std::string df_args() { return Glib::file_get_contents(temp_ / "df-args"); }
};

TEST_F(AppsTest, AnOverrideThatIsNotExecutableGivesNoRunscriptUntilItIsUnset) {
  const auto configured = use_runscript();
  LibPnd::TempDir::write_file(temp_ / "plain.sh", "#!/bin/sh\n");
  Apps::set_pndrun_path(temp_ / "plain.sh");

  EXPECT_EQ(Apps::get_pndrun_path(), std::nullopt);
  EXPECT_THAT(
      log_.texts(G_LOG_LEVEL_WARNING),
      ElementsAre("Apps:19: runscript not found or not executable: " + temp_.path() + "/plain.sh"));
  Apps::unset_pndrun_path();
  EXPECT_EQ(Apps::get_pndrun_path(), configured);
}

TEST_F(AppsTest, AFolderIsNoRunscript) {
  use_runscript();
  Apps::set_pndrun_path(temp_ / "scripts");
  EXPECT_EQ(Apps::get_pndrun_path(), std::nullopt);
}

TEST_F(AppsTest, EveryCallAsksForTheRunscriptAnew) {
  const auto configured = use_runscript();
  EXPECT_TRUE(Apps::mount_pnd("/c/x.pnd", "x"));
  write_apps_conf("pnd.searchpath = /nowhere\n");
  Apps::Device::set_default_runscript(temp_ / "missing.sh");
  EXPECT_FALSE(Apps::mount_pnd("/c/x.pnd", "x"));
  EXPECT_EQ(library_->count("pnd_mount"), 1u);
}

TEST_F(AppsTest, MountingWithoutAnExecutableRunscriptFailsWithOneWarning) {
  Apps::Device::set_default_runscript(temp_ / "missing.sh");
  write_apps_conf("pnd.searchpath = /nowhere\n");
  EXPECT_FALSE(Apps::mount_pnd("/c/x.pnd", "x"));
  EXPECT_EQ(log_.texts(G_LOG_LEVEL_WARNING).size(), 1u);
  EXPECT_EQ(library_->count("pnd_mount"), 0u);
}

TEST_F(AppsTest, MountAndUnmountPassTheRunscriptThePathAndTheId) {
  const auto runscript = use_runscript();
  EXPECT_TRUE(Apps::mount_pnd("/media/card/pandora/apps/x.pnd", "game1"));
  EXPECT_TRUE(Apps::unmount_pnd("/media/card/pandora/apps/x.pnd", "game1"));
  EXPECT_THAT(library_->calls_named("pnd_mount")[0].args,
              ElementsAre(runscript, "/media/card/pandora/apps/x.pnd", "game1"));
  EXPECT_THAT(library_->calls_named("pnd_unmount")[0].args,
              ElementsAre(runscript, "/media/card/pandora/apps/x.pnd", "game1"));
}

TEST_F(AppsTest, MountResultsAreReadAsSigned8BitValues) {
  use_runscript();
  const struct {
    int result;
    bool success;
  } cases[] = {{1, true},    {0, false},   {-1, false},  {127, true},
               {128, false}, {255, false}, {256, false}, {257, true}};
  for (const auto& c : cases) {
    library_->mount_results = {c.result};
    library_->unmount_results = {c.result};
    EXPECT_EQ(Apps::mount_pnd("/c/x.pnd", "x"), c.success) << c.result;
    EXPECT_EQ(Apps::unmount_pnd("/c/x.pnd", "x"), c.success) << c.result;
  }
}

TEST_F(AppsTest, UnsafeIdsAreRefusedBeforeAnythingRuns) {
  use_runscript();
  use_fake_df("Filesystem 1K-blocks Used Available Use% Mounted on\n/dev/x 1 1 0 99% /media/x\n");
  for (const std::string id : {"", ".", "..", "a/b", "../up", "new\nline", "tab\tid", "\x7f"}) {
    log_.clear();
    EXPECT_FALSE(Apps::mount_pnd("/c/x.pnd", id));
    EXPECT_FALSE(Apps::unmount_pnd("/c/x.pnd", id));
    EXPECT_EQ(Apps::get_appdata_path("/c/x.pnd", id), std::nullopt);
    EXPECT_EQ(log_.texts(G_LOG_LEVEL_WARNING).size(), 3u) << id;
  }
  EXPECT_THAT(library_->calls, IsEmpty());
  EXPECT_FALSE(g_file_test((temp_ / "df-args").c_str(), G_FILE_TEST_EXISTS));
}

TEST_F(AppsTest, TheRunLineIsBuiltWithTheNoRunBitAndNothingElseRuns) {
  const auto runscript = use_runscript();
  const auto line = Apps::get_app_runline("/c/x.pnd", "game", "bin/game", std::nullopt, "-f", 0,
                                          Apps::ExecOption::NO_X11);
  const auto launches = library_->calls_named("apps_exec");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_THAT(launches[0].args,
              ElementsAre(runscript, "/c/x.pnd", "game", "bin/game", "(null)", "-f", "0", "12"));
  EXPECT_EQ(line, LibPnd::RecordingLibrary::runline_of(launches[0]));
}

TEST_F(AppsTest, ExecuteReturnsTheLibrarysResultUnchanged) {
  use_runscript();
  library_->exec_results = {300};
  EXPECT_EQ(Apps::execute_app("/c/x.pnd", "game", "bin/game", "bin", std::nullopt, 600,
                              Apps::ExecOption::BLOCK),
            300);
  EXPECT_THAT(
      library_->calls_named("apps_exec")[0].args,
      ElementsAre(::testing::_, "/c/x.pnd", "game", "bin/game", "bin", "(null)", "600", "1"));
}

TEST_F(AppsTest, WithoutARunscriptThereIsNoRunLineAndNoLaunch) {
  Apps::Device::set_default_runscript(temp_ / "missing.sh");
  EXPECT_EQ(Apps::get_app_runline("/c/x.pnd", "g", "g", std::nullopt, std::nullopt, 0,
                                  Apps::ExecOption::NONE),
            std::nullopt);
  EXPECT_EQ(Apps::execute_app("/c/x.pnd", "g", "g", std::nullopt, std::nullopt, 0,
                              Apps::ExecOption::NONE),
            -1);
  EXPECT_EQ(library_->count("apps_exec"), 0u);
}

TEST_F(AppsTest, TheNextLaunchCallReplacesTheLastRunLine) {
  use_runscript();
  const auto first = Apps::get_app_runline("/c/a.pnd", "a", "a", std::nullopt, std::nullopt, 0,
                                           Apps::ExecOption::NONE);
  const auto second = Apps::get_app_runline("/c/b.pnd", "b", "b", std::nullopt, std::nullopt, 0,
                                            Apps::ExecOption::NONE);
  EXPECT_THAT(*first, HasSubstr("/c/a.pnd"));
  EXPECT_EQ(Apps::get_last_app_runline(), second);
  EXPECT_NE(first, second);
}

TEST_F(AppsTest, TheAppdataPathIsTheMountPointOfDfsLastLine) {
  const std::string header = "Filesystem     1K-blocks   Used Available Use% Mounted on\n";
  const struct {
    const char* name;
    std::string output;
    int status;
    std::optional<std::string> expected;
  } cases[] = {
      {"card", header + "/dev/mmcblk0p1 1000 10 990 1% /media/mmcblk0p1\n", 0,
       "/media/mmcblk0p1/pandora/appdata/game1/"},
      {"root file system", header + "/dev/root 1000 10 990 1% /\n", 0, "//pandora/appdata/game1/"},
      {"mount point with blanks", header + "/dev/sdb1\t1000 10 990 1%   /media/My Card  \n", 0,
       "/media/My Card/pandora/appdata/game1/"},
      {"empty lines after the last", header + "/dev/sdb1 1 1 0 99% /media/sd\n\n  \n", 0,
       "/media/sd/pandora/appdata/game1/"},
      {"silent df", "", 0, std::nullopt},
      {"failing df", header + "/dev/sdb1 1 1 0 99% /media/sd\n", 1, std::nullopt},
      {"line without a sixth field", "a b c d e\n", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    use_fake_df(c.output, c.status);
    EXPECT_EQ(Apps::get_appdata_path("/media/sd/pandora/apps/game.pnd", "game1"), c.expected)
        << c.name;
  }
}

TEST_F(AppsTest, AnyPackagePathReachesDfAsOneArgument) {
  use_fake_df("fs 1 1 0 1% /media/sd\n");
  for (const std::string path : {"/media/sd/it's \"quoted\" $HOME `id`.pnd", "/a b/c.pnd"}) {
    EXPECT_EQ(Apps::get_appdata_path(path, "g"), "/media/sd/pandora/appdata/g/");
    EXPECT_EQ(df_args(), path + "\n");
  }
}

TEST_F(AppsTest, APackagePathThatLooksLikeAnOptionReachesDfBehindDotSlash) {
  use_fake_df("fs 1 1 0 1% /media/sd\n");
  EXPECT_EQ(Apps::get_appdata_path("-h.pnd", "g"), "/media/sd/pandora/appdata/g/");
  EXPECT_EQ(df_args(), "./-h.pnd\n");
}

TEST_F(AppsTest, ADfThatCannotStartGivesNoPathAndADebugMessage) {
  Apps::Device::set_df_program(temp_ / "no-such-df");
  EXPECT_EQ(Apps::get_appdata_path("/c/x.pnd", "g"), std::nullopt);
  const auto debug = log_.texts(G_LOG_LEVEL_DEBUG);
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_THAT(debug[0], StartsWith("Apps:67: Error looking up appdata path for /c/x.pnd: "));
}

TEST_F(AppsTest, PackageMountUsesThePackageId) {
  const auto runscript = use_runscript();
  library_->box = {{record("/c/", "x.pnd", "pkg", "app")}};
  const auto pnd = Apps::get_pnd("pkg");
  ASSERT_TRUE(pnd);
  library_->mount_results = {128};
  EXPECT_FALSE(pnd->mount());
  EXPECT_TRUE(pnd->unmount());
  EXPECT_THAT(library_->calls_named("pnd_mount")[0].args,
              ElementsAre(runscript, "/c/x.pnd", "pkg"));
}

}  // namespace
