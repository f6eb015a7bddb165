/*
 * Launches programs in a package that this process has mounted and checks what the started program
 * really received. The fixture's fake program records its path, arguments, working folder and
 * links below record_, and the tests compare those files with the result object. The same program
 * can be told to exit with a code or die by a signal through files in that folder. After the
 * worked launches come the start folder, the refusal of paths that leave the package, the
 * clock-speed wrapper, custom commands and exit statuses.
 */
#include "tests/SpawningFixture.h"

// Programs launched in their mounted package: arguments, folders, the clock-speed wrapper, custom
// commands and exit statuses.
namespace {

using namespace SpawningSupport;

// The worked launches of a program in its mounted package: "$GAME" stands for the game path,
// "$LINK" for its link.
struct LaunchCase {
  const char* name;
  // The program's own arguments, with %g for the game. If there are none, the package's arguments
  // are used and the game is added at the end.
  std::optional<std::string> arguments;
  // The arguments attribute of the package; null leaves the attribute out.
  const char* exec_arguments;
  std::optional<std::string> game;
  std::vector<std::string> argv;
  const char* command_line;
  // True when the game's path holds a blank or a quote, so that a link has to stand in for it.
  bool linked;
};

TEST_F(SpawningTest, WorkedLaunchesGiveTheProgramTheGameAsOneArgument) {
  // With no arguments from either side, the command line has two blanks, as in "bin/fake  $GAME":
  // one on each side of the empty argument text. Tabs, newlines, backslashes, hashes and dollar
  // signs need no link and reach the program unchanged.
  const LaunchCase cases[] = {
      {"options",
       "-fullscreen %g -x %g",
       nullptr,
       "a.zip",
       {"-fullscreen", "$GAME", "-x", "$GAME"},
       "bin/fake -fullscreen $GAME -x $GAME",
       false},
      {"bare", {}, nullptr, "a.zip", {"$GAME"}, "bin/fake  $GAME", false},
      {"execargs",
       {},
       "--data ./d",
       "a.zip",
       {"--data", "./d", "$GAME"},
       "bin/fake --data ./d $GAME",
       false},
      {"nogame",
       "-x 'two words'",
       nullptr,
       {},
       {"-x", "two words"},
       "bin/fake -x 'two words'",
       false},
      {"blank", {}, nullptr, "Super Game (E).zip", {"$LINK"}, "bin/fake  $LINK", true},
      {"quote", "%g", nullptr, "It's Me.gba", {"$LINK"}, "bin/fake $LINK", true},
      {"embedded",
       "--rom=%g -v",
       nullptr,
       "e.zip",
       {"--rom=$GAME", "-v"},
       "bin/fake --rom=$GAME -v",
       false},
      {"folder", {}, nullptr, "my roms/a.gba", {"$LINK"}, "bin/fake  $LINK", true},
      // A name in Latin-1, not UTF-8: the blank still needs the link.
      {"latin1", "%g", nullptr, "Caf\xe9 Bar.gba", {"$LINK"}, "bin/fake $LINK", true},
      {"tab", {}, nullptr, "tab\tname.gba", {"$GAME"}, "bin/fake  $GAME", false},
      {"newline", "%g", nullptr, "new\nline.gba", {"$GAME"}, "bin/fake $GAME", false},
      {"backslash", {}, nullptr, "back\\slash.gba", {"$GAME"}, "bin/fake  $GAME", false},
      {"hash", {}, nullptr, "#hash.gba", {"$GAME"}, "bin/fake  $GAME", false},
      {"dollar", "%g", nullptr, "$(touch${IFS}x);rm.gba", {"$GAME"}, "bin/fake $GAME", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a package of its own, so no mount or setting carries over from the one
    // before.
    const std::string app_id = id(std::string("w") + c.name);
    std::string attributes;
    if (c.exec_arguments) attributes = std::string("arguments=\"") + c.exec_arguments + "\"";
    add_package({app_id, "bin/fake", attributes});
    // The package was added after earlier scans, so the cached data is dropped and read again
    // before the launch looks for it.
    Pandora::Apps::clear_pnd_cache();
    Data::rescan_pnd_data();

    std::optional<std::string> game_path;
    if (c.game) {
      // The file name carries the process id too, so that its link is this test's own.
      const std::string name = *c.game;
      // The tag goes in front of the last dot, so "a.zip" becomes "a", the tag and ".zip", and the
      // extension survives.
      const auto dot = name.rfind('.');
      game_path = game(name.substr(0, dot) + tag_ + name.substr(dot));
    }
    const auto link = game_path ? Spawning::get_game_link_path(*game_path) : std::nullopt;
    // Checks the table's own claim first. The placeholder $LINK may be expanded only when a link
    // exists, since expand dereferences it.
    EXPECT_EQ(link.has_value(), c.linked);
    auto expand = [&](std::string text) {
      // The search goes on one character after the last hit, so a second $GAME, as in the options
      // case, is replaced too.
      for (auto at = text.find("$GAME"); at != std::string::npos; at = text.find("$GAME", at + 1))
        text.replace(at, 5, *game_path);
      for (auto at = text.find("$LINK"); at != std::string::npos; at = text.find("$LINK", at + 1))
        text.replace(at, 5, *link);
      return text;
    };

    auto result = launch(make_program(app_id, c.arguments), game_path);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->get_error_message()) << result->get_error_message().value_or("");
    EXPECT_TRUE(result->get_success());
    EXPECT_EQ(result->get_exit_status(), 0);
    // The reported command line shows the link's path wherever the program was given the link.
    EXPECT_EQ(result->get_command_line(), expand(c.command_line));
    EXPECT_EQ(result->get_standard_output(), "to-stdout\n");
    EXPECT_EQ(result->get_standard_error(), "to-stderr\n");
    std::vector<std::string> expected;
    for (const auto& arg : c.argv) expected.push_back(expand(arg));
    // The whole list is compared, so a path that was split or an extra empty argument would fail
    // here.
    EXPECT_EQ(recorded_args(), expected);
    EXPECT_EQ(recorded_cwd(), real_path(mount_folder(app_id)));
    if (c.linked) {
      EXPECT_THAT(recorded_links(), ElementsAre(*game_path));
      EXPECT_FALSE(exists_without_following(*link)) << "the link is removed after the run";
    } else {
      EXPECT_TRUE(recorded_links().empty());
    }
    // In the dollar case a shell would run "touch x", as ${IFS} expands to blank space. The name
    // itself holds no real blank, so no link hides it from the command line.
    EXPECT_FALSE(fs::exists(config_ + "/x")) << "nothing is run by a shell";
  }
}

TEST_F(SpawningTest, AStartFolderIsTheWorkingFolderUnlessItIsBlank) {
  struct Case {
    const char* name;
    const char* startdir;
    const char* exec;
    const char* folder;
  };
  // A start folder of two blanks counts as none, so the program then runs in the mount folder
  // itself.
  const Case cases[] = {{"bin", "bin", "fake", "/bin"}, {"blank", "  ", "bin/fake", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string app_id = id(std::string("start") + c.name);
    add_package({app_id, c.exec, std::string("startdir=\"") + c.startdir + "\""});
    Pandora::Apps::clear_pnd_cache();
    Data::rescan_pnd_data();
    auto result = launch(make_program(app_id));
    EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
    EXPECT_EQ(recorded_cwd(), real_path(mount_folder(app_id) + c.folder));
  }
}

// The command is found in the mount folder, as the package library finds it, and runs in the start
// folder; a clock speed changes neither.
TEST_F(SpawningTest, TheCommandLiesInTheMountFolderAndRunsInTheStartFolder) {
  struct Case {
    const char* name;
    const char* exec;
    const char* startdir;  // none: no start folder
    const char* program;
    const char* folder;
  };
  // The second row tells the two folders apart: with exec "fake" and start folder "bin", the
  // program is "fake" in the mount folder and not "bin/fake", although it runs in "bin".
  const Case cases[] = {
      {"exec with a folder", "bin/fake", "bin", "/bin/fake", "/bin"},
      {"bare exec", "fake", "bin", "/fake", "/bin"},
      {"no start folder", "bin/fake", nullptr, "/bin/fake", ""},
  };
  // A speed of 0 runs the command without the wrapper, and 600 runs it through the wrapper, with
  // the same expectations for both.
  for (const unsigned clockspeed : {0u, 600u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(clockspeed));
      // The id is made from the row's index and the speed, for example "place1c600", so each of
      // the six launches has its own package.
      const std::string app_id =
          id("place" + std::to_string(&c - cases) + "c" + std::to_string(clockspeed));
      add_package({app_id, c.exec,
                   c.startdir ? std::string("startdir=\"") + c.startdir + "\"" : std::string()});
      Pandora::Apps::clear_pnd_cache();
      Data::rescan_pnd_data();
      auto program = make_program(app_id, "-p");
      program->get_default_settings()->set_clockspeed(clockspeed);
      auto result = launch(program);
      EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
      // The wrapper does not appear in the reported command line, so the text is the same at both
      // speeds.
      EXPECT_EQ(result->get_command_line(), std::string(c.exec) + " -p");
      EXPECT_EQ(read_file(record_ + "/program"), mount_folder(app_id) + c.program);
      EXPECT_EQ(recorded_cwd(), real_path(mount_folder(app_id) + c.folder));
      EXPECT_THAT(recorded_args(), ElementsAre("-p"));
    }
  }
}

// A package's command and start folder must lie inside the package once it is mounted, links
// resolved; else nothing runs, on either road.
TEST_F(SpawningTest, ACommandOrStartFolderOutsideThePackageIsRefused) {
  struct Case {
    const char* name;
    const char* exec;
    const char* startdir;
    const char* refused;
    bool linked;  // refused only once mounted
  };
  // The first three rows leave the package by their text alone: an absolute path, a climb by "..",
  // and "bin/../..", which goes down one level and up two. The last two look harmless as text and
  // leave it only through a link.
  const Case cases[] = {
      {"absolute", "/bin/sh", nullptr, "its command '/bin/sh'", false},
      {"climbing", "../../../../../../bin/sh", nullptr, "its command '../../../../../../bin/sh'",
       false},
      {"climbing start folder", "bin/fake", "bin/../..", "its start folder 'bin/../..'", false},
      {"linked command", "sys/sh", nullptr, "its command 'sys/sh'", true},
      {"linked start folder", "bin/fake", "out", "its start folder 'out'", true},
  };
  fs::create_directories(temp_ + "/outside");
  const std::string ran = record_ + "/ran";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string app_id = id("out" + std::to_string(&c - cases));
    const std::string folder =
        add_package({app_id, c.exec,
                     c.startdir ? std::string("startdir=\"") + c.startdir + "\"" : std::string()});
    // Inside the package, sys leads to the system's /bin and out to a folder beside the card, so
    // "sys/sh" looks like a command of the package.
    fs::create_symlink("/bin", folder + "/sys");
    fs::create_directory_symlink(temp_ + "/outside", folder + "/out");
    Pandora::Apps::clear_pnd_cache();
    Data::rescan_pnd_data();
    // If one of the shells were started after all, it would write this marker file, which the end
    // of the loop looks for.
    const std::string arguments = "-c 'echo ran > " + ran + "'";

    const std::string refused =
        "Refusing to run pnd '" + folder + "': " + c.refused + " lies outside its mount folder.";
    auto result = launch(make_program(app_id, arguments));
    ASSERT_TRUE(result->get_error_message());
    EXPECT_EQ(*result->get_error_message(), refused);
    EXPECT_EQ(result->get_exit_status(), -1);
    EXPECT_FALSE(result->get_success());
    // Links can be resolved only once the package is mounted, so those two cases leave it mounted
    // and the textual ones never get that far.
    EXPECT_EQ(Data::pnd_mountset()->is_mounted(app_id + "-pnd"), c.linked)
        << "refused before mounting by its text alone";

    // Through the package library's run line: refused by the front end, or by the runscript once
    // it has mounted the package.
    result = Spawning::spawn_program(*make_program(app_id, arguments), false, nullptr, {});
    EXPECT_FALSE(result->get_success());
    // In the linked cases a process does start: the run script mounts the package, refuses and
    // reports on standard error. The refusal is then not an error message of the result, and just
    // the part that names the path is compared.
    if (c.linked) {
      EXPECT_THAT(result->get_standard_error().value_or(""), HasSubstr(c.refused));
    } else {
      EXPECT_EQ(result->get_error_message(), refused);
    }
    // A native application takes the same run line, so it has to be refused in the same two ways.
    result = Spawning::spawn_app(*app_of(app_id), false);
    if (c.linked) {
      EXPECT_THAT(result->get_standard_error().value_or(""), HasSubstr(c.refused));
    } else {
      EXPECT_EQ(result->get_error_message(), refused);
    }
    // Checked after the three launches, so it covers the premounted one and both that use the run
    // line.
    EXPECT_FALSE(fs::exists(ran));
    EXPECT_FALSE(fs::exists(record_ + "/args"));
    // Nothing was written into the folder that the out link leads to, which a run in that start
    // folder could have done.
    EXPECT_TRUE(fs::is_empty(temp_ + "/outside"));
  }
}

TEST_F(SpawningTest, AClockSpeedRunsTheCommandThroughTheWrapper) {
  const std::string app_id = id("clock");
  add_package({app_id});
  auto program = make_program(app_id, "-x %g");
  program->get_default_settings()->set_clockspeed(600);
  const std::string path = game("c" + tag_ + ".zip");
  auto result = launch(program, path);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  // The result reports the plain command, although the wrapper was what actually started it.
  EXPECT_EQ(result->get_command_line(), "bin/fake -x " + path);
  // The wrapper passes on the command with its full path in the mount folder.
  EXPECT_EQ(read_file(record_ + "/program"), mount_folder(app_id) + "/bin/fake");
  EXPECT_THAT(recorded_args(), ElementsAre("-x", path));
  EXPECT_EQ(recorded_cwd(), real_path(mount_folder(app_id)));
  // The install folder's wrapper comes first; this folder's has a clock tool that records.
  if (!uses_installed_wrapper()) {
    EXPECT_EQ(read_file(record_ + "/clock"), "600\n");
  }
}

TEST_F(SpawningTest, TheWrapperPassesTheExitStatusThrough) {
  const std::string app_id = id("clockexit");
  add_package({app_id});
  // Tells the fake program to exit with code 3.
  write_file(record_ + "/exit", "3");
  auto program = make_program(app_id);
  program->get_default_settings()->set_clockspeed(500);
  auto result = launch(program);
  EXPECT_FALSE(result->get_success());
  // Exit code 3 arrives as the wait status 3 * 256 = 768, the same as without the wrapper in
  // between.
  EXPECT_EQ(result->get_exit_status(), 3 * 256);
  EXPECT_EQ(result->get_standard_output(), "to-stdout\n");
}

TEST_F(SpawningTest, ACustomCommandIsWrittenIntoAppdataAndRunByItsBareName) {
  const std::string app_id = id("custom");
  add_package({app_id});
  auto program = make_program(app_id, "-c %g");
  // No "#!" line: such a script runs through /bin/sh.
  program->set_custom_command(std::string("exec \"${0%/*}/bin/fake\" first \"$@\"\n"));
  const std::string path = game("cu" + tag_ + ".zip");
  auto result = launch(program, path);
  const std::string name = "zorvane-custom-run_" + app_id + ".sh";
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  // The command line shows the script's bare name. The script's own $0 still carries a folder,
  // since it finds bin/fake by cutting the last part off $0.
  EXPECT_EQ(result->get_command_line(), name + " -c " + path);
  // The script puts "first" in front and hands on "$@", so the program's arguments follow in their
  // order.
  EXPECT_THAT(recorded_args(), ElementsAre("first", "-c", path));
  EXPECT_EQ(recorded_cwd(), real_path(mount_folder(app_id)));

  // The script is kept in the application's appdata folder on the card, so it outlasts the mount.
  const std::string script = card_ + "/pandora/appdata/" + app_id + "/" + name;
  EXPECT_EQ(read_file(script), *program->get_custom_command());
  struct stat info;
  ASSERT_EQ(g_stat(script.c_str(), &info), 0);
  // Executable for everyone and writable for owner and group, with no special bits set.
  EXPECT_EQ(info.st_mode & 07777, 0775u);

  // Still mounted: an edited command replaces the script all the same.
  ASSERT_TRUE(Data::pnd_mountset()->is_mounted(app_id + "-pnd"));
  // The new command leaves out "$@", so a stale script would show up at once: it would record
  // "first" and the game again.
  program->set_custom_command(std::string("exec \"${0%/*}/bin/fake\" second\n"));
  result = launch(program, path);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_EQ(read_file(script), *program->get_custom_command());
  EXPECT_THAT(recorded_args(), ElementsAre("second"));
}

TEST_F(SpawningTest, ACustomCommandOfBlanksCountsAsNone) {
  const std::string app_id = id("blankcustom");
  add_package({app_id});
  auto program = make_program(app_id, "-b");
  // Blanks, a tab and newlines hold no command, so the package's own command runs and no script is
  // written.
  program->set_custom_command(std::string(" \n\t\n"));
  auto result = launch(program);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_EQ(result->get_command_line(), "bin/fake -b");
  EXPECT_THAT(recorded_args(), ElementsAre("-b"));
  EXPECT_FALSE(
      fs::exists(card_ + "/pandora/appdata/" + app_id + "/zorvane-custom-run_" + app_id + ".sh"));
}

TEST_F(SpawningTest, ExitStatusIsTheWaitStatus) {
  struct Case {
    const char* name;
    const char* exit_code;
    bool signal;
    int status;
    bool success;
  };
  // A normal exit holds its code times 256, so code 1 gives 256. A death by signal holds the
  // signal's number in the low bits, so signal 9 gives 9. Only 0 counts as success.
  const Case cases[] = {
      {"zero", "0", false, 0, true},
      {"one", "1", false, 256, false},
      {"signal", nullptr, true, 9, false},
  };
  const std::string app_id = id("status");
  add_package({app_id});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one package and one record folder, so the instructions of the case before
    // are removed first.
    g_remove((record_ + "/exit").c_str());
    g_remove((record_ + "/signal").c_str());
    if (c.exit_code) write_file(record_ + "/exit", c.exit_code);
    if (c.signal) write_file(record_ + "/signal", "");
    auto result = launch(make_program(app_id));
    EXPECT_EQ(result->get_exit_status(), c.status);
    EXPECT_EQ(result->get_success(), c.success);
    // The output is kept even when the program is killed by the signal, because it was written
    // before that.
    EXPECT_EQ(result->get_standard_output(), "to-stdout\n");
    // A process that ran and failed is not an error result; the failure shows in the status and in
    // get_success().
    EXPECT_FALSE(result->get_error_message());
  }
}

}  // namespace
