#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Browser/GameBrowser.h"
#include "Browser/Selector.h"
#include "Browser/StatusMessageLayer.h"
#include "DevicePaths.h"
#include "InterfaceHelper.h"
#include "libvelkin/Apps/Apps.h"
#include "libvelkin/Apps/Device.h"
#include "pnd/DefaultLibrary.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using TestSupport::split_nul;
using TestSupport::write_file;

// The browser over a configuration whose NES platform runs a stand-in emulator: an application
// folder on a temporary card, mounted by the build's runscript, whose program records its
// arguments. The app id carries the process id, so that tests side by side share no mount.
class GameBrowserEmulatorTest : public ::testing::Test {
 protected:
  GameBrowserEmulatorTest() : session_(tree_) {}

  void SetUp() override {
    const std::string device = tree_.root() + "/device";
    const std::string card = device + "/card";
    record_ = device + "/record";
    fs::create_directories(record_);
    // Prints a table in the format of df with the temporary card as its only mount, so packages
    // are looked for there and not on the disks of the machine. Both the library and the device
    // code are given this script below.
    write_file(device + "/df",
               "#!/bin/sh\necho 'Filesystem 1K-blocks Used Available Use% Mounted on'\n"
               "echo '/dev/card 1 1 0 1% " +
                   card + "'\n",
               true);
    write_file(device + "/conf/apps.conf",
               "autodiscovery.searchpath = " + card + "/pandora/apps\n" +
                   "overrides.searchpath = " + device + "/overrides\n" + "pnd.searchpath = " +
                   ZORVANE_BINARY_DIR + "/pnd\n" + "pnd.runscript = pnd_run.sh\n");
    LibPnd::Library::set(std::make_shared<LibPnd::DefaultLibrary>(
        LibPnd::DefaultLibrary::Settings{device + "/conf", ZORVANE_MOUNT_ROOT, device + "/df"}));
    // Drops packages remembered from an earlier test in this process, so that the search sees the
    // new card.
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::Device::set_df_program(device + "/df");

    // The same id has to appear in the folder name, in package.xml and in the program entry below;
    // that is how the entry leads to this package.
    const std::string app_id = "browser-emulator" + std::to_string(getpid());
    const std::string folder = card + "/pandora/apps/" + app_id;
    write_file(folder + "/package.xml", "<package id=\"" + app_id + "-pnd\"><application id=\"" +
                                            app_id + "\" exec=\"bin/emulator\"/></package>");
    // The first command creates an empty args file even when there are no arguments, so a missing
    // file means the program never ran. Each argument is then written with a NUL behind it, which
    // keeps spaces and line breaks inside an argument intact. The script ends with status 0, the
    // expected-exit-code of the program entry.
    write_file(folder + "/bin/emulator",
               "#!/bin/sh\n: > '" + record_ +
                   "/args'\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + record_ +
                   "/args'; done\n",
               true);

    // With two games in the folder, the recorded path also shows that the selected one was
    // started.
    tree_.write_config_file("roms/nes/StarFerry.nes", "");
    tree_.write_config_file("roms/nes/Alpha.nes", "");
    tree_.write_config_file("Program/emulator",
                            "app-id-type: exact\napp-id: " + app_id +
                                "\ncustom-command: !!null\nexpected-exit-code: 0\noptions: []\n"
                                "default-settings:\n  clockspeed: 0\nname: Emulator\n");
    tree_.write_config_file(
        "Platform/nes", "name: NES\nplatform-type: rom\nrom-folder-root: " + tree_.config_dir() +
                            "/roms/nes\nrom-file-extensions: nes\nprograms:\n"
                            "- emulator\nprogram-settings: {}\n");
    tree_.write_config_file(
        "scripts/cpuspeed_change_exec_wrapper.sh",
        Glib::file_get_contents(std::string(ZORVANE_SOURCE_DIR) +
                                "/share/zorvane/scripts/cpuspeed_change_exec_wrapper.sh"));
    // The wrapper is copied as plain text, so it needs its execute permission set separately.
    g_chmod((tree_.config_dir() + "/scripts/cpuspeed_change_exec_wrapper.sh").c_str(), 0755);

    session_.settings().run_browser = [this](InterfaceHelper&) {
      browser_ = Browser::GameBrowser::create();
      browser_->run();
      browser_.reset();
    };
  }

  void TearDown() override {
    // Undoes what SetUp() and the run left in process-wide state, so that later tests do not find
    // a card and a library whose folders are gone.
    Pandora::Apps::clear_pnd_cache();
    Pandora::Apps::unset_pndrun_path();
    Pandora::Apps::Device::reset();
    LibPnd::Library::set(nullptr);
  }

  // Selects the item called name in the current list.
  void select(const std::string& name) {
    // Queued, not done at once: the list is looked up when the step runs, after the keys before it
    // have changed the current selector.
    session_.check([this, name](InterfaceHelper&) {
      auto& list = *browser_->get_current_selector();
      for (int i = 0; i < list.get_item_count(); i++) {
        if (list.get_item_name(i) == name) {
          list.select_item(i, true);
          return;
        }
      }
      // FAIL() returns from this lambda only; the rest of the script still runs.
      FAIL() << name;
    });
  }

  HarnessTree tree_;
  HarnessSession session_;
  std::shared_ptr<Browser::GameBrowser> browser_;
  std::string record_;
};

TEST_F(GameBrowserEmulatorTest, ARomGameStartsItsEmulatorWithTheRomsFullPath) {
  // The first pair of steps enters the platform, the second starts the game. Each item must be
  // selected before its Return key is queued.
  select("NES/");
  session_.key(SDLK_RETURN, KMOD_NONE, 13);
  select("StarFerry");
  session_.key(SDLK_RETURN, KMOD_NONE, 13);
  session_.check([this](InterfaceHelper&) {
    // A quiet end leaves the position in the status line.
    EXPECT_EQ(browser_->get_status_line().get_left(), std::nullopt);
  });
  session_.key(SDLK_ESCAPE);
  EXPECT_EQ(session_.run(), 0);
  EXPECT_FALSE(session_.get_watchdog_fired());
  EXPECT_TRUE(session_.get_script_finished());
  std::string args;
  // Read after the session has ended. A missing file throws, which is reported here as the
  // emulator not having run.
  ASSERT_NO_THROW(args = Glib::file_get_contents(record_ + "/args"));
  // Exactly one argument is expected, the full path below the configuration folder, though the
  // list shows the game as "StarFerry" without folder or extension.
  EXPECT_EQ(split_nul(args),
            std::vector<std::string>{tree_.config_dir() + "/roms/nes/StarFerry.nes"});
}

}  // namespace
