/*
 * Checks and forwards package work: mounts, launches and the data folder lookup go to the package
 * library or to df, while the list and id queries go to DataCache. A mount, unmount or launch
 * first gets its runscript from get_pndrun_path, so an unusable script stops it before the package
 * library is called. Mounts and the data folder lookup also check their id, because it becomes
 * part of a path. The runscript override is process-wide state that each of those calls reads
 * afresh.
 */
#include "libvelkin/Apps/Apps.h"

#include "libvelkin/Apps/Device.h"
#include "pnd/ExecOptions.h"
#include "pnd/Library.h"
#include "pnd/PackageFolders.h"
#include "pnd/SearchPath.h"

#include <glib.h>
#include <glibmm/spawn.h>
#include <sys/wait.h>

#include <memory>

namespace Pandora::Apps {

namespace {

// Allocated once and never freed, so the override stays usable while other static objects are
// destroyed at exit.
std::optional<std::string>& runscript_override() {
  static auto* path = new std::optional<std::string>;
  return *path;
}

// The package library's results are read as signed 8-bit values, as the handheld's are.
bool succeeded(int result) { return static_cast<int8_t>(result) > 0; }

// The id is escaped before it is logged, so a control character in a refused id can't split or
// garble the warning. g_strescape allocates its result, which the unique_ptr releases with g_free.
bool is_usable_id(const std::string& id, const char* what) {
  if (LibPnd::is_safe_id(id)) return true;
  std::unique_ptr<gchar, decltype(&g_free)> shown(g_strescape(id.c_str(), nullptr), &g_free);
  g_warning("Apps: refusing the unsafe %s '%s'", what, shown.get());
  return false;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The rest of the line from its sixth blank-separated field on, trimmed.
std::string sixth_field_on(const std::string& line) {
  size_t at = 0;
  // Each round skips blanks and then one field, so at ends just past the fifth. In "/dev/sda1 100
  // 40 60 40% /media/my card" it stops after "40%", and the result is "/media/my card" with its
  // inner blank kept. A line with fewer than six fields runs to its end and gives an empty string.
  for (int field = 0; field < 5; ++field) {
    while (at < line.size() && is_blank(line[at])) ++at;
    while (at < line.size() && !is_blank(line[at])) ++at;
  }
  const auto first = line.find_first_not_of(" \t\r\n\v\f", at);
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r\n\v\f");
  return line.substr(first, last - first + 1);
}

// Lines of white space alone don't count, so an empty last line can't hide the row before it. Text
// without any other line gives an empty string.
std::string last_non_empty_line(const std::string& text) {
  std::string last;
  size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    // A last line without a newline ends where the text ends; start then passes size() and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    const auto line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t\r\v\f") != std::string::npos) last = line;
    start = end + 1;
  }
  return last;
}

unsigned bits(ExecOption options) { return static_cast<unsigned>(options); }

}  // namespace

void set_pndrun_path(const std::string& path) { runscript_override() = path; }

void unset_pndrun_path() { runscript_override().reset(); }

std::optional<std::string> get_pndrun_path() {
  // DataCache is asked only when no override is set, so an override also spares loading the
  // configuration.
  const std::string path =
      runscript_override() ? *runscript_override() : DataCache::get_runscript_path();
  // A folder passes the execute test too; only a regular file can be run.
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR) &&
      g_file_test(path.c_str(), G_FILE_TEST_IS_EXECUTABLE)) {
    return path;
  }
  g_warning("Apps:19: runscript not found or not executable: %s", path.c_str());
  return std::nullopt;
}

bool mount_pnd(const std::string& fullpath, const std::string& mount_id) {
  if (!is_usable_id(mount_id, "mount id")) return false;
  const auto runscript = get_pndrun_path();
  if (!runscript) return false;
  // Only the low byte counts, read as signed: 1 is success, 0 is failure, 255 reads as -1 and 256
  // as 0, so both of those fail too.
  return succeeded(LibPnd::Library::get().pnd_mount(*runscript, fullpath, mount_id));
}

bool unmount_pnd(const std::string& fullpath, const std::string& mount_id) {
  if (!is_usable_id(mount_id, "mount id")) return false;
  const auto runscript = get_pndrun_path();
  if (!runscript) return false;
  return succeeded(LibPnd::Library::get().pnd_unmount(*runscript, fullpath, mount_id));
}

std::optional<std::string> get_app_runline(const std::string& fullpath,
                                           const std::string& unique_id,
                                           const std::string& exec_path,
                                           const std::optional<std::string>& startdir,
                                           const std::optional<std::string>& arguments,
                                           uint32_t clockspeed, ExecOption options) {
  const auto runscript = get_pndrun_path();
  if (!runscript) return std::nullopt;
  auto& library = LibPnd::Library::get();
  // The no-run bit is what keeps this query from launching the application. The call's result is
  // dropped, since the wanted text is read back from the library; another apps_exec between the
  // two calls would replace it.
  library.apps_exec(*runscript, fullpath, unique_id, exec_path, startdir, arguments, clockspeed,
                    bits(options) | LibPnd::kExecNoRun);
  return library.apps_exec_runline();
}

int execute_app(const std::string& fullpath, const std::string& unique_id,
                const std::string& exec_path, const std::optional<std::string>& startdir,
                const std::optional<std::string>& arguments, uint32_t clockspeed,
                ExecOption options) {
  const auto runscript = get_pndrun_path();
  if (!runscript) return -1;
  // The library's result is passed on whole, not narrowed to 8 bits as for mounts.
  return LibPnd::Library::get().apps_exec(*runscript, fullpath, unique_id, exec_path, startdir,
                                          arguments, clockspeed, bits(options));
}

std::optional<std::string> get_last_app_runline() {
  return LibPnd::Library::get().apps_exec_runline();
}

std::optional<std::string> find_outside_package(const std::string& exec_path,
                                                const std::optional<std::string>& startdir) {
  return LibPnd::PackageFolders::find_outside_by_text(exec_path, startdir);
}

std::optional<std::string> find_outside_mounted_package(
    const std::string& mount_folder, const std::string& fullpath, const std::string& exec_path,
    const std::optional<std::string>& startdir) {
  return LibPnd::PackageFolders(mount_folder, fullpath).find_outside(exec_path, startdir);
}

std::optional<std::string> get_appdata_path(const std::string& fullpath,
                                            const std::string& unique_id) {
  if (!is_usable_id(unique_id, "appdata id")) return std::nullopt;
  // df would read a path that begins with "-" as an option.
  const std::string argument = fullpath.rfind('-', 0) == 0 ? "./" + fullpath : fullpath;
  std::string output;
  int wait_status = 0;
  try {
    // Program and path travel as separate arguments with no shell between them, so blanks and
    // quotes in the path need no escaping. SEARCH_PATH lets a bare program name be found on PATH.
    Glib::spawn_sync("", std::vector<std::string>{Device::get_df_program(), argument},
                     Glib::SpawnFlags::SEARCH_PATH | Glib::SpawnFlags::STDERR_TO_DEV_NULL, {},
                     &output, nullptr, &wait_status);
  } catch (const Glib::SpawnError& error) {
    g_debug("Apps:67: Error looking up appdata path for %s: %s", fullpath.c_str(), error.what());
    return std::nullopt;
  }
  // A failing df names no file system; its output, if any, is no mount point.
  if (!WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0) return std::nullopt;
  // df prints its heading first, so the file system's row is the last line with text.
  const std::string mount_point = sixth_field_on(last_non_empty_line(output));
  if (mount_point.empty()) return std::nullopt;
  // The folder is only named, neither created nor looked for: mount point "/media/card" and id
  // "game" give "/media/card/pandora/appdata/game/".
  return mount_point + "/pandora/appdata/" + unique_id + "/";
}

// Scans at once, whereas clear_pnd_cache only drops the results and leaves the scan to the next
// query.
void scan_pnds() { DataCache::rescan(); }

void clear_pnd_cache() { DataCache::clear(); }

DataCache::AppList get_all_apps() { return DataCache::get_all_apps(); }

DataCache::PndList get_all_pnds() { return DataCache::get_all_pnds(); }

// Null when the scan found no such id. The shared pointer keeps the application alive after a
// later rescan or clear.
std::shared_ptr<App> get_app(const std::string& unique_id) { return DataCache::get_app(unique_id); }

std::shared_ptr<Pnd> get_pnd(const std::string& pnd_id) { return DataCache::get_pnd(pnd_id); }

}  // namespace Pandora::Apps
