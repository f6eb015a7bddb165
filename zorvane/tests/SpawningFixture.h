/*
 * Builds a throwaway device on disk for each test and launches fake programs on it. A test writes
 * an application folder with add_package, wraps its id with make_program and runs it with launch;
 * the fake program notes what it was given in the record folder, and the recorded_ functions read
 * that back. SetUp points process-wide state at the temporary folder, including the package
 * library, the application cache, the df program, the data provider and the working directory, and
 * TearDown undoes it, so two of these tests cannot overlap within one process.
 */
#pragma once

#include "Data/Packages/MountSet.h"
#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Programs/ProgramSettings.h"
#include "Data/Provider.h"
#include "DevicePaths.h"
#include "Spawning.h"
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

// The device that the spawning tests launch their fake programs on; a test file takes the whole
// namespace.
namespace SpawningSupport {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using TestSupport::split_nul;
using TestSupport::write_file;

// A file that cannot be read gives an empty string, so a record never written looks the same as an
// empty one.
inline std::string read_file(const std::string& path) {
  try {
    return Glib::file_get_contents(path);
  } catch (const Glib::FileError&) {
    return {};
  }
}

// Resolves links in the part of the path that exists and keeps the rest, so it also works for a
// path not yet created. An error gives an empty string.
inline std::string real_path(const std::string& path) {
  std::error_code ignored;
  return fs::weakly_canonical(path, ignored).string();
}

// Looks at the entry itself, so a link whose target is gone still counts as existing.
inline bool exists_without_following(const std::string& path) {
  struct stat info;
  return g_lstat(path.c_str(), &info) == 0;
}

// Only app_id has to be given. The attributes are pasted as they are into the application element,
// so they must be written as XML, such as name="value".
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
    // Lists the card folder as the only mounted file system, so the search for cards ends in the
    // temporary folder and not on the mounts of the machine running the tests.
    const std::string df =
        "#!/bin/sh\necho 'Filesystem 1K-blocks Used Available Use% Mounted on'\n"
        "echo '/dev/card 1 1 0 1% " +
        card_ + "'\n";
    write_file(temp_ + "/df", df, true);
    write_file(temp_ + "/conf/apps.conf",
               "autodiscovery.searchpath = " + card_ + "/pandora/apps\n" +
                   "overrides.searchpath = " + temp_ + "/overrides\n" + "pnd.searchpath = " +
                   ZORVANE_BINARY_DIR + "/pnd\n" + "pnd.runscript = pnd_run.sh\n");
    // Comes after apps.conf and the df script are written, as the library is given both paths. The
    // cache is then cleared so that applications found by an earlier test are not carried over.
    LibPnd::Library::set(std::make_shared<LibPnd::DefaultLibrary>(
        LibPnd::DefaultLibrary::Settings{temp_ + "/conf", ZORVANE_MOUNT_ROOT, temp_ + "/df"}));
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::Device::set_df_program(temp_ + "/df");

    config_ = temp_ + "/config";
    const std::string scripts = config_ + "/scripts/";
    // The wrapper is the real one from the source tree; only the clock tool it works with is
    // faked, leaving the requested speed in the record folder.
    write_file(scripts + "cpuspeed_change_exec_wrapper.sh",
               read_file(std::string(ZORVANE_SOURCE_DIR) +
                         "/share/zorvane/scripts/cpuspeed_change_exec_wrapper.sh"),
               true);
    write_file(scripts + "set_cpuspeed", "#!/bin/sh\necho \"$1\" > '" + record_ + "/clock'\n",
               true);
    previous_cwd_ = Glib::get_current_dir();
    // The wrapper may be named by a path relative to the working directory, so the tests have to
    // run from the configuration folder.
    ASSERT_EQ(g_chdir(config_.c_str()), 0);
    Data::Provider::shutdown(config_);
  }

  void TearDown() override {
    Data::Provider::shutdown(".");
    // Leaves the temporary folder before it is deleted, or the process would be left standing in a
    // folder that no longer exists.
    g_chdir(previous_cwd_.c_str());
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::unset_pndrun_path();
    Pandora::Apps::Device::reset();
    LibPnd::Library::set(nullptr);
    std::error_code ignored;
    // Errors are ignored, so a leftover file does not turn a passed test into a failed one.
    fs::remove_all(temp_, ignored);
  }

  // In process 4711, "fake" becomes "fake4711".
  std::string id(const std::string& name) const { return name + tag_; }

  // The relative path names the copy made by SetUp; any other answer means that a wrapper
  // elsewhere was chosen.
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
    // Single quotes protect spaces in the path but would break on a quote inside it.
    const std::string r = "'" + record_ + "'";
    // Both lists are emptied first, so a run without arguments leaves empty files and not those of
    // the run before. Each item ends in a NUL byte, which keeps spaces and line breaks in
    // arguments intact. A file named signal makes the program kill itself with signal 9; otherwise
    // the content of the file named exit is its exit status, so 3 gives 3 and no file gives 0.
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

  // Makes a new platform for each launch, which holds just this program and lives until the call
  // returns.
  std::shared_ptr<SpawningResult> launch(
      const std::shared_ptr<Program>& program, const std::optional<std::string>& game = {},
      const Data::Programs::ProgramSettings* settings = nullptr) {
    auto platform = make_platform(program);
    return Spawning::spawn_platform_program(*platform, *program, true, settings, game);
  }

  // Returns null when no application has exactly this id, and the first one when several do.
  std::shared_ptr<Data::Packages::AppItem> app_of(const std::string& app_id) {
    auto apps = Data::pnd_data()->get_matching_apps(app_id, Data::Packages::AppIdType::EXACT);
    return apps.empty() ? nullptr : apps.front();
  }

  // Creates the file as well as naming it, in a folder beside the card and not on it.
  std::string game(const std::string& relative) {
    const std::string path = temp_ + "/roms/" + relative;
    write_file(path, "rom");
    return path;
  }

  // Only builds the path; it does not tell whether anything is mounted there.
  std::string mount_folder(const std::string& mount_id) const {
    return std::string(ZORVANE_MOUNT_ROOT) + "/" + mount_id;
  }

  std::vector<std::string> recorded_args() const { return split_nul(read_file(record_ + "/args")); }
  // Holds an entry only for arguments that were links, so its positions need not match those of
  // recorded_args.
  std::vector<std::string> recorded_links() const {
    return split_nul(read_file(record_ + "/links"));
  }
  // Drops the line break that pwd adds. The program asks for the physical path, so compare it with
  // real_path of the expected folder.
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

}  // namespace SpawningSupport
