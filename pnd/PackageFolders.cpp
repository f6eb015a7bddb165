/*
 * Decides whether the command and start folder a package names stay inside its own folders. The
 * check on the text alone needs no mounted package; the full check repeats it and then resolves
 * links against the real folders. Those are gathered once, in the constructor, so a PackageFolders
 * has to be made after mounting: a folder that does not exist yet is left out for good.
 */
#include "pnd/PackageFolders.h"

#include <glib.h>
#include <glibmm/miscutils.h>

#include <filesystem>
#include <string_view>

namespace LibPnd {

namespace {

bool is_blank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\n\r\v\f") == std::string::npos;
}

std::string command_outside(const std::string& command) {
  return "its command '" + command + "' lies outside its mount folder";
}

std::string startdir_outside(const std::string& startdir) {
  return "its start folder '" + startdir + "' lies outside its mount folder";
}

}  // namespace

// Example: "a/../../b" counts 1, 0, -1 and climbs out, while "a/../b" counts 1, 0, 1 and stays.
// Empty elements do not count, so a leading slash passes here and find_outside_by_text tests the
// command for it.
bool climbs_out(const std::string& path) {
  int depth = 0;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view element(path.data() + start, end - start);
    if (element == "..") {
      if (--depth < 0) return true;
    } else if (!element.empty() && element != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return false;
}

PackageFolders::PackageFolders(std::string mount_folder, const std::string& fullpath)
    : mount_folder_(std::move(mount_folder)) {
  // The parameter has been moved from, so the member is read. /mnt/abc gives /mnt/.payload/abc as
  // the second candidate.
  const std::string parent = Glib::path_get_dirname(mount_folder_);
  const std::string id = Glib::path_get_basename(mount_folder_);
  const std::string candidates[] = {mount_folder_, Glib::build_filename(parent, ".payload", id),
                                    fullpath};
  for (const auto& candidate : candidates) {
    std::error_code failed;
    // A package file is no folder; a folder that is not there holds nothing.
    if (candidate.empty() || !std::filesystem::is_directory(candidate, failed)) continue;
    auto real = std::filesystem::canonical(candidate, failed);
    if (!failed) roots_.push_back(real.string());
  }
}

bool PackageFolders::contains(const std::string& path) const {
  std::error_code failed;
  const std::string real = std::filesystem::weakly_canonical(path, failed).string();
  if (failed) return false;
  for (const auto& root : roots_) {
    if (real.compare(0, root.size(), root) != 0) continue;
    // The match must end at an element boundary, or /mnt/abcd would count as inside /mnt/abc.
    if (real.size() == root.size() || real[root.size()] == '/') return true;
  }
  return false;
}

std::optional<std::string> PackageFolders::find_outside_by_text(
    const std::string& command, const std::optional<std::string>& startdir, bool check_command) {
  if (check_command && !command.empty() && (command.front() == '/' || climbs_out(command)))
    return command_outside(command);
  if (startdir && climbs_out(*startdir)) return startdir_outside(*startdir);
  return std::nullopt;
}

std::optional<std::string> PackageFolders::find_outside(
    const std::string& command, const std::optional<std::string>& startdir) const {
  if (auto problem = find_outside_by_text(command, startdir)) return problem;
  // A path that reads as inside may still pass through a link: with bin linked to /usr/bin,
  // bin/run resolves to /usr/bin/run.
  if (!contains(mount_folder_ + "/" + command)) return command_outside(command);
  if (!is_blank(startdir) && !contains(mount_folder_ + "/" + *startdir))
    return startdir_outside(*startdir);
  return std::nullopt;
}

}  // namespace LibPnd
