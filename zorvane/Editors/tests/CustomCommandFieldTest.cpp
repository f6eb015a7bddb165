/*
 * Exercises the custom command field without showing its dialog: prepare() mounts the
 * application's package and builds a model, the test answers the model as a user would, finish()
 * stores the outcome, and release() gives the mount back. A recording package library logs mount
 * and unmount calls, while the files that a mount would show are written by the tests. The cases
 * cover who may unmount, which stock scripts are accepted, and when a previously generated script
 * is deleted.
 */
#include "Editors/CustomCommandField.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Data/Packages/MountSet.h"
#include "Data/Packages/PndData.h"
#include "DevicePaths.h"
#include "Editors/CustomCommandModel.h"
#include "libquillory/DataInterface.h"
#include "testsupport/PndLibraryFixture.h"

namespace fs = std::filesystem;
using Editors::CustomCommandField;
using Editors::CustomCommandModel;
using TestSupport::FakeApp;
using TestSupport::FakePnd;

namespace {

bool exists_without_following(const std::string& path) {
  struct stat info;
  // lstat looks at the link itself, so a symbolic link counts as present even when its target is
  // gone.
  return g_lstat(path.c_str(), &info) == 0;
}

// One package with one application whose command is run.sh, mounted (by the recording library)
// under the build's mount root, where the test lays the package's files itself. Names carry the
// process id, so that tests running side by side share no mount folder.
class CustomCommandFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tag_ = std::to_string(getpid());
    app_id_ = "emu" + tag_;
    pnd_id_ = "emu-pnd" + tag_;
    FakeApp app;
    app.id = app_id_;
    app.title = std::string("Emu");
    app.exec_command = std::string("run.sh");
    library_ = std::make_unique<TestSupport::PndLibraryFixture>(
        std::vector<FakePnd>{{pnd_id_, "emu.pnd", {app}}});
    gchar* made = g_dir_make_tmp("zorvane-command-field-XXXXXX", nullptr);
    temp_ = made;
    g_free(made);
    index_ =
        std::make_shared<Data::Packages::PndData>(std::make_shared<Quillory::DataInterface>(temp_));
    // The library fixture has to exist before this scan, or the application looked up below would
    // not be in the index.
    index_->rescan();
    // The mount set asks for the index through a callback, so it sees whatever index_ holds at the
    // time of the call.
    mount_set_ = std::make_shared<Data::Packages::MountSet>([this] { return index_; });
    app_ = index_->get_app(app_id_, pnd_id_, Data::Packages::AppIdType::EXACT);
    ASSERT_TRUE(app_);
    mount_folder_ = std::string(ZORVANE_MOUNT_ROOT) + "/" + app_id_;
    fs::create_directories(mount_folder_);
    // Mounting is only recorded, so the stock script must already lie in the mount folder when a
    // field prepares.
    Glib::file_set_contents(mount_folder_ + "/run.sh", "#!/bin/sh\nexec ./emu \"$@\"\n");
    script_ = mount_folder_ + "/zorvane-custom-run_" + app_id_ + ".sh";
    // Calls made during set-up are dropped, so the tests can compare the complete list of recorded
    // calls.
    library_->clear_calls();
  }

  void TearDown() override {
    // The field was given the mount set, so it goes first; the folders are removed only after both
    // have been let go.
    field_.reset();
    mount_set_.reset();
    std::error_code ignored;
    fs::remove_all(mount_folder_, ignored);
    fs::remove_all(temp_, ignored);
  }

  std::shared_ptr<CustomCommandField> make_field(std::optional<std::string> value,
                                                 bool with_app = true) {
    field_ = std::make_shared<CustomCommandField>("custom_command", "Command", std::nullopt, "Emu",
                                                  with_app ? app_ : nullptr, value, mount_set_);
    // The handlers are connected after construction, so changes announced by the constructor are
    // not counted. The counter itself is not reset here; tests that need an exact number set it to
    // zero themselves.
    field_->signal_changed().connect([this] { changes_++; });
    field_->signal_error().connect([this](const std::string& text) { errors_.push_back(text); });
    return field_;
  }

  std::string mount_call() const { return "mount " + library_->folder() + "emu.pnd " + app_id_; }
  std::string unmount_call() const {
    return "unmount " + library_->folder() + "emu.pnd " + app_id_;
  }

  // Runs a dialog session on the model: the edit (if any), then OK or Cancel.
  static void answer(CustomCommandModel& model, const std::optional<std::string>& typed, bool ok) {
    model.start({});
    // The typed string stands for the whole new text of the editor, not for an addition to it.
    // Without one, the text stays as start() left it.
    if (typed) model.text_changed(*typed);
    model.respond(ok);
  }

  std::string tag_, app_id_, pnd_id_, temp_, mount_folder_, script_;
  std::unique_ptr<TestSupport::PndLibraryFixture> library_;
  std::shared_ptr<Data::Packages::PndData> index_;
  std::shared_ptr<Data::Packages::MountSet> mount_set_;
  std::shared_ptr<Data::Packages::AppItem> app_;
  std::shared_ptr<CustomCommandField> field_;
  int changes_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(CustomCommandFieldTest, ConstructionAnnouncesTheApplicationAndTitlesTheDialog) {
  auto field = make_field(std::nullopt);
  EXPECT_EQ(field->get_title(), "Command for Emu");
  field->set_program_name("Emu & Co");
  EXPECT_EQ(field->get_title(), "Command for Emu & Co");
  // Nothing has been edited yet; construction and the new program name are enough to mark the
  // field as changed.
  EXPECT_TRUE(field->has_changes());
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), 0);
}

TEST_F(CustomCommandFieldTest, TheValueCellShowsTheCommandOrCustom) {
  struct Case {
    const char* name;
    std::optional<std::string> value;
    bool with_app;
    const char* text;
    bool has_value;
  };
  // The blank row shows that a value of whitespace only counts as no value, so the cell falls back
  // to the application's command run.sh.
  const Case cases[] = {
      {"stock", std::nullopt, true, "run.sh", false},
      {"custom", "echo hi", true, "(custom)", true},
      {"blank", " \n", true, "run.sh", false},
      {"no application", std::nullopt, false, "", false},
      {"custom, no application", "echo hi", false, "(custom)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = make_field(c.value, c.with_app);
    EXPECT_EQ(field->get_value_text(), c.text);
    EXPECT_EQ(field->has_value(), c.has_value);
  }
}

TEST_F(CustomCommandFieldTest, PreparingMountsReadsTheStockScriptAndReleaseUnmountsOnce) {
  auto field = make_field(std::nullopt);
  auto model = field->prepare();
  // prepare() is the step that mounts; constructing the field records no call.
  EXPECT_EQ(library_->mount_calls(), std::vector<std::string>{mount_call()});
  EXPECT_EQ(field->get_held_package(), pnd_id_);
  EXPECT_EQ(field->get_mount_folder(), mount_folder_);
  EXPECT_TRUE(model->has_stock());
  EXPECT_TRUE(model->has_open());
  EXPECT_TRUE(model->has_terminal());
  model->start({});
  EXPECT_TRUE(model->get_stock_active());
  EXPECT_EQ(model->get_text(), "#!/bin/sh\nexec ./emu \"$@\"\n");

  // Read once while held: a later change of the file is not seen.
  Glib::file_set_contents(mount_folder_ + "/run.sh", "changed");
  auto again = field->prepare();
  again->start({});
  EXPECT_EQ(again->get_text(), "#!/bin/sh\nexec ./emu \"$@\"\n");
  EXPECT_EQ(library_->mount_calls().size(), 1u);

  field->release();
  // The second release has nothing left to give back, so just one unmount may appear in the list
  // below.
  field->release();
  EXPECT_EQ(library_->mount_calls(), (std::vector<std::string>{mount_call(), unmount_call()}));
  EXPECT_FALSE(field->get_held_package());
  // Letting go of the package also drops the script that was read, so a later prepare() reads the
  // file anew.
  EXPECT_FALSE(field->get_stock_script());
}

TEST_F(CustomCommandFieldTest, APackageFoundMountedIsUsedButNeverUnmounted) {
  // Mounting through the set beforehand plays another user of the same package.
  ASSERT_TRUE(mount_set_->mount(app_id_, pnd_id_));
  library_->clear_calls();
  auto field = make_field(std::nullopt);
  auto model = field->prepare();
  EXPECT_TRUE(model->has_stock());
  // The field holds only a package that it mounted itself. This empty value is what keeps the
  // steps below from unmounting someone else's mount.
  EXPECT_FALSE(field->get_held_package());
  field->set_app(nullptr);
  field.reset();
  // Both the local pointer and the fixture's member own the field, so it is destroyed only when
  // the second one lets go.
  field_.reset();
  EXPECT_TRUE(library_->mount_calls().empty());
  EXPECT_TRUE(mount_set_->is_mounted(pnd_id_));
}

TEST_F(CustomCommandFieldTest, SettingTheApplicationOrDestroyingTheField) {
  auto field = make_field(std::nullopt);
  field->prepare();
  changes_ = 0;
  // Setting the application counts as a change and releases the held package even when it is the
  // same application again.
  field->set_app(app_);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(library_->mount_calls(), (std::vector<std::string>{mount_call(), unmount_call()}));

  // Only release unmounts: a field dropped without it leaves the package to the mount set.
  field->prepare();
  library_->clear_calls();
  field.reset();
  field_.reset();
  EXPECT_TRUE(library_->mount_calls().empty());
  EXPECT_TRUE(mount_set_->is_mounted(pnd_id_));
}

TEST_F(CustomCommandFieldTest, NoStockScriptWhenItCannotBeShown) {
  const std::string outside = temp_ + "/outside.sh";
  Glib::file_set_contents(outside, "echo outside\n");
  struct Case {
    const char* name;
    std::function<void()> lay;
  };
  const Case cases[] = {
      {"binary",
       [&] {
         // The literal is split because a hex escape takes in every hex digit that follows, and E
         // is one. The length 6 is passed because the two zero bytes would otherwise end the
         // string early.
         Glib::file_set_contents(mount_folder_ + "/run.sh", std::string("\x7f"
                                                                        "ELF\0\0",
                                                                        6));
       }},
      {"not UTF-8", [&] { Glib::file_set_contents(mount_folder_ + "/run.sh", "caf\xe9"); }},
      {"too large",
       [&] {
         // One byte over 1 MiB, 1,048,577 in total, is already too large to be shown.
         Glib::file_set_contents(mount_folder_ + "/run.sh", std::string(1024 * 1024 + 1, '#'));
       }},
      {"link out of the package",
       [&] {
         fs::remove(mount_folder_ + "/run.sh");
         fs::create_symlink(outside, mount_folder_ + "/run.sh");
       }},
      {"missing", [&] { fs::remove(mount_folder_ + "/run.sh"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    // The link case leaves a symbolic link under this name, so the old entry goes before a regular
    // file is written.
    fs::remove(mount_folder_ + "/run.sh", ignored);
    Glib::file_set_contents(mount_folder_ + "/run.sh", "echo fine\n");
    c.lay();
    auto field = make_field(std::nullopt);
    auto model = field->prepare();
    EXPECT_FALSE(model->has_stock());
    EXPECT_FALSE(model->has_terminal());
    // The mount itself succeeded, so the folder can still be opened; only the stock script and the
    // terminal are withheld.
    EXPECT_TRUE(model->has_open());
    model->start({});
    EXPECT_EQ(model->get_text(), "#/bin/sh\n");
    // Without this the package would stay in the shared mount set, and the next case would find it
    // already mounted.
    field->release();
  }
}

// The package library shows a package through links: the mount folder leads to the appdata
// folder, whose entries lead to the payload unpacked beside the mount folders.
TEST_F(CustomCommandFieldTest, AStockScriptShownThroughThePackageLibrarysLinksIsRead) {
  const std::string appdata = temp_ + "/appdata";
  const std::string payload = std::string(ZORVANE_MOUNT_ROOT) + "/.payload/" + app_id_;
  fs::create_directories(appdata);
  fs::create_directories(payload);
  Glib::file_set_contents(payload + "/run.sh", "echo stock\n");
  // Set-up made a real folder here, and a link cannot be created while that name is taken.
  fs::remove_all(mount_folder_);
  fs::create_directory_symlink(appdata, mount_folder_);
  // The path now takes two hops: the mount folder leads to appdata, and run.sh in there leads to
  // the payload folder under the mount root.
  fs::create_symlink(payload + "/run.sh", appdata + "/run.sh");

  auto field = make_field(std::nullopt);
  auto model = field->prepare();
  EXPECT_TRUE(model->has_stock());
  model->start({});
  EXPECT_EQ(model->get_text(), "echo stock\n");
  field->release();

  // A payload file that itself leads out of the package is still refused.
  const std::string outside = temp_ + "/outside.sh";
  Glib::file_set_contents(outside, "echo outside\n");
  fs::remove(payload + "/run.sh");
  // The first two hops are unchanged and only the last one leaves the package, so the check has to
  // follow the chain to its end.
  fs::create_symlink(outside, payload + "/run.sh");
  auto refused = make_field(std::nullopt)->prepare();
  EXPECT_FALSE(refused->has_stock());
  // The second field was kept only in the fixture's member, so it is released through that.
  field_->release();

  std::error_code ignored;
  // remove() deletes the link and not the folder it leads to. The payload lies outside both
  // folders that the tear-down clears, so it is removed here.
  fs::remove(mount_folder_, ignored);
  fs::remove_all(payload, ignored);
}

TEST_F(CustomCommandFieldTest, AFailedMountOpensWithoutThePackage) {
  // The queued result makes the next mount fail.
  library_->queue_mount_results({false});
  auto field = make_field(std::string("echo mine"));
  auto model = field->prepare();
  EXPECT_FALSE(field->get_held_package());
  EXPECT_FALSE(field->get_mount_folder());
  EXPECT_FALSE(model->has_open());
  EXPECT_FALSE(model->has_stock());
  model->start({});
  // The user's own command can still be edited without the package; what is lost is the stock
  // script and the Open button.
  EXPECT_EQ(model->get_text(), "echo mine");
}

TEST_F(CustomCommandFieldTest, OkStoresTheResultAndRemovesAStaleScriptOnlyWhenItChanged) {
  struct Case {
    const char* name;
    std::optional<std::string> value;
    std::optional<std::string> typed;
    bool ok;
    std::optional<std::string> stored;
    int changes;
    bool script_left;
  };
  // OK counts as one change even when the text is the same, and Cancel as none. The generated
  // script goes only when a different command is stored: "echo new\n" is kept as "echo new" and
  // the file is deleted. A single space means back to stock, which stores no value and leaves the
  // file.
  const Case cases[] = {
      {"changed text", std::string("echo old"), std::string("echo new\n"), true, "echo new", 1,
       false},
      {"same text", std::string("echo old"), std::nullopt, true, "echo old", 1, true},
      {"back to stock", std::string("echo old"), std::string(" "), true, std::nullopt, 1, true},
      {"cancel", std::string("echo old"), std::string("echo new"), false, "echo old", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each case, because the first one deletes it.
    Glib::file_set_contents(script_, "echo old");
    auto field = make_field(c.value);
    auto model = field->prepare();
    // Taken before the answer, because finish() is told whether a command existed when the dialog
    // opened.
    const bool had_value = field->has_value();
    changes_ = 0;
    answer(*model, c.typed, c.ok);
    field->finish(*model, had_value, nullptr);
    EXPECT_EQ(field->get_value(), c.stored);
    EXPECT_EQ(changes_, c.changes);
    EXPECT_EQ(exists_without_following(script_), c.script_left);
    field->release();
  }
}

TEST_F(CustomCommandFieldTest, AScriptThatIsALinkIsRemovedWithoutTouchingItsTarget) {
  const std::string target = temp_ + "/precious";
  Glib::file_set_contents(target, "keep me");
  fs::create_symlink(target, script_);
  auto field = make_field(std::nullopt);
  auto model = field->prepare();
  answer(*model, std::string("echo new"), true);
  field->finish(*model, false, nullptr);
  // Deleting the script unlinks the name only, so the file that the link points to keeps its
  // contents.
  EXPECT_FALSE(exists_without_following(script_));
  EXPECT_EQ(Glib::file_get_contents(target), "keep me");
  EXPECT_EQ(field->get_value(), "echo new");
  EXPECT_EQ(field->get_value_text(), "(custom)");
}

TEST_F(CustomCommandFieldTest, ClearingTheEditorStoresNoneAndShowsTheCommandAgain) {
  auto field = make_field(std::string("echo mine"));
  auto model = field->prepare();
  answer(*model, std::string(""), true);
  field->finish(*model, true, nullptr);
  // An emptied editor stores no value instead of an empty command, which is why the cell shows
  // run.sh again.
  EXPECT_EQ(field->get_value(), std::nullopt);
  EXPECT_EQ(field->get_value_text(), "run.sh");
}

TEST_F(CustomCommandFieldTest, WithoutADisplayTheFieldReportsAnErrorAndChangesNothing) {
  // With no display named in the environment the toolkit cannot start, which forces the error
  // path.
  g_unsetenv("DISPLAY");
  auto field = make_field(std::string("echo mine"));
  changes_ = 0;
  field->run_dialog(nullptr);
  EXPECT_EQ(errors_, std::vector<std::string>{"Unable to start the desktop toolkit."});
  EXPECT_EQ(changes_, 0);
  EXPECT_EQ(field->get_value(), "echo mine");
  // No mount was recorded, so the toolkit is tried before the package is touched and nothing needs
  // to be released.
  EXPECT_TRUE(library_->mount_calls().empty());
}

}  // namespace
