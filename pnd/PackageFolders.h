#pragma once

#include <optional>
#include <string>
#include <vector>

namespace LibPnd {

// True when path, joined below a folder and read without following links, names something
// outside that folder: its ".." elements climb above the start.
bool climbs_out(const std::string& path);

// Where a mounted package's own files lie once links are resolved: its mount folder, and where the
// package library shows them from (the payload unpacked into ".payload" beside the mount folders,
// or an application folder itself). What a package names to run, and where, must lie inside them:
// a link in its payload may lead anywhere.
class PackageFolders {
 public:
  PackageFolders(std::string mount_folder, const std::string& fullpath);

  const std::string& get_mount_folder() const { return mount_folder_; }

  // True when path, with its links resolved as far as it exists, is one of the folders or lies
  // inside one. What does not exist leads nowhere: nothing can be run or entered there.
  bool contains(const std::string& path) const;

  // Why a launch of command with the start folder startdir (blank: none) would run outside the
  // package, judged by the text alone, before mounting: "its command '...' lies outside its mount
  // folder" for an absolute command or one that climbs out with "..", and the same for a start
  // folder ("its start folder '...'"); none when neither does. check_command false leaves the
  // command alone (a viewer of the system's).
  static std::optional<std::string> find_outside_by_text(const std::string& command,
                                                         const std::optional<std::string>& startdir,
                                                         bool check_command = true);
  // The same once the package is mounted, both joined below the mount folder and their links
  // resolved.
  std::optional<std::string> find_outside(const std::string& command,
                                          const std::optional<std::string>& startdir) const;

 private:
  std::string mount_folder_;
  std::vector<std::string> roots_;
};

}  // namespace LibPnd
