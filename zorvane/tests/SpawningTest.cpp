#include "Spawning.h"

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Packages/MountSet.h"
#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "SpawningResult.h"
#include "libvelkin/Apps/Apps.h"
#include "libvelkin/Apps/Device.h"
#include "pnd/DefaultLibrary.h"
#include "testsupport/TestFiles.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using TestSupport::split_nul;
using TestSupport::write_file;

std::string read_file(const std::string& path) {
  try {
    return Glib::file_get_contents(path);
  } catch (const Glib::FileError&) {
    return {};
  }
}

std::string real_path(const std::string& path) {
  std::error_code ignored;
  return fs::weakly_canonical(path, ignored).string();
}

bool exists_without_following(const std::string& path) {
  struct stat info;
  return g_lstat(path.c_str(), &info) == 0;
}

struct PackageSpec {
  std::string app_id;
  std::string exec = "bin/fake";
  std::string attributes = {};
};

// A temporary device: a card of application folders discovered by the build's runscript, which
// mounts them under the build's mount root; a configuration folder holding the clock-speed wrapper
// (and a clock tool that records its speed), the working directory of the test. Ids carry the
// process id, so that tests running side by side share no mount or link name.
class SpawningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gchar* made = g_dir_make_tmp("zorvane-spawning-XXXXXX", nullptr);
    temp_ = made;
    g_free(made);
    tag_ = std::to_string(getpid());
    card_ = temp_ + "/card";
    record_ = temp_ + "/record";
    fs::create_directories(record_);
    fs::create_directories(card_ + "/pandora/apps");
    const std::string df =
        "#!/bin/sh\necho 'Filesystem 1K-blocks Used Available Use% Mounted on'\n"
        "echo '/dev/card 1 1 0 1% " +
        card_ + "'\n";
    write_file(temp_ + "/df", df, true);
    write_file(temp_ + "/conf/apps.conf",
               "autodiscovery.searchpath = " + card_ + "/pandora/apps\n" +
                   "overrides.searchpath = " + temp_ + "/overrides\n" + "pnd.searchpath = " +
                   ZORVANE_BINARY_DIR + "/pnd\n" + "pnd.runscript = pnd_run.sh\n");
    LibPnd::Library::set(std::make_shared<LibPnd::DefaultLibrary>(
        LibPnd::DefaultLibrary::Settings{temp_ + "/conf", ZORVANE_MOUNT_ROOT, temp_ + "/df"}));
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::Device::set_df_program(temp_ + "/df");

    config_ = temp_ + "/config";
    const std::string scripts = config_ + "/scripts/";
    write_file(scripts + "cpuspeed_change_exec_wrapper.sh",
               read_file(std::string(ZORVANE_SOURCE_DIR) +
                         "/share/zorvane/scripts/cpuspeed_change_exec_wrapper.sh"),
               true);
    write_file(scripts + "set_cpuspeed", "#!/bin/sh\necho \"$1\" > '" + record_ + "/clock'\n",
               true);
    previous_cwd_ = Glib::get_current_dir();
    ASSERT_EQ(g_chdir(config_.c_str()), 0);
    Data::Provider::shutdown(config_);
  }

  void TearDown() override {
    Data::Provider::shutdown(".");
    g_chdir(previous_cwd_.c_str());
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::unset_pndrun_path();
    Pandora::Apps::Device::reset();
    LibPnd::Library::set(nullptr);
    std::error_code ignored;
    fs::remove_all(temp_, ignored);
  }

  std::string id(const std::string& name) const { return name + tag_; }

  static bool uses_installed_wrapper() {
    return Spawning::get_wrapper_path() != "scripts/cpuspeed_change_exec_wrapper.sh";
  }

  // An application folder with one application and the fake program as bin/fake (and fake).
  std::string add_package(const PackageSpec& spec) {
    const std::string folder = card_ + "/pandora/apps/" + spec.app_id;
    write_file(folder + "/package.xml",
               "<package id=\"" + spec.app_id + "-pnd\"><application id=\"" + spec.app_id +
                   "\" exec=\"" + spec.exec + "\" " + spec.attributes + "/></package>");
    write_file(folder + "/bin/fake", fake_program(), true);
    write_file(folder + "/fake", fake_program(), true);
    return folder;
  }

  // Records its arguments, its folder, its own path and the targets of linked arguments, then
  // writes to both outputs and exits as the record folder says.
  std::string fake_program() const {
    const std::string r = "'" + record_ + "'";
    return "#!/bin/sh\n"
           ": > " +
           r + "/args\n: > " + r +
           "/links\n"
           "for a in \"$@\"; do printf '%s\\0' \"$a\" >> " +
           r +
           "/args\n"
           "  if [ -L \"$a\" ]; then printf '%s\\0' \"$(readlink -- \"$a\")\" >> " +
           r +
           "/links; fi\n"
           "done\n"
           "printf '%s' \"$0\" > " +
           r +
           "/program\n"
           "pwd -P > " +
           r +
           "/cwd\n"
           "echo to-stdout\necho to-stderr >&2\n"
           "if [ -e " +
           r +
           "/signal ]; then kill -9 $$; fi\n"
           "exit $(cat " +
           r + "/exit 2>/dev/null || echo 0)\n";
  }

  std::shared_ptr<Program> make_program(const std::string& app_id,
                                        const std::optional<std::string>& arguments = {}) {
    auto program = std::make_shared<Program>();
    program->set_app_id(app_id);
    program->set_name("Fake " + app_id);
    program->get_default_settings()->set_extra_arguments(arguments);
    return program;
  }

  std::shared_ptr<Platform> make_platform(const std::shared_ptr<Program>& program) {
    auto platform = Platform::create();
    platform->set_name("Fakes");
    platform->get_programs()->add(program);
    return platform;
  }

  std::shared_ptr<SpawningResult> launch(
      const std::shared_ptr<Program>& program, const std::optional<std::string>& game = {},
      const Data::Programs::ProgramSettings* settings = nullptr) {
    auto platform = make_platform(program);
    return Spawning::spawn_platform_program(*platform, *program, true, settings, game);
  }

  std::shared_ptr<Data::Packages::AppItem> app_of(const std::string& app_id) {
    auto apps = Data::pnd_data()->get_matching_apps(app_id, Data::Packages::AppIdType::EXACT);
    return apps.empty() ? nullptr : apps.front();
  }

  std::string game(const std::string& relative) {
    const std::string path = temp_ + "/roms/" + relative;
    write_file(path, "rom");
    return path;
  }

  std::string mount_folder(const std::string& mount_id) const {
    return std::string(ZORVANE_MOUNT_ROOT) + "/" + mount_id;
  }

  std::vector<std::string> recorded_args() const { return split_nul(read_file(record_ + "/args")); }
  std::vector<std::string> recorded_links() const {
    return split_nul(read_file(record_ + "/links"));
  }
  std::string recorded_cwd() const {
    std::string cwd = read_file(record_ + "/cwd");
    if (!cwd.empty() && cwd.back() == '\n') cwd.pop_back();
    return cwd;
  }

  std::string temp_;
  std::string tag_;
  std::string card_;
  std::string record_;
  std::string config_;
  std::string previous_cwd_;
};

// The worked launches of a program in its mounted package: "$GAME" stands for the game path,
// "$LINK" for its link.
struct LaunchCase {
  const char* name;
  std::optional<std::string> arguments;
  const char* exec_arguments;
  std::optional<std::string> game;
  std::vector<std::string> argv;
  const char* command_line;
  bool linked;
};

TEST_F(SpawningTest, WorkedLaunchesGiveTheProgramTheGameAsOneArgument) {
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
    const std::string app_id = id(std::string("w") + c.name);
    std::string attributes;
    if (c.exec_arguments) attributes = std::string("arguments=\"") + c.exec_arguments + "\"";
    add_package({app_id, "bin/fake", attributes});
    Pandora::Apps::clear_pnd_cache();
    Data::rescan_pnd_data();

    std::optional<std::string> game_path;
    if (c.game) {
      // The file name carries the process id too, so that its link is this test's own.
      const std::string name = *c.game;
      const auto dot = name.rfind('.');
      game_path = game(name.substr(0, dot) + tag_ + name.substr(dot));
    }
    const auto link = game_path ? Spawning::get_game_link_path(*game_path) : std::nullopt;
    EXPECT_EQ(link.has_value(), c.linked);
    auto expand = [&](std::string text) {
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
    EXPECT_EQ(result->get_command_line(), expand(c.command_line));
    EXPECT_EQ(result->get_standard_output(), "to-stdout\n");
    EXPECT_EQ(result->get_standard_error(), "to-stderr\n");
    std::vector<std::string> expected;
    for (const auto& arg : c.argv) expected.push_back(expand(arg));
    EXPECT_EQ(recorded_args(), expected);
    EXPECT_EQ(recorded_cwd(), real_path(mount_folder(app_id)));
    if (c.linked) {
      EXPECT_THAT(recorded_links(), ElementsAre(*game_path));
      EXPECT_FALSE(exists_without_following(*link)) << "the link is removed after the run";
    } else {
      EXPECT_TRUE(recorded_links().empty());
    }
    EXPECT_FALSE(fs::exists(config_ + "/x")) << "nothing is run by a shell";
  }
}

TEST_F(SpawningTest, LinkNamesReplaceEachRunOfBlanksAndQuotes) {
  const std::string folder = ZORVANE_GAME_LINK_DIR;
  EXPECT_EQ(Spawning::get_game_link_path("/media/roms/Super Game (E).zip"),
            folder + "/Super_Game_(E).zip");
  EXPECT_EQ(Spawning::get_game_link_path("/media/my roms/game.zip"), folder + "/game.zip");
  EXPECT_EQ(Spawning::get_game_link_path("/r/a \"' b.zip"), folder + "/a_b.zip");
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
    ASSERT_TRUE(fs::is_directory(ZORVANE_GAME_LINK_DIR) ||
                !Spawning::prepare_game_link_folder(ZORVANE_GAME_LINK_DIR));
    g_remove(link.c_str());
    if (dangling) {
      ASSERT_EQ(symlink((temp_ + "/gone").c_str(), link.c_str()), 0);
    } else {
      write_file(link, "in the way");
    }
    auto result = launch(make_program(app_id), first);
    EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
    EXPECT_THAT(recorded_links(), ElementsAre(first));
    EXPECT_FALSE(exists_without_following(link));
  }
}

TEST_F(SpawningTest, TheGameLinkFolderMustBeTheUsersOwnFolder) {
  const std::string made = temp_ + "/links/deeper";
  EXPECT_EQ(Spawning::prepare_game_link_folder(made), std::nullopt);
  struct stat info;
  ASSERT_EQ(g_stat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  const std::string linked = temp_ + "/linked";
  ASSERT_EQ(symlink(made.c_str(), linked.c_str()), 0);
  EXPECT_EQ(Spawning::prepare_game_link_folder(linked),
            "game link folder '" + linked + "' is a symbolic link");

  const std::string foreign = temp_ + "/foreign";
  fs::create_directories(foreign);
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
  for (const mode_t mode : {0777, 0755, 0750, 01777, 02700, 0500}) {
    SCOPED_TRACE(mode);
    fs::create_directories(folder);
    ASSERT_EQ(g_chmod(folder.c_str(), mode), 0);
    EXPECT_EQ(Spawning::prepare_game_link_folder(folder), std::nullopt);
    struct stat info;
    ASSERT_EQ(g_lstat(folder.c_str(), &info), 0);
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
  ASSERT_EQ(g_chmod(ZORVANE_GAME_LINK_DIR, 0777), 0);
  auto result = launch(make_program(app_id), path);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_EQ(read_file(record_ + "/mode"), "700\n");
}

TEST_F(SpawningTest, ALinkThatCannotBeMadeFailsTheGameSetup) {
  const std::string app_id = id("blocked");
  add_package({app_id});
  const std::string path = game("It's Blocked" + tag_ + ".gba");
  const std::string link = *Spawning::get_game_link_path(path);
  write_file(link + "/inside", "a folder that cannot be removed");
  auto result = launch(make_program(app_id), path);
  fs::remove_all(link);
  ASSERT_TRUE(result->get_error_message());
  EXPECT_THAT(
      *result->get_error_message(),
      StartsWith("game setup: unable to create symbolic link '" + link + "' => '" + path + "': "));
  EXPECT_EQ(result->get_exit_status(), -1);
  EXPECT_FALSE(fs::exists(record_ + "/args"));
}

TEST_F(SpawningTest, AStartFolderIsTheWorkingFolderUnlessItIsBlank) {
  struct Case {
    const char* name;
    const char* startdir;
    const char* exec;
    const char* folder;
  };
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
  const Case cases[] = {
      {"exec with a folder", "bin/fake", "bin", "/bin/fake", "/bin"},
      {"bare exec", "fake", "bin", "/fake", "/bin"},
      {"no start folder", "bin/fake", nullptr, "/bin/fake", ""},
  };
  for (const unsigned clockspeed : {0u, 600u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(clockspeed));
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
    fs::create_symlink("/bin", folder + "/sys");
    fs::create_directory_symlink(temp_ + "/outside", folder + "/out");
    Pandora::Apps::clear_pnd_cache();
    Data::rescan_pnd_data();
    const std::string arguments = "-c 'echo ran > " + ran + "'";

    const std::string refused =
        "Refusing to run pnd '" + folder + "': " + c.refused + " lies outside its mount folder.";
    auto result = launch(make_program(app_id, arguments));
    ASSERT_TRUE(result->get_error_message());
    EXPECT_EQ(*result->get_error_message(), refused);
    EXPECT_EQ(result->get_exit_status(), -1);
    EXPECT_FALSE(result->get_success());
    EXPECT_EQ(Data::pnd_mountset()->is_mounted(app_id + "-pnd"), c.linked)
        << "refused before mounting by its text alone";

    // Through the package library's run line: refused by the front end, or by the runscript once
    // it has mounted the package.
    result = Spawning::spawn_program(*make_program(app_id, arguments), false, nullptr, {});
    EXPECT_FALSE(result->get_success());
    if (c.linked) {
      EXPECT_THAT(result->get_standard_error().value_or(""), HasSubstr(c.refused));
    } else {
      EXPECT_EQ(result->get_error_message(), refused);
    }
    result = Spawning::spawn_app(*app_of(app_id), false);
    if (c.linked) {
      EXPECT_THAT(result->get_standard_error().value_or(""), HasSubstr(c.refused));
    } else {
      EXPECT_EQ(result->get_error_message(), refused);
    }
    EXPECT_FALSE(fs::exists(ran));
    EXPECT_FALSE(fs::exists(record_ + "/args"));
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
  EXPECT_EQ(result->get_command_line(), "bin/fake -x " + path);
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
  write_file(record_ + "/exit", "3");
  auto program = make_program(app_id);
  program->get_default_settings()->set_clockspeed(500);
  auto result = launch(program);
  EXPECT_FALSE(result->get_success());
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
  EXPECT_EQ(result->get_command_line(), name + " -c " + path);
  EXPECT_THAT(recorded_args(), ElementsAre("first", "-c", path));
  EXPECT_EQ(recorded_cwd(), real_path(mount_folder(app_id)));

  const std::string script = card_ + "/pandora/appdata/" + app_id + "/" + name;
  EXPECT_EQ(read_file(script), *program->get_custom_command());
  struct stat info;
  ASSERT_EQ(g_stat(script.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0775u);

  // Still mounted: an edited command replaces the script all the same.
  ASSERT_TRUE(Data::pnd_mountset()->is_mounted(app_id + "-pnd"));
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
  const Case cases[] = {
      {"zero", "0", false, 0, true},
      {"one", "1", false, 256, false},
      {"signal", nullptr, true, 9, false},
  };
  const std::string app_id = id("status");
  add_package({app_id});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_remove((record_ + "/exit").c_str());
    g_remove((record_ + "/signal").c_str());
    if (c.exit_code) write_file(record_ + "/exit", c.exit_code);
    if (c.signal) write_file(record_ + "/signal", "");
    auto result = launch(make_program(app_id));
    EXPECT_EQ(result->get_exit_status(), c.status);
    EXPECT_EQ(result->get_success(), c.success);
    EXPECT_EQ(result->get_standard_output(), "to-stdout\n");
    EXPECT_FALSE(result->get_error_message());
  }
}

TEST_F(SpawningTest, ANativeApplicationRunsThroughItsRunLine) {
  const std::string app_id = id("native");
  add_package({app_id, "bin/fake", "arguments=\"--native 'a b'\""});
  write_file(record_ + "/exit", "1");
  auto app = app_of(app_id);
  ASSERT_TRUE(app);
  auto result = Spawning::spawn_app(*app, false);
  EXPECT_FALSE(result->get_error_message()) << result->get_error_message().value_or("");
  EXPECT_TRUE(result->get_success()) << "any status counts as success here";
  EXPECT_EQ(result->get_exit_status(), 256);
  EXPECT_THAT(result->get_command_line(),
              StartsWith("'" + std::string(ZORVANE_BINARY_DIR) + "/pnd/pnd_run.sh' 'run' "));
  EXPECT_THAT(recorded_args(), ElementsAre("--native", "a b"));
  EXPECT_EQ(recorded_cwd(), real_path(card_ + "/pandora/appdata/" + app_id));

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
  EXPECT_THAT(result->get_command_line(),
              StartsWith(Spawning::get_wrapper_path() + " 700 '" + std::string(ZORVANE_BINARY_DIR) +
                         "/pnd/pnd_run.sh' 'run' "));
  if (!uses_installed_wrapper()) {
    EXPECT_EQ(read_file(record_ + "/clock"), "700\n");
  }
  EXPECT_TRUE(recorded_args().empty());
}

TEST_F(SpawningTest, ThePackageIsUnmountedBeforeItsRunLineRuns) {
  const std::string app_id = id("remount");
  add_package({app_id});
  auto mountset = Data::pnd_mountset();
  ASSERT_TRUE(mountset->mount(app_id, app_id + "-pnd"));
  auto result = Spawning::spawn_app(*app_of(app_id), false);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_FALSE(mountset->is_mounted(app_id + "-pnd"));
  EXPECT_FALSE(exists_without_following(mount_folder(app_id)));
}

TEST_F(SpawningTest, WithoutPremountTheRunLineGetsTheGameAsOneArgument) {
  const std::string app_id = id("nopremount");
  add_package({app_id});
  auto program = make_program(app_id, "-y %g");
  const std::string path = game("odd\t'name\\ #" + tag_ + ".gba");
  const std::string link = *Spawning::get_game_link_path(path);
  auto result = Spawning::spawn_program(*program, false, nullptr, path);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_THAT(recorded_args(), ElementsAre("-y", link));
  EXPECT_THAT(recorded_links(), ElementsAre(path));
  EXPECT_FALSE(exists_without_following(link));
  EXPECT_FALSE(Data::pnd_mountset()->is_mounted(app_id + "-pnd"));
}

// Every failure comes back as an error result, with exit status -1 and no process run.
TEST_F(SpawningTest, FailuresGiveTheirErrorTexts) {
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
  add_package({id("unsafe"), "bin/fake", "appdata=\"un safe\""});
  add_package({id("nodata")});
  add_package({id("noappdata")});
  add_package({"spaced " + tag_});
  add_package({id("vanish")});
  add_package({id("norunline")});
  add_package({id("badsave")});
  Data::rescan_pnd_data();

  const std::vector<Case> cases = {
      {"other program object",
       [&] {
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
         auto app = app_of(id("vanish"));
         fs::remove_all(card_ + "/pandora/apps/" + id("vanish"));
         return Spawning::spawn_app(*app, false);
       },
       [&] { return "pnd not found: " + card_ + "/pandora/apps/" + id("vanish"); }},
      {"no run line",
       [&] {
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
    EXPECT_FALSE(fs::exists(record_ + "/args"));
  }
  EXPECT_FALSE(Data::pnd_mountset()->is_mounted(id("nothing") + "-pnd"));
}

TEST_F(SpawningTest, ACommandLineThatCannotBeParsedOrStartedKeepsItsText) {
  add_package({id("parse")});
  add_package({id("badexec"), "bin/missing"});
  Data::rescan_pnd_data();
  auto result = launch(make_program(id("parse"), "-x 'open"));
  ASSERT_TRUE(result->get_error_message());
  EXPECT_EQ(result->get_command_line(), "bin/fake -x 'open");
  EXPECT_EQ(result->get_exit_status(), -1);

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
  Data::Launcher& launcher = Spawning::get_launcher();
  auto result = launcher.spawn_platform_program(*platform, *program, true, nullptr, std::nullopt);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_THAT(recorded_args(), ElementsAre("-l"));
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
  const std::string path = game("Zelda " + tag_ + ".gb");

  Data::Launcher* previous = Data::Launcher::get();
  Data::Launcher::set(&Spawning::get_launcher());
  auto games = platform->get_root_folder()->child_games();
  ASSERT_EQ(games.size(), 1u);
  auto result = games.front()->run();
  Data::Launcher::set(previous);

  ASSERT_TRUE(result);
  EXPECT_TRUE(result->get_success()) << result->get_error_message().value_or("");
  EXPECT_THAT(recorded_args(), ElementsAre("--rom", *Spawning::get_game_link_path(path)));
  EXPECT_THAT(recorded_links(), ElementsAre(path));
  EXPECT_TRUE(Data::pnd_mountset()->is_mounted(app_id + "-pnd"));
}

}  // namespace
