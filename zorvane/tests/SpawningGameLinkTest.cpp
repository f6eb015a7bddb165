/*
 * Checks how a launch replaces an awkward game path with a symbolic link whose name carries no
 * blanks or quotes. The first test covers the pure mapping from path to link path, and the others
 * work on the real file system. A launch prepares the link folder, puts the link in place of
 * whatever stands there, runs the program with the link as its argument and removes the link
 * afterwards. Tests that launch use the folder compiled in as ZORVANE_GAME_LINK_DIR, while the
 * tests of the folder rules work on paths below the fixture's temp_.
 */
#include "tests/SpawningFixture.h"

// The links that stand for games whose names a command line cannot carry, and the folder of them.
namespace {

using namespace SpawningSupport;

TEST_F(SpawningTest, LinkNamesReplaceEachRunOfBlanksAndQuotes) {
  const std::string folder = ZORVANE_GAME_LINK_DIR;
  // The one blank becomes one underscore, and the parentheses stay because they are neither blanks
  // nor quotes.
  EXPECT_EQ(Spawning::get_game_link_path("/media/roms/Super Game (E).zip"),
            folder + "/Super_Game_(E).zip");
  // The blank is in the folder, not in the file name. The path still needs a link, but the link's
  // name is just the file name, unchanged.
  EXPECT_EQ(Spawning::get_game_link_path("/media/my roms/game.zip"), folder + "/game.zip");
  // Blank, double quote, single quote and blank form one run of four characters, which gives a
  // single underscore: a_b.zip.
  EXPECT_EQ(Spawning::get_game_link_path("/r/a \"' b.zip"), folder + "/a_b.zip");
  // No value means that the path can go on the command line as it is.
  EXPECT_EQ(Spawning::get_game_link_path("/roms/a.zip"), std::nullopt);
  // Names in Latin-1 are not UTF-8 text; their bytes decide all the same.
  EXPECT_EQ(Spawning::get_game_link_path("/roms/Caf\xe9 'Bar'.zip"), folder + "/Caf\xe9_Bar_.zip");
  EXPECT_EQ(Spawning::get_game_link_path("/r\xf6ms/my game.zip"), folder + "/my_game.zip");
  EXPECT_EQ(Spawning::get_game_link_path("/roms/Caf\xe9.zip"), std::nullopt);
}

TEST_F(SpawningTest, AnExistingOrDanglingLinkIsReplaced) {
  const std::string app_id = id("dangle");
  add_package({app_id});
  const std::string first = game("It's Me" + tag_ + ".gba");
  const std::string link = *Spawning::get_game_link_path(first);
  for (bool dangling : {true, false}) {
    SCOPED_TRACE(dangling ? "dangling link" : "file");
    // The launch has not run yet on the first pass, so the folder may still be absent.
    // prepare_game_link_folder returns an error text or nothing, so the negation reads as success.
    ASSERT_TRUE(fs::is_directory(ZORVANE_GAME_LINK_DIR) ||
                !Spawning::prepare_game_link_folder(ZORVANE_GAME_LINK_DIR));
    g_remove(link.c_str());
    if (dangling) {
      // The target does not exist, so a check that follows the link would report nothing there,
      // although the name is taken.
      ASSERT_EQ(symlink((temp_ + "/gone").c_str(), link.c_str()), 0);
    } else {
      write_file(link, "in the way");
    }
    auto result = launch(make_program(app_id), first);
    EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
    // The program saw a link that led to the game, so neither the dangling target nor the old file
    // survived.
    EXPECT_THAT(recorded_links(), ElementsAre(first));
    // The check must not follow links, or a leftover link could pass for a missing one.
    EXPECT_FALSE(exists_without_following(link));
  }
}

TEST_F(SpawningTest, TheGameLinkFolderMustBeTheUsersOwnFolder) {
  const std::string made = temp_ + "/links/deeper";
  EXPECT_EQ(Spawning::prepare_game_link_folder(made), std::nullopt);
  struct stat info;
  ASSERT_EQ(g_stat(made.c_str(), &info), 0);
  // Both missing levels, links and deeper, are created in one call, and the last one is open to
  // its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  const std::string linked = temp_ + "/linked";
  ASSERT_EQ(symlink(made.c_str(), linked.c_str()), 0);
  // The link leads to the folder accepted just above, so it is refused for being a link and not
  // for its target.
  EXPECT_EQ(Spawning::prepare_game_link_folder(linked),
            "game link folder '" + linked + "' is a symbolic link");

  const std::string foreign = temp_ + "/foreign";
  fs::create_directories(foreign);
  // Giving a folder to another user normally needs privileges. Without them chown fails and this
  // part of the test is passed over.
  if (chown(foreign.c_str(), getuid() + 1, static_cast<gid_t>(-1)) == 0) {
    EXPECT_EQ(Spawning::prepare_game_link_folder(foreign),
              "game link folder '" + foreign + "' is not owned by the current user");
  }

  const std::string file = temp_ + "/file";
  write_file(file, "");
  EXPECT_EQ(Spawning::prepare_game_link_folder(file), "unable to create directory '" + file + "'");
}

// Another user who may write into the folder could swap a game's link during its launch.
TEST_F(SpawningTest, AGameLinkFolderOfTheUsersOwnIsMadePrivate) {
  const std::string folder = temp_ + "/shared";
  // The modes cover too much access (0777, 0755, 0750), the sticky bit (01777), the set-group-ID
  // bit (02700) and too little access for the owner (0500). The same folder serves each pass.
  for (const mode_t mode : {0777, 0755, 0750, 01777, 02700, 0500}) {
    SCOPED_TRACE(mode);
    fs::create_directories(folder);
    ASSERT_EQ(g_chmod(folder.c_str(), mode), 0);
    EXPECT_EQ(Spawning::prepare_game_link_folder(folder), std::nullopt);
    struct stat info;
    ASSERT_EQ(g_lstat(folder.c_str(), &info), 0);
    // The mask 07777 takes in the special bits too, so 02700 has to lose its set-group-ID bit and
    // not merely pass on its lower nine bits.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
  }
  // A folder of the process's own whose mode cannot change.
  const std::string fixed = "/proc/" + std::to_string(getpid());
  EXPECT_EQ(
      Spawning::prepare_game_link_folder(fixed),
      "unable to make game link folder '" + fixed + "' private (mode 0700): " + g_strerror(EPERM));
}

TEST_F(SpawningTest, TheGameLinkFolderIsPrivateBeforeTheLinkIsMade) {
  const std::string app_id = id("private");
  const std::string package = add_package({app_id, "bin/mode"});
  // Records the mode of the folder that holds the link it is given.
  write_file(package + "/bin/mode",
             "#!/bin/sh\nstat -c %a \"$(dirname \"$1\")\" > '" + record_ + "/mode'\n", true);
  const std::string path = game("Private Game" + tag_ + ".gba");
  ASSERT_TRUE(fs::is_directory(ZORVANE_GAME_LINK_DIR) ||
              !Spawning::prepare_game_link_folder(ZORVANE_GAME_LINK_DIR));
  // Opened wide on purpose after it was prepared: the launch itself has to tighten the mode again
  // before the program starts.
  ASSERT_EQ(g_chmod(ZORVANE_GAME_LINK_DIR, 0777), 0);
  auto result = launch(make_program(app_id), path);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  // The script reads the mode while it runs, so 700 shows that the folder was private during the
  // launch and not just after it.
  EXPECT_EQ(read_file(record_ + "/mode"), "700\n");
}

TEST_F(SpawningTest, ALinkThatCannotBeMadeFailsTheGameSetup) {
  const std::string app_id = id("blocked");
  add_package({app_id});
  const std::string path = game("It's Blocked" + tag_ + ".gba");
  const std::string link = *Spawning::get_game_link_path(path);
  // A folder with a file in it now stands at the link's own path, and an ordinary remove cannot
  // clear that away.
  write_file(link + "/inside", "a folder that cannot be removed");
  auto result = launch(make_program(app_id), path);
  // Cleared before the assertions, since a failing ASSERT returns at once and would leave the
  // obstacle in the shared link folder.
  fs::remove_all(link);
  ASSERT_TRUE(result->get_error_message());
  // Just the start is compared, because the text after the colon gives the cause of the failure.
  EXPECT_THAT(
      *result->get_error_message(),
      StartsWith("game setup: unable to create symbolic link '" + link + "' => '" + path + "': "));
  EXPECT_EQ(result->get_exit_status(), -1);
  // No recorded arguments means that the program was not started.
  EXPECT_FALSE(fs::exists(record_ + "/args"));
}

}  // namespace
