/*
 * Runs the real runscript, both through DefaultLibrary and directly, against a card made in a
 * temporary folder. The fixture builds game.pnd with a script that reports its working folder and
 * arguments, and a fake df that places files on that card. The tests mount, run and unmount the
 * package, then look at the mount folder, the appdata folder and the script's report. A large part
 * is about refusals: ids, commands and start folders that lead out of the package must fail and
 * leave no mount behind. The last tests follow files written during a run into appdata.
 */
#include "pnd/DefaultLibrary.h"
#include "pnd/ExecOptions.h"

#include "pnd/testing/LogCapture.h"
#include "pnd/testing/PackageBuilder.h"
#include "pnd/testing/TempDir.h"

#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/shell.h>
#include <glibmm/spawn.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

using LibPnd::DefaultLibrary;
using LibPnd::LogCapture;
using LibPnd::PackageBuilder;
using LibPnd::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Follows links, so a dangling link counts as missing. Checks that something is gone therefore ask
// is_link as well.
bool exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }
bool is_link(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK); }
std::string read(const std::string& path) { return Glib::file_get_contents(path); }

// A card at temp/card with the package game.pnd (bin/game.sh, data/level.txt), a df that names
// the card as every path's file system, and mounts under temp/mnt.
class RunscriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script takes its first argument as the report file and writes its working folder there,
    // then each remaining argument in brackets. With none left, printf still prints its format
    // once, which is why the tests expect "[]".
    TempDir::write_file(temp_ / "payload/bin/game.sh",
                        "#!/bin/sh\nout=$1\nshift\n{ pwd; printf '[%s]\\n' \"$@\"; } > \"$out\"\n");
    TempDir::make_executable(temp_ / "payload/bin/game.sh");
    TempDir::write_file(temp_ / "payload/data/level.txt", "level one");
    TempDir::write_file(temp_ / "payload/data/intro.txt", "intro");
    PackageBuilder::build(package_, "<package id=\"game\"><application id=\"game\"/></package>",
                          temp_ / "payload");
    PackageBuilder::write_fake_df(temp_ / "df", temp_ / "card");
  }

  int mount(const std::string& id = "game") {
    return library_.pnd_mount(PackageBuilder::runscript(), package_, id);
  }
  int unmount(const std::string& id = "game") {
    return library_.pnd_unmount(PackageBuilder::runscript(), package_, id);
  }
  // The runscript's command line that runs the package under id, without options or command.
  std::vector<std::string> run_argv(const std::string& package, const std::string& id) {
    // Callers append further options first, then "--" and the command with its arguments.
    return {PackageBuilder::runscript(),
            "run",
            "--mount-root",
            temp_ / "mnt",
            "--df",
            temp_ / "df",
            "--package",
            package,
            "--id",
            id};
  }

  TempDir temp_;
  // This and the next members are built from temp_, so they must stay declared after it.
  std::string package_ = temp_ / "card/pandora/apps/game.pnd";
  std::string appdata_ = temp_ / "card/pandora/appdata/game";
  std::string mounted_ = temp_ / "mnt/game";
  DefaultLibrary library_{{temp_.path(), temp_ / "mnt", temp_ / "df"}};
};

TEST_F(RunscriptTest, AMountedPackageShowsItsPayloadUnderTheMountRoot) {
  ASSERT_EQ(mount(), 1);
  EXPECT_EQ(read(mounted_ + "/data/level.txt"), "level one");
  EXPECT_TRUE(g_file_test((mounted_ + "/bin/game.sh").c_str(), G_FILE_TEST_IS_EXECUTABLE));
  EXPECT_EQ(mount(), 1) << "mounting twice is no failure";
}

TEST_F(RunscriptTest, FilesWrittenIntoAppdataAfterMountingShowInTheMountFolder) {
  ASSERT_EQ(mount(), 1);
  // Written and read from both sides: a file put into appdata shows in the mount folder, and one
  // put into the mount folder lands in appdata.
  TempDir::write_file(appdata_ + "/save.dat", "progress");
  EXPECT_EQ(read(mounted_ + "/save.dat"), "progress");
  TempDir::write_file(mounted_ + "/settings.cfg", "volume=3");
  EXPECT_EQ(read(appdata_ + "/settings.cfg"), "volume=3");
}

TEST_F(RunscriptTest, AppdataFilesShowOverThePayloadsAndFoldersMerge) {
  // The user's level.txt exists before mounting and hides the payload's file of that name, while
  // intro.txt from the same payload folder still shows beside it.
  TempDir::write_file(appdata_ + "/data/level.txt", "my level");
  ASSERT_EQ(mount(), 1);
  EXPECT_EQ(read(mounted_ + "/data/level.txt"), "my level");
  EXPECT_EQ(read(mounted_ + "/data/intro.txt"), "intro");
}

TEST_F(RunscriptTest, UnmountRemovesTheMountFolderAndLeavesAppdataIntact) {
  TempDir::write_file(appdata_ + "/data/level.txt", "my level");
  ASSERT_EQ(mount(), 1);
  TempDir::write_file(appdata_ + "/save.dat", "progress");
  ASSERT_EQ(unmount(), 1);

  EXPECT_FALSE(exists(mounted_) || is_link(mounted_));
  EXPECT_FALSE(exists(temp_ / "mnt/.payload/game"));
  EXPECT_EQ(read(appdata_ + "/save.dat"), "progress");
  EXPECT_EQ(read(appdata_ + "/data/level.txt"), "my level");
  // Links that mounting put into appdata have to go again, or they would dangle once the payload
  // is removed. The user's own files checked above stay.
  EXPECT_FALSE(exists(appdata_ + "/bin") || is_link(appdata_ + "/bin"));
  EXPECT_FALSE(is_link(appdata_ + "/data/intro.txt"));
  EXPECT_EQ(unmount(), -1) << "a package that is not mounted cannot be unmounted";
}

TEST_F(RunscriptTest, AnApplicationFolderIsItsOwnPayload) {
  TempDir::write_file(temp_ / "card/pandora/apps/tool/package.xml", "<package/>");
  TempDir::write_file(temp_ / "card/pandora/apps/tool/readme", "tool");
  // The folder itself is passed where a package file would be, and its contents must outlive the
  // unmount, as the check of readme below confirms.
  ASSERT_EQ(
      library_.pnd_mount(PackageBuilder::runscript(), temp_ / "card/pandora/apps/tool", "tool"), 1);
  EXPECT_EQ(read(temp_ / "mnt/tool/readme"), "tool");
  ASSERT_EQ(
      library_.pnd_unmount(PackageBuilder::runscript(), temp_ / "card/pandora/apps/tool", "tool"),
      1);
  EXPECT_EQ(read(temp_ / "card/pandora/apps/tool/readme"), "tool");
  EXPECT_FALSE(is_link(temp_ / "card/pandora/appdata/tool/readme"));
}

TEST_F(RunscriptTest, UnsafeIdsAreRefused) {
  // The id becomes a folder name under the mount root, so a slash or a dot name would lead to
  // another folder. The library answers 0 before anything is created.
  for (const std::string id : {"", ".", "..", "a/b", "x\ny"}) {
    EXPECT_EQ(mount(id), 0) << id;
  }
  EXPECT_FALSE(exists(temp_ / "mnt"));
  // The runscript refuses them as well when called directly.
  int status = 0;
  // Started without the library, so the refusal has to come from the runscript's own check.
  Glib::spawn_sync(
      "",
      std::vector<std::string>{PackageBuilder::runscript(), "mount", "--mount-root", temp_ / "mnt",
                               "--df", temp_ / "df", "--package", package_, "--id", ".."},
      Glib::SpawnFlags::STDERR_TO_DEV_NULL, {}, nullptr, nullptr, &status);
  // The value is a wait status, so the exit code counts only after WIFEXITED says that the process
  // ended by itself.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_FALSE(exists(temp_ / "mnt"));
}

TEST_F(RunscriptTest, WithoutTheUnionTheMountShowsThePayloadAlone) {
  const std::string out = temp_ / "out.txt";
  // The report is read right after the call, so the launch has to block until the program has
  // finished.
  ASSERT_EQ(
      library_.apps_exec(PackageBuilder::runscript(), package_, "game", "bin/game.sh", std::nullopt,
                         Glib::shell_quote(out), 0, LibPnd::kExecBlock | LibPnd::kExecNoUnion),
      1);
  EXPECT_EQ(read(out), mounted_ + "\n[]\n");
  // Without the union a run that writes nothing into the mount folder does not even create the
  // appdata folder.
  EXPECT_FALSE(exists(appdata_));
}

TEST_F(RunscriptTest, RunningMountsRunsInTheStartFolderAndUnmounts) {
  const std::string out = temp_ / "out.txt";
  // The argument text is split by shell quoting but not expanded: it yields the report path, then
  // it's, a b and a literal $HOME.
  const int result = library_.apps_exec(
      PackageBuilder::runscript(), package_, "game", "bin/game.sh", "data",
      Glib::shell_quote(out) + " 'it'\\''s' \"a b\" '$HOME'", 0, LibPnd::kExecBlock);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(read(out), mounted_ + "/data\n[it's]\n[a b]\n[$HOME]\n");
  EXPECT_FALSE(is_link(mounted_));
}

TEST_F(RunscriptTest, TheRunLineSplitsBackIntoTheExactArguments) {
  // The path holds a quote, blanks, a dollar sign and backticks, which would split or expand if
  // the run line were not quoted properly.
  const std::string path = temp_ / "it's a \"card\" $HOME `id`/game.pnd";
  ASSERT_EQ(
      library_.apps_exec(PackageBuilder::runscript(), path, "game", "bin/my game", std::nullopt,
                         "-x 'two words'", 600, LibPnd::kExecNoRun | LibPnd::kExecNoX11),
      1);
  // Fetched after the launch call, since that call is what builds the line. With kExecNoRun it is
  // built but not started.
  const auto line = library_.apps_exec_runline();
  ASSERT_TRUE(line);
  EXPECT_THAT(Glib::shell_parse_argv(*line),
              ElementsAre(PackageBuilder::runscript(), "run", "--mount-root", temp_ / "mnt", "--df",
                          temp_ / "df", "--package", path, "--id", "game", "--clock", "600",
                          "--no-x11", "--", "bin/my game", "-x", "two words"));
  EXPECT_FALSE(exists(temp_ / "mnt")) << "building the run line runs nothing";
}

TEST_F(RunscriptTest, ArgumentsThatDoNotSplitGiveNoRunLine) {
  EXPECT_EQ(library_.apps_exec(PackageBuilder::runscript(), package_, "game", "bin/game.sh",
                               std::nullopt, "'unterminated", 0, LibPnd::kExecNoRun),
            0);
  // A launch that fails to build its line leaves no run line to fetch.
  EXPECT_EQ(library_.apps_exec_runline(), std::nullopt);
}

// A package names a command and a start folder inside its mount folder; one that names others
// must not get them run or entered.
struct HostileCase {
  const char* name;
  const char* exec;
  std::optional<std::string> startdir;
  const char* refused;  // the text of the warning and of the runscript's failure
};

// Several paths start inside and leave later. For bin/../../x the depth goes 1, 0, -1, so it ends
// one level above the mount folder although its first part looks harmless.
const HostileCase kHostileCases[] = {
    {"absolute command", "/bin/sh", std::nullopt, "its command '/bin/sh'"},
    {"command climbing out", "../../../bin/sh", std::nullopt, "its command '../../../bin/sh'"},
    {"command climbing out below", "bin/../../x", std::nullopt, "its command 'bin/../../x'"},
    {"start folder climbing out", "bin/game.sh", "..", "its start folder '..'"},
    {"start folder climbing out below", "bin/game.sh", "data/../../..",
     "its start folder 'data/../../..'"},
};

TEST_F(RunscriptTest, TheLibraryRefusesACommandOrStartFolderOutsideTheMountFolder) {
  for (const auto& c : kHostileCases) {
    SCOPED_TRACE(c.name);
    // Covers building the line alone and really running it, since a refusal in just one of them
    // would leave the other open.
    for (const unsigned options : {LibPnd::kExecNoRun, LibPnd::kExecBlock}) {
      // A new capture for each launch lets the test insist on exactly one warning per refusal.
      LogCapture log;
      EXPECT_EQ(library_.apps_exec(PackageBuilder::runscript(), package_, "game", c.exec,
                                   c.startdir, std::nullopt, 0, options),
                0);
      EXPECT_EQ(library_.apps_exec_runline(), std::nullopt);
      const auto warnings = log.texts(G_LOG_LEVEL_WARNING);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_THAT(warnings[0], HasSubstr("the package " + package_));
      EXPECT_THAT(warnings[0], HasSubstr(c.refused));
    }
    // The same package data through its discovery record.
    LibPnd::DiscoRecord record;
    // Path and filename together name the same game.pnd, so the refusal is tested again with the
    // command and start folder taken from a record.
    record.path = temp_ / "card/pandora/apps/";
    record.filename = "game.pnd";
    record.id = "game";
    record.exec_command = c.exec;
    record.startdir = c.startdir;
    LogCapture log;
    EXPECT_EQ(
        library_.apps_exec_disco(PackageBuilder::runscript(), record, LibPnd::kExecNoRun, nullptr),
        0);
    EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING).size(), 1u);
  }
  EXPECT_FALSE(exists(temp_ / "mnt"));
}

TEST_F(RunscriptTest, TheRunscriptRefusesACommandOrStartFolderOutsideTheMountFolder) {
  for (const auto& c : kHostileCases) {
    SCOPED_TRACE(c.name);
    auto argv = run_argv(package_, "game");
    // The start folder is an option and must come before the "--" that begins the command.
    if (c.startdir) argv.insert(argv.end(), {"--startdir", *c.startdir});
    // If /bin/sh were started after all, these arguments would make it create the file "ran", so
    // the file's absence shows that the command did not run.
    argv.insert(argv.end(), {"--", c.exec, "-c", "echo ran > " + Glib::shell_quote(temp_ / "ran")});
    std::string errors;
    int status = 0;
    Glib::spawn_sync("", argv, Glib::SpawnFlags::DEFAULT, {}, nullptr, &errors, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_THAT(errors, HasSubstr("refusing to run the package " + package_));
    EXPECT_THAT(errors, HasSubstr(c.refused));
    EXPECT_FALSE(exists(temp_ / "ran"));
    EXPECT_FALSE(exists(temp_ / "mnt")) << "nothing is mounted for a refused run";
  }
}

TEST_F(RunscriptTest, PathsThatStayInsideTheMountFolderStillRun) {
  const std::string out = temp_ / "out.txt";
  // Dots alone are no reason to refuse: data/../bin/game.sh comes to bin/game.sh and bin/../data/.
  // to data, which is the folder reported below.
  ASSERT_EQ(library_.apps_exec(PackageBuilder::runscript(), package_, "game", "data/../bin/game.sh",
                               "bin/../data/.", Glib::shell_quote(out), 0, LibPnd::kExecBlock),
            1);
  EXPECT_EQ(read(out), mounted_ + "/data\n[]\n");
}

// A payload may hold links; what they lead to counts, with or without the union.
TEST_F(RunscriptTest, ACommandOrStartFolderLinkedOutOfThePackageIsRefused) {
  // This script creates the marker whatever its arguments are, so the cases that start it and the
  // one that starts a shell with -c can be checked alike.
  TempDir::write_file(temp_ / "linked/bin/game.sh",
                      "#!/bin/sh\necho ran > " + Glib::shell_quote(temp_ / "ran") + "\n");
  TempDir::make_executable(temp_ / "linked/bin/game.sh");
  TempDir::make_folder(temp_ / "outside");
  // The absolute links sys and out leave the package, the relative link tools stays in it. None of
  // the paths used below climbs by its text, so the links have to be followed to tell them apart.
  ASSERT_EQ(symlink("/bin", (temp_ / "linked/sys").c_str()), 0);
  ASSERT_EQ(symlink((temp_ / "outside").c_str(), (temp_ / "linked/out").c_str()), 0);
  ASSERT_EQ(symlink("bin", (temp_ / "linked/tools").c_str()), 0);
  const std::string package = temp_ / "card/pandora/apps/linked.pnd";
  PackageBuilder::build(package, "<package id=\"linked\"><application id=\"linked\"/></package>",
                        temp_ / "linked");
  struct Case {
    const char* name;
    const char* exec;
    std::optional<std::string> startdir;
    const char* refused;  // none: it runs
  };
  const Case cases[] = {
      {"linked command", "sys/sh", std::nullopt, "its command 'sys/sh'"},
      {"linked start folder", "bin/game.sh", "out", "its start folder 'out'"},
      {"linked start folder below", "bin/game.sh", "out/.", "its start folder 'out/.'"},
      {"links that stay inside", "tools/game.sh", "tools", nullptr},
  };
  for (const bool union_mount : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (union_mount ? "" : " without the union"));
      auto argv = run_argv(package, "linked");
      // Added before the "--", as the start folder is, so that it is read as an option and not as
      // an argument of the command.
      if (!union_mount) argv.emplace_back("--no-union");
      if (c.startdir) argv.insert(argv.end(), {"--startdir", *c.startdir});
      argv.insert(argv.end(),
                  {"--", c.exec, "-c", "echo ran > " + Glib::shell_quote(temp_ / "ran")});
      std::string errors;
      int status = 0;
      Glib::spawn_sync("", argv, Glib::SpawnFlags::DEFAULT, {}, nullptr, &errors, &status);
      // Holds for refused and completed runs alike: neither the mount folder nor the unpacked
      // payload may remain.
      EXPECT_FALSE(exists(temp_ / "mnt/linked") || is_link(temp_ / "mnt/linked"));
      EXPECT_FALSE(exists(temp_ / "mnt/.payload/linked"));
      if (!c.refused) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
        EXPECT_TRUE(exists(temp_ / "ran"));
        // The marker is removed because a later refused case would otherwise find it and fail.
        g_remove((temp_ / "ran").c_str());
        continue;
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
      EXPECT_THAT(errors, HasSubstr("refusing to run the package " + package + ": " + c.refused +
                                    " lies outside its mount folder"));
      EXPECT_FALSE(exists(temp_ / "ran"));
    }
  }
}

// As on the handheld's union mount, nothing a program writes under the mount folder is lost at
// unmount: what lands in the unpacked payload is moved into the appdata folder.
TEST_F(RunscriptTest, WhatARunWritesUnderTheMountFolderIsKeptInAppdata) {
  struct Case {
    const char* name;
    unsigned options;
    const char* written;
  };
  // The written path is the script's report file, relative to the mount folder since no start
  // folder is given. In the first case bin is a link to the payload's folder; in the second data
  // is a real appdata folder and intro.txt in it is the link.
  const Case cases[] = {
      {"below a linked folder", 0, "bin/played.log"},
      {"through a linked file", 0, "data/intro.txt"},
      {"without the union", LibPnd::kExecNoUnion, "bin/played.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Having its own file in data makes appdata hold a real folder there, whose other entries are
    // then linked one by one.
    TempDir::write_file(appdata_ + "/data/level.txt", "my level");
    ASSERT_EQ(library_.apps_exec(PackageBuilder::runscript(), package_, "game", "bin/game.sh",
                                 std::nullopt, c.written, 0, LibPnd::kExecBlock | c.options),
              1);
    EXPECT_FALSE(is_link(mounted_));
    EXPECT_FALSE(exists(temp_ / "mnt/.payload/game"));
    // A link would dangle once the payload is gone, so the kept file must be a real one.
    ASSERT_FALSE(is_link(appdata_ + "/" + c.written));
    EXPECT_EQ(read(appdata_ + "/" + c.written), mounted_ + "\n[]\n");
    EXPECT_EQ(read(appdata_ + "/data/level.txt"), "my level");

    // Mounted again, the package shows the kept file beside its own.
    ASSERT_EQ(mount(), 1);
    EXPECT_EQ(read(mounted_ + "/" + c.written), mounted_ + "\n[]\n");
    // After the first and third case appdata has a bin folder of its own with played.log in it,
    // and the payload's game.sh must still show beside that file.
    EXPECT_TRUE(g_file_test((mounted_ + "/bin/game.sh").c_str(), G_FILE_TEST_IS_EXECUTABLE));
    // Unmounted before appdata is deleted, so that the next case starts from the same state as
    // this one.
    ASSERT_EQ(unmount(), 1);
    std::filesystem::remove_all(appdata_);
  }
}

// Without the union appdata is not shown, so a program may write where appdata holds a file of its
// own: neither is dropped, the package stays mounted.
TEST_F(RunscriptTest, AWrittenFileThatAppdataHoldsTooKeepsThePackageMounted) {
  TempDir::write_file(appdata_ + "/data/level.txt", "my level");
  // The program writes to the payload's level.txt while appdata has a different one. Moving it at
  // unmount would overwrite the user's file, so the launch returns -1 although the program ran.
  ASSERT_EQ(
      library_.apps_exec(PackageBuilder::runscript(), package_, "game", "bin/game.sh", std::nullopt,
                         "data/level.txt", 0, LibPnd::kExecBlock | LibPnd::kExecNoUnion),
      -1);
  EXPECT_EQ(read(mounted_ + "/data/level.txt"), mounted_ + "\n[]\n");
  EXPECT_EQ(read(appdata_ + "/data/level.txt"), "my level");
  // A separate unmount meets the same conflict and fails again, and the mount link stays so that
  // the written file can still be reached.
  EXPECT_EQ(unmount(), -1);
  EXPECT_TRUE(is_link(mounted_));
}

// A viewer is a program of the system's, not the package's: it runs as given.
TEST_F(RunscriptTest, AViewerRunsAsGiven) {
  const std::string out = temp_ / "viewer.txt";
  // Reports the working folder alone, without the brackets that game.sh adds, so the report also
  // shows which of the two programs ran.
  TempDir::write_file(temp_ / "viewer", "#!/bin/sh\npwd > \"$1\"\n");
  TempDir::make_executable(temp_ / "viewer");
  LibPnd::DiscoRecord record;
  record.path = temp_ / "card/pandora/apps/";
  record.filename = "game.pnd";
  record.id = "game";
  record.exec_command = "bin/game.sh";
  record.startdir = "data";
  // The viewer's path is absolute and lies outside the mount folder, which would be refused for
  // the package's own command.
  const LibPnd::ExecInfo info{temp_ / "viewer", Glib::shell_quote(out)};
  ASSERT_EQ(library_.apps_exec_disco(PackageBuilder::runscript(), record,
                                     LibPnd::kExecBlock | LibPnd::kExecHasInfo, &info),
            1);
  // The start folder still comes from the record, so the viewer runs in data within the mounted
  // package.
  EXPECT_EQ(read(out), mounted_ + "/data\n");
}

}  // namespace
