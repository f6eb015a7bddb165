/*
 * Checks how PackageFolders decides whether a path belongs to a mounted package. The fixture lays
 * out by hand the mount link, the appdata folder and the unpacked payload, with links that lead
 * inside and outside. The tests ask contains about single paths, find_outside about a command with
 * its start folder, and find_outside_by_text about the same before there are links to follow. A
 * launch that stays inside gives an unset problem, otherwise the text names the offending part.
 */
#include "pnd/PackageFolders.h"

#include "pnd/testing/TempDir.h"

#include <gmock/gmock.h>
#include <unistd.h>

using LibPnd::PackageFolders;
using LibPnd::TempDir;

namespace {

// A package file mounted as the stand-in mounts one: mnt/game links to the appdata folder, whose
// entries link into the payload unpacked at mnt/.payload/game. The payload holds links of its own.
class PackageFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TempDir::write_file(temp_ / "mnt/.payload/game/bin/game.sh", "#!/bin/sh\n");
    TempDir::make_folder(temp_ / "outside");
    TempDir::make_folder(temp_ / "mnt/game2");
    TempDir::make_folder(temp_ / "card/appdata/game");
    link(temp_ / "mnt/.payload/game/bin", temp_ / "card/appdata/game/bin");
    // The links sys, out and beside lead out of the package, while tools and start below are
    // relative and stay in the payload.
    link("/bin", temp_ / "mnt/.payload/game/sys");
    link(temp_ / "outside", temp_ / "mnt/.payload/game/out");
    link(temp_ / "mnt/game2", temp_ / "mnt/.payload/game/beside");
    link("bin", temp_ / "mnt/.payload/game/tools");
    link("bin/game.sh", temp_ / "mnt/.payload/game/start");
    link(temp_ / "nowhere", temp_ / "mnt/.payload/game/dangling");
    link(temp_ / "card/appdata/game", temp_ / "mnt/game");
    // The payload's own links are reached through a second link in appdata, so judging a path like
    // mnt/game/sys takes more than one step.
    for (const char* name : {"sys", "out", "beside", "tools", "start", "dangling"})
      link(temp_ / "mnt/.payload/game/" + name, temp_ / "card/appdata/game/" + name);
  }

  // Returns void because ASSERT_EQ can only be used in such a function. A failure leaves this
  // helper, not the calling SetUp.
  static void link(const std::string& target, const std::string& path) {
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
  }

  // Made once the folders exist: it resolves them when made.
  PackageFolders folders() const {
    return PackageFolders(temp_ / "mnt/game", temp_ / "card/apps/game.pnd");
  }

  TempDir temp_;
};

TEST_F(PackageFoldersTest, APathCountsAsInsideByWhereItsLinksLead) {
  struct Case {
    const char* path;
    bool inside;
  };
  // A file that does not exist yet counts by the folder it would be in, so bin/not-yet-written.log
  // is inside. The last path leaves by its dots: from bin, two steps up pass the package's top
  // folder, and game2 is then a neighbour.
  const Case cases[] = {
      {"", true},
      {"/bin/game.sh", true},
      {"/tools/game.sh", true},
      {"/start", true},
      {"/bin/not-yet-written.log", true},
      {"/sys/sh", false},
      {"/sys", false},
      {"/out", false},
      {"/out/file", false},
      {"/beside", false},  // a mount folder whose name begins with this one's
      {"/bin/../../game2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folders().contains(temp_ / "mnt/game" + c.path), c.inside);
  }
  // The payload and the appdata folder count as inside when named directly too, but the parent
  // that appdata shares with other packages does not.
  EXPECT_TRUE(folders().contains(temp_ / "mnt/.payload/game/bin/game.sh"));
  EXPECT_TRUE(folders().contains(temp_ / "card/appdata/game"));
  EXPECT_FALSE(folders().contains(temp_ / "card/appdata"));
}

TEST_F(PackageFoldersTest, ALaunchNamesWhatLiesOutside) {
  struct Case {
    const char* name;
    const char* command;
    std::optional<std::string> startdir;
    std::optional<std::string> problem;
  };
  // A start folder of blanks is treated as none. Where the command is fine and the start folder is
  // not, the problem names the start folder.
  const Case cases[] = {
      {"inside", "bin/game.sh", "bin", std::nullopt},
      {"linked inside", "tools/game.sh", "tools", std::nullopt},
      {"blank start folder", "start", "  ", std::nullopt},
      {"absolute", "/bin/sh", std::nullopt, "its command '/bin/sh' lies outside its mount folder"},
      {"climbing", "../../bin/sh", std::nullopt,
       "its command '../../bin/sh' lies outside its mount folder"},
      {"linked command", "sys/sh", std::nullopt,
       "its command 'sys/sh' lies outside its mount folder"},
      {"linked start folder", "bin/game.sh", "out",
       "its start folder 'out' lies outside its mount folder"},
      {"start folder climbing", "bin/game.sh", "bin/../..",
       "its start folder 'bin/../..' lies outside its mount folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(folders().find_outside(c.command, c.startdir), c.problem);
  }
}

TEST_F(PackageFoldersTest, BeforeMountingOnlyTheTextIsJudged) {
  // These two lead outside through links, as the test above shows, yet their text is relative and
  // does not climb, so there is nothing to report at this stage.
  EXPECT_EQ(PackageFolders::find_outside_by_text("sys/sh", "out"), std::nullopt);
  EXPECT_EQ(PackageFolders::find_outside_by_text("/bin/sh", std::nullopt),
            "its command '/bin/sh' lies outside its mount folder");
  // With false as the last argument the absolute command passes, as a viewer needs, but the start
  // folder is still judged.
  EXPECT_EQ(PackageFolders::find_outside_by_text("/usr/bin/viewer", "..", false),
            "its start folder '..' lies outside its mount folder");
}

TEST_F(PackageFoldersTest, AnApplicationFolderIsInsideItsOwnPackage) {
  TempDir::write_file(temp_ / "card/apps/tool/run.sh", "#!/bin/sh\n");
  TempDir::make_folder(temp_ / "card/appdata/tool");
  // Here the appdata entry links straight into the application folder, with no unpacked payload,
  // so the folder given as the package has to count as inside.
  link(temp_ / "card/apps/tool/run.sh", temp_ / "card/appdata/tool/run.sh");
  link(temp_ / "card/appdata/tool", temp_ / "mnt/tool");
  const PackageFolders folders(temp_ / "mnt/tool", temp_ / "card/apps/tool");
  EXPECT_EQ(folders.find_outside("run.sh", std::nullopt), std::nullopt);
  // Nothing exists at mnt/other, so even a harmless relative command is reported as outside.
  const PackageFolders unmounted(temp_ / "mnt/other", temp_ / "card/apps/game.pnd");
  EXPECT_EQ(unmounted.find_outside("bin/game.sh", std::nullopt),
            "its command 'bin/game.sh' lies outside its mount folder");
}

}  // namespace
