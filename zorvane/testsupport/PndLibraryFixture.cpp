/*
 * Replaces the package library with one that answers from memory, so tests control discovery and
 * mount results. The constructor writes small shell scripts into a temporary folder, installs the
 * library, points the application code at the scripts and fills the discovery box. Mount calls
 * then land in a list that tests read back, while df calls are counted through a file. The
 * destructor undoes the global settings before deleting the folder.
 */
#include "testsupport/PndLibraryFixture.h"

#include "libvelkin/Apps/Apps.h"
#include "libvelkin/Apps/Device.h"
#include "pnd/DefaultLibrary.h"
#include "testsupport/TestFiles.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

namespace TestSupport {

class RecordingPndLibrary : public LibPnd::DefaultLibrary {
 public:
  explicit RecordingPndLibrary(Settings settings) : DefaultLibrary(std::move(settings)) {}

  std::optional<std::vector<LibPnd::DiscoRecord>> disco_search(const std::string&,
                                                               const std::string&) override {
    // Returns a copy, so repeated scans find the same records until set_pnds replaces them.
    return box;
  }
  int pnd_mount(const std::string&, const std::string& fullpath,
                const std::string& unique_id) override {
    // The call is recorded before its result is taken, so failed mounts appear in the list too.
    calls.push_back("mount " + fullpath + " " + unique_id);
    return next(mount_results);
  }
  int pnd_unmount(const std::string&, const std::string& fullpath,
                  const std::string& unique_id) override {
    calls.push_back("unmount " + fullpath + " " + unique_id);
    return next(unmount_results);
  }

  std::vector<LibPnd::DiscoRecord> box;
  std::deque<bool> mount_results;
  std::deque<bool> unmount_results;
  std::vector<std::string> calls;

 private:
  // Takes one queued result per call: after queueing a single false, the first call returns 0 and
  // later ones 1.
  static int next(std::deque<bool>& results) {
    if (results.empty()) return 1;
    const bool ok = results.front();
    results.pop_front();
    return ok ? 1 : 0;
  }
};

PndLibraryFixture::PndLibraryFixture(std::vector<FakePnd> pnds) {
  gchar* made = g_dir_make_tmp("zorvane-pnds-XXXXXX", nullptr);
  temp_ = made;
  g_free(made);
  write_file(temp_ + "/conf/apps.conf", "");
  write_file(temp_ + "/pnd_run.sh", "#!/bin/sh\nexit 0\n", true);
  // Each run of this script appends one line to df-calls, which df_calls counts later.
  write_file(temp_ + "/df",
             "#!/bin/sh\necho x >> '" + temp_ +
                 "/df-calls'\necho 'Filesystem 1K-blocks Used Available Use% Mounted on'\n"
                 "echo '/dev/mmcblk0p1 1 1 0 99% /media/card'\n",
             true);
  LibPnd::DefaultLibrary::Settings settings{temp_ + "/conf", temp_ + "/mnt", temp_ + "/df"};
  library_ = std::make_shared<RecordingPndLibrary>(settings);
  LibPnd::Library::set(library_);
  Pandora::Apps::clear_pnd_cache();
  Pandora::Apps::Device::reset();
  Pandora::Apps::Device::set_df_program(temp_ + "/df");
  Pandora::Apps::set_pndrun_path(temp_ + "/pnd_run.sh");
  // Must follow the creation of library_, whose box it fills.
  set_pnds(std::move(pnds));
}

PndLibraryFixture::~PndLibraryFixture() {
  Pandora::Apps::clear_pnd_cache();
  Pandora::Apps::unset_pndrun_path();
  Pandora::Apps::Device::reset();
  LibPnd::Library::set(nullptr);
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(temp_, ignored);
}

std::string PndLibraryFixture::folder() const { return temp_ + "/card/"; }

void PndLibraryFixture::set_pnds(std::vector<FakePnd> pnds) {
  // Discovery lists a package's applications, and the packages, in reverse box order.
  std::vector<LibPnd::DiscoRecord> box;
  // One record is made per application, so a package without applications adds nothing to the box.
  for (const auto& pnd : pnds) {
    for (const auto& app : pnd.apps) {
      LibPnd::DiscoRecord record;
      record.object_type = LibPnd::kObjectTypePackageFile;
      record.path = folder();
      record.filename = pnd.filename;
      record.package_id = pnd.package_id;
      record.id = app.id;
      record.title = app.title;
      record.appdata_dirname = app.appdata_dirname;
      record.main_category = app.main_category;
      record.main_category1 = app.subcategory1;
      record.main_category2 = app.subcategory2;
      record.exec_command = app.exec_command;
      record.exec_arguments = app.exec_arguments;
      record.clockspeed = app.clockspeed;
      box.push_back(record);
    }
  }
  // Packages A (a1, a2) and B (b1) give the box b1, a2, a1, which discovery turns back into the
  // given order.
  std::reverse(box.begin(), box.end());
  library_->box = std::move(box);
}

std::vector<std::string> PndLibraryFixture::mount_calls() const { return library_->calls; }
void PndLibraryFixture::clear_calls() { library_->calls.clear(); }

void PndLibraryFixture::queue_mount_results(std::vector<bool> results) {
  // Appends behind results still waiting, so successive calls add up.
  library_->mount_results.insert(library_->mount_results.end(), results.begin(), results.end());
}

void PndLibraryFixture::queue_unmount_results(std::vector<bool> results) {
  library_->unmount_results.insert(library_->unmount_results.end(), results.begin(), results.end());
}

int PndLibraryFixture::df_calls() const {
  // Before the first df run the file doesn't exist; the stream then yields no lines and the count
  // is 0.
  std::ifstream in(temp_ + "/df-calls");
  int count = 0;
  std::string line;
  while (std::getline(in, line)) ++count;
  return count;
}

}  // namespace TestSupport
