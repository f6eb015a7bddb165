/*
 * Covers launches that do not use an already mounted package, then the failures, then the data
 * model's entry point. A native application is run by pnd_run.sh, which mounts the package itself,
 * so a mount held by this process is released first. The failure tests compare complete error
 * texts and check that nothing was started. The last two tests go through Data::Launcher, the
 * second from a ROM folder on disk to a running program.
 */
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "tests/SpawningFixture.h"

// Native applications through the package library's run line, the errors a launch reports, and
// the data model's way in.
namespace {

using namespace SpawningSupport;

TEST_F(SpawningTest, ANativeApplicationRunsThroughItsRunLine) {
  const std::string app_id = id("native");
  // The inner quotes are part of the package's argument string and group "a b" into one argument,
  // so the program sees two.
  add_package({app_id, "bin/fake", "arguments=\"--native 'a b'\""});
  write_file(record_ + "/exit", "1");
  auto app = app_of(app_id);
  ASSERT_TRUE(app);
  // The second argument decides whether the exit status counts. With false, exit code 1 is still a
  // success; with true, further down, the same program fails.
  auto result = Spawning::spawn_app(*app, false);
  EXPECT_FALSE(result->get_error_message()) << result->get_error_message().value_or("");
  EXPECT_TRUE(result->get_success()) << "any status counts as success here";
  EXPECT_EQ(result->get_exit_status(), 256);
  // The run script and its verb are quoted one by one at the start of the command line.
  EXPECT_THAT(result->get_command_line(),
              StartsWith("'" + std::string(ZORVANE_BINARY_DIR) + "/pnd/pnd_run.sh' 'run' "));
  EXPECT_THAT(recorded_args(), ElementsAre("--native", "a b"));
  // The working folder is the application's appdata folder on the card, not the mount folder as in
  // a premounted launch.
  EXPECT_EQ(recorded_cwd(), real_path(card_ + "/pandora/appdata/" + app_id));

  // The exit file written above still holds 1, so the only change is that the status now counts.
  result = Spawning::spawn_app(*app, true);
  EXPECT_FALSE(result->get_success());
}

TEST_F(SpawningTest, ANativeApplicationWithAClockSpeedRunsUnderTheWrapper) {
  const std::string app_id = id("nativeclock");
  add_package({app_id, "bin/fake", "clockspeed=\"700\""});
  auto app = app_of(app_id);
  ASSERT_TRUE(app);
  auto result = Spawning::spawn_app(*app, false);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  // The wrapper and the speed go in front of the unchanged run line.
  EXPECT_THAT(result->get_command_line(),
              StartsWith(Spawning::get_wrapper_path() + " 700 '" + std::string(ZORVANE_BINARY_DIR) +
                         "/pnd/pnd_run.sh' 'run' "));
  // An installed wrapper does not write the fixture's clock record, so the speed can be checked
  // only with the wrapper of the build folder.
  if (!uses_installed_wrapper()) {
    EXPECT_EQ(read_file(record_ + "/clock"), "700\n");
  }
  EXPECT_TRUE(recorded_args().empty());
}

TEST_F(SpawningTest, ThePackageIsUnmountedBeforeItsRunLineRuns) {
  const std::string app_id = id("remount");
  add_package({app_id});
  auto mountset = Data::pnd_mountset();
  // Mounted under the same name a launch would use: the application id with "-pnd" after it.
  ASSERT_TRUE(mountset->mount(app_id, app_id + "-pnd"));
  auto result = Spawning::spawn_app(*app_of(app_id), false);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  // The mount made above is gone afterwards, and so is its folder, which shows that the run did
  // not work on the old mount.
  EXPECT_FALSE(mountset->is_mounted(app_id + "-pnd"));
  EXPECT_FALSE(exists_without_following(mount_folder(app_id)));
}

TEST_F(SpawningTest, WithoutPremountTheRunLineGetsTheGameAsOneArgument) {
  const std::string app_id = id("nopremount");
  add_package({app_id});
  auto program = make_program(app_id, "-y %g");
  // The name holds a tab, a quote, a backslash, a blank and a hash. The blank and the quote call
  // for a link, and the link's path then passes through the run line as one argument.
  const std::string path = game("odd\t'name\\ #" + tag_ + ".gba");
  const std::string link = *Spawning::get_game_link_path(path);
  // False as the second argument asks for a launch without mounting the package in this process
  // first.
  auto result = Spawning::spawn_program(*program, false, nullptr, path);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_THAT(recorded_args(), ElementsAre("-y", link));
  EXPECT_THAT(recorded_links(), ElementsAre(path));
  // The link lives just as long as the run.
  EXPECT_FALSE(exists_without_following(link));
  EXPECT_FALSE(Data::pnd_mountset()->is_mounted(app_id + "-pnd"));
}

// Every failure comes back as an error result, with exit status -1 and no process run.
TEST_F(SpawningTest, FailuresGiveTheirErrorTexts) {
  // Both launch and text are functions, so nothing happens while the table is built. The loop runs
  // them one after the other, after the packages below have been added and scanned.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<SpawningResult>()> launch;
    std::function<std::string()> text;
    bool prefix = false;
  };
  const std::string plain = id("plain");
  add_package({plain});
  add_package({id("noexec"), ""});
  add_package({id("inway")});
  // The appdata attribute supplies the mount id here, as the expected text "un safe" shows, and a
  // blank is not allowed in it.
  add_package({id("unsafe"), "bin/fake", "appdata=\"un safe\""});
  add_package({id("nodata")});
  add_package({id("noappdata")});
  // The application id itself holds a blank, whereas the other packages have ids that are fit for
  // use in a path.
  add_package({"spaced " + tag_});
  add_package({id("vanish")});
  add_package({id("norunline")});
  add_package({id("badsave")});
  // One scan makes all the packages above known at once.
  Data::rescan_pnd_data();

  const std::vector<Case> cases = {
      {"other program object",
       [&] {
         // Two program objects are made from the same id. The platform holds the second, and
         // passing the first is refused, so an equal-looking program is not enough.
         auto program = make_program(plain);
         auto platform = make_platform(make_program(plain));
         return Spawning::spawn_platform_program(*platform, *program, true, nullptr, {});
       },
       [&] { return "Program 'Fake " + plain + "' not found on platform 'Fakes'."; }},
      {"no app", [&] { return launch(make_program(id("nothing"))); },
       [&] { return "No pnd app found for program 'Fake " + id("nothing") + "'."; }},
      {"no command", [&] { return launch(make_program(id("noexec"))); },
       [&] { return "No command specified for program 'Fake " + id("noexec") + "'."; }},
      {"mount fails",
       [&] {
         // A plain file occupies the place of the mount folder, so the mount cannot succeed. It is
         // removed again right after the launch.
         write_file(mount_folder(id("inway")), "in the way");
         auto result = launch(make_program(id("inway")));
         g_remove(mount_folder(id("inway")).c_str());
         return result;
       },
       [&] { return "Unable to mount pnd for id '" + id("inway") + "'."; }},
      {"unsafe mount id", [&] { return launch(make_program(id("unsafe"))); },
       [&] { return std::string("Unsafe mount id 'un safe'."); }},
      {"unsafe app id",
       [&] {
         auto program = make_program("spaced " + tag_);
         program->set_custom_command(std::string("exit 0\n"));
         return launch(program);
       },
       [&] {
         return "Unsafe application id 'spaced " + tag_ + "' for program 'Fake spaced " + tag_ +
                "'.";
       }},
      {"no appdata path",
       [&] {
         write_file(temp_ + "/nodf", "#!/bin/sh\nexit 1\n", true);
         Pandora::Apps::Device::set_df_program(temp_ + "/nodf");
         auto program = make_program(id("nodata"));
         program->set_custom_command(std::string("exit 0\n"));
         auto result = launch(program);
         Pandora::Apps::Device::set_df_program(temp_ + "/df");
         return result;
       },
       [&] { return "appdata path not found for '" + id("nodata") + "'"; }},
      {"appdata missing",
       [&] {
         write_file(temp_ + "/elsewhere",
                    "#!/bin/sh\necho 'F 1 1 0 1% " + temp_ + "/elsewhere-card'\n", true);
         Pandora::Apps::Device::set_df_program(temp_ + "/elsewhere");
         auto program = make_program(id("noappdata"));
         program->set_custom_command(std::string("exit 0\n"));
         auto result = launch(program);
         Pandora::Apps::Device::set_df_program(temp_ + "/df");
         return result;
       },
       [&] {
         return "appdata path does not exist: " + temp_ + "/elsewhere-card/pandora/appdata/" +
                id("noappdata") + "/";
       }},
      {"script cannot be saved",
       [&] {
         auto mountset = Data::pnd_mountset();
         mountset->mount(id("badsave"), id("badsave") + "-pnd");
         const std::string script = card_ + "/pandora/appdata/" + id("badsave") +
                                    "/zorvane-custom-run_" + id("badsave") + ".sh";
         // A folder with something in it stands where the script has to be written, so the script
         // can neither be saved there nor simply replace it.
         fs::create_directories(script + "/inside");
         auto program = make_program(id("badsave"));
         program->set_custom_command(std::string("exit 0\n"));
         return launch(program);
       },
       [&] {
         return "Unable to save " + card_ + "/pandora/appdata/" + id("badsave") +
                "/zorvane-custom-run_" + id("badsave") + ".sh: ";
       },
       true},
      {"package gone",
       [&] {
         // The application is looked up before its package is deleted, so the launch starts from
         // data that is out of date.
         auto app = app_of(id("vanish"));
         fs::remove_all(card_ + "/pandora/apps/" + id("vanish"));
         return Spawning::spawn_app(*app, false);
       },
       [&] { return "pnd not found: " + card_ + "/pandora/apps/" + id("vanish"); }},
      {"no run line",
       [&] {
         // Written without the executable flag. The run script path is a shared setting as well,
         // so it is unset before the result is returned.
         write_file(temp_ + "/not-executable.sh", "exit 0\n");
         Pandora::Apps::set_pndrun_path(temp_ + "/not-executable.sh");
         auto result = Spawning::spawn_app(*app_of(id("norunline")), false);
         Pandora::Apps::unset_pndrun_path();
         return result;
       },
       [&] {
         return "Unable to get run line for pnd '" + card_ + "/pandora/apps/" + id("norunline") +
                "'.";
       }},
  };
  // The launch comes before the text, and a case marked prefix compares the start alone, because
  // its message ends with a cause that the table does not spell out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = c.launch();
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->get_error_message());
    if (c.prefix) {
      EXPECT_THAT(*result->get_error_message(), StartsWith(c.text()));
    } else {
      EXPECT_EQ(*result->get_error_message(), c.text());
    }
    EXPECT_EQ(result->get_command_line(), "");
    EXPECT_EQ(result->get_exit_status(), -1);
    EXPECT_FALSE(result->get_success());
    // The record folder is shared by the cases, so arguments recorded by any earlier case would
    // show up here too.
    EXPECT_FALSE(fs::exists(record_ + "/args"));
  }
  // An id without a package must not leave a mount behind.
  EXPECT_FALSE(Data::pnd_mountset()->is_mounted(id("nothing") + "-pnd"));
}

TEST_F(SpawningTest, ACommandLineThatCannotBeParsedOrStartedKeepsItsText) {
  add_package({id("parse")});
  add_package({id("badexec"), "bin/missing"});
  Data::rescan_pnd_data();
  // The single quote is never closed, so the line cannot be split into arguments. Unlike the
  // failures above, the command line was already built and is kept in the result.
  auto result = launch(make_program(id("parse"), "-x 'open"));
  ASSERT_TRUE(result->get_error_message());
  EXPECT_EQ(result->get_command_line(), "bin/fake -x 'open");
  EXPECT_EQ(result->get_exit_status(), -1);

  // This line splits without trouble, but bin/missing does not exist in the package. The message
  // names it, and the arguments stay in the reported line.
  result = launch(make_program(id("badexec"), "-z"));
  ASSERT_TRUE(result->get_error_message());
  EXPECT_THAT(*result->get_error_message(), HasSubstr("bin/missing"));
  EXPECT_EQ(result->get_command_line(), "bin/missing -z");
  EXPECT_EQ(result->get_exit_status(), -1);
  EXPECT_FALSE(result->get_success());
}

TEST_F(SpawningTest, TheLauncherIsTheDataModelsWayIn) {
  const std::string app_id = id("launcher");
  add_package({app_id});
  auto program = make_program(app_id, "-l");
  auto platform = make_platform(program);
  // Used through the Data::Launcher interface, as the data model would use it.
  Data::Launcher& launcher = Spawning::get_launcher();
  auto result = launcher.spawn_platform_program(*platform, *program, true, nullptr, std::nullopt);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_THAT(recorded_args(), ElementsAre("-l"));
  // The data model can also ask for an error result of its own, without any launch.
  EXPECT_EQ(launcher.new_error_result("No program found to run 'x'.")->get_error_message(),
            "No program found to run 'x'.");
}

TEST_F(SpawningTest, AGameChosenInTheDataModelReallyStarts) {
  const std::string app_id = id("model");
  add_package({app_id});
  auto program = make_program(app_id, "--rom %g");
  auto platform = make_platform(program);
  platform->set_id("fakes" + tag_);
  platform->set_default_program(program);
  platform->set_rom_folder_root(temp_ + "/roms");
  platform->set_rom_file_extensions(std::string("gb"));
  // The file has to exist before child_games() below, since the game list comes from the folder on
  // disk. The blank in its name means that the launch needs a link.
  const std::string path = game("Zelda " + tag_ + ".gb");

  // One launcher is set for the process as a whole, so the earlier one is remembered and put back
  // after the run.
  Data::Launcher* previous = Data::Launcher::get();
  Data::Launcher::set(&Spawning::get_launcher());
  auto games = platform->get_root_folder()->child_games();
  // Just the one ROM with the gb extension is in the folder, so front() is the game created above.
  ASSERT_EQ(games.size(), 1u);
  auto result = games.front()->run();
  Data::Launcher::set(previous);

  ASSERT_TRUE(result);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  // The launch chain replaced %g with the link's path, and the link led back to the chosen game.
  EXPECT_THAT(recorded_args(), ElementsAre("--rom", *Spawning::get_game_link_path(path)));
  EXPECT_THAT(recorded_links(), ElementsAre(path));
  // The data model's launch mounts the package first and leaves it mounted, unlike a launch
  // without premount.
  EXPECT_TRUE(Data::pnd_mountset()->is_mounted(app_id + "-pnd"));
}

}  // namespace
