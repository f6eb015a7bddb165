#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct FakeApp {
  std::string id;
  std::optional<std::string> title = {};
  std::optional<std::string> appdata_dirname = {};
  std::optional<std::string> main_category = {};
  std::optional<std::string> subcategory1 = {};
  std::optional<std::string> subcategory2 = {};
  std::optional<std::string> exec_command = {};
  std::optional<std::string> exec_arguments = {};
  std::optional<std::string> clockspeed = {};
};

struct FakePnd {
  std::optional<std::string> package_id;
  std::string filename;
  std::vector<FakeApp> apps;
};

class RecordingPndLibrary;

// Installs a package library that discovers the given packages (their files in one folder),
// records every mount and unmount and answers them from a queue of results, with a runscript
// and a df of its own in a temporary folder. The destructor restores the device's library.
class PndLibraryFixture {
 public:
  explicit PndLibraryFixture(std::vector<FakePnd> pnds);
  ~PndLibraryFixture();
  PndLibraryFixture(const PndLibraryFixture&) = delete;
  PndLibraryFixture& operator=(const PndLibraryFixture&) = delete;

  // The folder of the package files, ending in a slash.
  std::string folder() const;
  // Replaces what the next scan finds.
  void set_pnds(std::vector<FakePnd> pnds);
  // "mount <full path> <mount id>" and "unmount <full path> <mount id>", in call order.
  std::vector<std::string> mount_calls() const;
  void clear_calls();
  // The results of the next mounts and unmounts (true: success); success once they run out.
  void queue_mount_results(std::vector<bool> results);
  void queue_unmount_results(std::vector<bool> results);
  // How often df was asked for a package's file system; it names /media/card.
  int df_calls() const;

 private:
  std::string temp_;
  std::shared_ptr<RecordingPndLibrary> library_;
};

}  // namespace TestSupport
