/*
 * Finds packages, runs and mounts them through an external runscript, and reads and writes
 * configuration files. disco_search() expands the search path, reads each package's description
 * and lays override files over the records. Both ways of running an application meet in exec(),
 * which checks its input, builds the runscript's argument list, stores it quoted in runline_ and
 * then starts it, waits for it or does neither, as the options say. Mounting and unmounting share
 * mount_call(). runline_ describes the latest exec() call and is empty when that call was refused.
 */
#include "pnd/DefaultLibrary.h"

#include "DevicePaths.h"
#include "pnd/ExecOptions.h"
#include "pnd/PackageFile.h"
#include "pnd/PackageFolders.h"
#include "pnd/SearchPath.h"

#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/shell.h>
#include <glibmm/spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

namespace LibPnd {

namespace {

// Override files: "<application id>.ovr" in the first overrides folder that holds one, in the
// configuration format, with these keys (the description's attribute names).
void apply_overrides(DiscoRecord& record, const std::string& overrides_searchpath) {
  // The id becomes part of a file name, so it has to pass the id check before it is joined to a
  // folder.
  if (!record.id || !is_safe_id(*record.id)) return;
  const auto path = locate_in_search_path(overrides_searchpath, *record.id + ".ovr");
  if (!path) return;
  const auto handle = ConfHandle::read(*path);
  if (!handle) {
    g_debug("pnd: unreadable override file %s", path->c_str());
    return;
  }
  // Each key is paired with the member it replaces; a further override needs just one more row.
  const std::pair<const char*, DiscoRecord::OptString DiscoRecord::*> fields[] = {
      {"title", &DiscoRecord::title},
      {"description", &DiscoRecord::description},
      {"icon", &DiscoRecord::icon},
      {"arguments", &DiscoRecord::exec_arguments},
      {"clockspeed", &DiscoRecord::clockspeed},
      {"startdir", &DiscoRecord::startdir},
      {"main-category", &DiscoRecord::main_category},
      {"main-category1", &DiscoRecord::main_category1},
      {"main-category2", &DiscoRecord::main_category2},
      {"alt-category", &DiscoRecord::alt_category},
      {"alt-category1", &DiscoRecord::alt_category1},
      {"alt-category2", &DiscoRecord::alt_category2},
  };
  bool applied = false;
  for (const auto& [key, field] : fields) {
    // A key with no text after "=" is found too, so "title =" replaces the title with an empty
    // one.
    if (const auto* value = handle->find(key)) {
      record.*field = *value;
      applied = true;
    }
  }
  // A file that has none of these keys leaves the record unmarked.
  if (applied) record.object_flags |= kFlagOverride;
}

// A directory lists its names in no fixed order; sorting makes the box order, and with it which
// duplicate wins, the same on each run. A folder that cannot be read counts as empty.
std::vector<std::string> sorted_entries(const std::string& folder) {
  std::vector<std::string> names;
  try {
    Glib::Dir dir(folder);
    for (const auto& name : dir) names.push_back(name);
  } catch (const Glib::FileError&) {
    return {};
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ends_with(const std::string& text, const std::string& suffix) {
  // The length test comes first because the unsigned subtraction would wrap for a text shorter
  // than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Leading blanks, an optional sign and digits; a negative or unreadable text is no clock speed.
unsigned read_clockspeed(const DiscoRecord::OptString& text) {
  if (!text) return 0;
  const char* start = text->c_str();
  while (g_ascii_isspace(*start)) ++start;
  // g_ascii_strtoull accepts a minus sign and wraps the result, so "-5" would turn into a huge
  // speed.
  if (*start == '-') return 0;
  // Reading stops at the first character that is no digit: "600 MHz" gives 600 and "fast" gives 0.
  // A value too large for unsigned is capped below.
  const auto value = g_ascii_strtoull(start, nullptr, 10);
  return value > G_MAXUINT ? G_MAXUINT : static_cast<unsigned>(value);
}

// 1 when the runscript exited with 0, -1 when it failed, 0 when it could not be started.
int run_and_wait(const std::vector<std::string>& argv, bool capture) {
  // Filled only when capture is set; otherwise the child writes to this process's own output
  // streams.
  std::string output;
  std::string errors;
  int wait_status = 0;
  try {
    // The default flags do not search PATH, so argv[0] has to be a path to the runscript.
    Glib::spawn_sync("", argv, Glib::SpawnFlags::DEFAULT, {}, capture ? &output : nullptr,
                     capture ? &errors : nullptr, &wait_status);
  } catch (const Glib::SpawnError& error) {
    g_debug("pnd: cannot start %s: %s", argv[0].c_str(), error.what());
    return 0;
  }
  // A runscript ended by a signal has not exited in this sense and counts as failed, -1.
  if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0) return 1;
  if (capture) g_debug("pnd: %s %s failed: %s", argv[0].c_str(), argv[1].c_str(), errors.c_str());
  return -1;
}

}  // namespace

DefaultLibrary::Settings DefaultLibrary::Settings::device() {
  return {ZORVANE_PND_CONF_PATH, ZORVANE_MOUNT_ROOT, ZORVANE_DF_PROGRAM};
}

DefaultLibrary::DefaultLibrary() : DefaultLibrary(Settings::device()) {}

DefaultLibrary::DefaultLibrary(Settings settings) : settings_(std::move(settings)) {}

std::optional<std::vector<DiscoRecord>> DefaultLibrary::disco_search(
    const std::string& searchpath, const std::string& overrides_searchpath) {
  // An empty box is returned when nothing is found, not nullopt. Its order is search folder, then
  // file name, then application within the package.
  std::vector<DiscoRecord> box;
  for (const auto& folder : expand_search_path(searchpath)) {
    for (const auto& name : sorted_entries(folder)) {
      const std::string full = folder + "/" + name;
      bool is_folder = false;
      if (g_file_test(full.c_str(), G_FILE_TEST_IS_DIR)) {
        const std::string description = full + "/" + PackageFile::kFolderDescription;
        // A folder without a description file is passed over, even when its name ends in ".pnd".
        if (!g_file_test(description.c_str(), G_FILE_TEST_IS_REGULAR)) continue;
        is_folder = true;
      } else if (!ends_with(name, ".pnd") || !g_file_test(full.c_str(), G_FILE_TEST_IS_REGULAR)) {
        continue;
      }
      auto records = PackageFile::read(full, is_folder);
      if (!records) {
        g_debug("pnd: %s carries no readable package description", full.c_str());
        // One unreadable package is skipped so that the rest are still found.
        continue;
      }
      for (auto& record : *records) {
        record.object_type = is_folder ? kObjectTypeFolder : kObjectTypePackageFile;
        // The slash stays at the end of the path, so path and file name join directly: "/c/" +
        // "x.pnd".
        record.path = folder + "/";
        record.filename = name;
        // Has to follow the read, since it replaces values that the description gave.
        apply_overrides(record, overrides_searchpath);
        box.push_back(std::move(record));
      }
    }
  }
  return box;
}

int DefaultLibrary::apps_exec_disco(const std::string& runscript, const DiscoRecord& record,
                                    unsigned options, const ExecInfo* info) {
  const std::string fullpath = record.path.value_or("") + record.filename.value_or("");
  // The package is mounted under its appdata name, as the front end mounts it.
  const auto& mount_id = record.appdata_dirname && !record.appdata_dirname->empty()
                             ? record.appdata_dirname
                             : record.id;
  // Here the viewer takes the place of the application's command, and its arguments that of the
  // application's. The flag without an info block falls through to the normal run.
  if ((options & kExecHasInfo) && info) {
    return exec(runscript, fullpath, mount_id.value_or(""), info->viewer, true, record.startdir,
                info->viewer_args, read_clockspeed(record.clockspeed), options);
  }
  // A record without a command arrives in exec() as empty text and is refused there with 0.
  return exec(runscript, fullpath, mount_id.value_or(""), record.exec_command.value_or(""), false,
              record.startdir, record.exec_arguments, read_clockspeed(record.clockspeed), options);
}

int DefaultLibrary::apps_exec(const std::string& runscript, const std::string& fullpath,
                              const std::string& unique_id, const std::string& rel_exec,
                              const OptString& rel_startdir, const OptString& args,
                              unsigned clockspeed, unsigned options) {
  return exec(runscript, fullpath, unique_id, rel_exec, false, rel_startdir, args, clockspeed,
              options);
}

int DefaultLibrary::exec(const std::string& runscript, const std::string& fullpath,
                         const std::string& unique_id, const std::string& command, bool viewer,
                         const OptString& rel_startdir, const OptString& args, unsigned clockspeed,
                         unsigned options) {
  // Cleared before any check, so a refused call does not leave the line of an earlier one behind.
  runline_.reset();
  if (fullpath.empty() || command.empty() || !is_safe_id(unique_id)) return 0;
  // What a package names runs and works inside its mount folder; a viewer is the system's own.
  // A start folder is always joined below the mount folder, a command only when it is relative.
  // Links are followed by the runscript, once the package is mounted.
  if (auto problem = PackageFolders::find_outside_by_text(command, rel_startdir, !viewer)) {
    g_warning("pnd: refusing to run the package %s: %s", fullpath.c_str(), problem->c_str());
    return 0;
  }

  // Everything up to "--" is addressed to the runscript; the command and its own arguments follow
  // after it.
  auto argv = runscript_argv(runscript, "run", fullpath, unique_id);
  if (rel_startdir && !rel_startdir->empty()) {
    argv.insert(argv.end(), {"--startdir", *rel_startdir});
  }
  // 0 stands for no wish, and the runscript is then told nothing about the clock.
  if (clockspeed > 0) argv.insert(argv.end(), {"--clock", std::to_string(clockspeed)});
  if (options & kExecNoUnion) argv.emplace_back("--no-union");
  if (options & kExecNoX11) argv.emplace_back("--no-x11");
  if (viewer) argv.emplace_back("--viewer");
  // By convention "--" ends the options, so a command or argument that starts with "-" is not
  // taken for one.
  argv.insert(argv.end(), {"--", command});
  // The package's argument string is split as a shell would split it, but never run by one.
  if (args && args->find_first_not_of(" \t\n") != std::string::npos) {
    // Blank text is kept out above because shell_parse_argv throws on it as well. The text -f 'a
    // b' becomes two arguments, -f and a b; an unclosed quote makes the whole call fail.
    try {
      for (auto& arg : Glib::shell_parse_argv(*args)) argv.push_back(std::move(arg));
    } catch (const Glib::ShellError& error) {
      g_debug("pnd: cannot split the arguments '%s': %s", args->c_str(), error.what());
      return 0;
    }
  }
  // Stored once the arguments are complete but before anything starts, so a caller that passes
  // kExecNoRun still gets the line.
  runline_ = quote_command_line(argv);

  // Tested before kExecBlock, so with both options set nothing runs.
  if (options & kExecNoRun) return 1;
  // Waiting tells success (1) from a failed run (-1); without it, the 1 returned below says only
  // that the runscript was started.
  if (options & kExecBlock) return run_and_wait(argv, false);
  try {
    Glib::spawn_async("", argv, Glib::SpawnFlags::DEFAULT);
  } catch (const Glib::SpawnError& error) {
    g_debug("pnd: cannot start %s: %s", runscript.c_str(), error.what());
    return 0;
  }
  return 1;
}

int DefaultLibrary::pnd_mount(const std::string& runscript, const std::string& fullpath,
                              const std::string& unique_id) {
  return mount_call(runscript, "mount", fullpath, unique_id);
}

int DefaultLibrary::pnd_unmount(const std::string& runscript, const std::string& fullpath,
                                const std::string& unique_id) {
  return mount_call(runscript, "unmount", fullpath, unique_id);
}

int DefaultLibrary::mount_call(const std::string& runscript, const char* action,
                               const std::string& fullpath, const std::string& unique_id) {
  if (fullpath.empty() || !is_safe_id(unique_id)) return 0;
  // Output is captured so that the runscript's error text reaches the debug log when the action
  // fails.
  return run_and_wait(runscript_argv(runscript, action, fullpath, unique_id), true);
}

std::vector<std::string> DefaultLibrary::runscript_argv(const std::string& runscript,
                                                        const char* action,
                                                        const std::string& fullpath,
                                                        const std::string& unique_id) const {
  // The action must stay second: run_and_wait() names argv[1] in its failure message.
  return {runscript,      action,
          "--mount-root", settings_.mount_root,
          "--df",         settings_.df_program,
          "--package",    fullpath,
          "--id",         unique_id};
}

std::string DefaultLibrary::quote_command_line(const std::vector<std::string>& argv) {
  std::string line;
  for (const auto& arg : argv) {
    if (!line.empty()) line += ' ';
    // Quoting each argument by itself lets a shell split the line back into the same list; it's
    // becomes 'it'\''s'.
    line += Glib::shell_quote(arg);
  }
  return line;
}

const std::vector<ConfFilename>& DefaultLibrary::conf_filenames() {
  // Allocated once and not freed, so the returned reference stays valid even while other static
  // objects are being destroyed at exit.
  static const auto* filenames =
      new std::vector<ConfFilename>{{2, "apps.conf"}, {4, "desktop.conf"}};
  return *filenames;
}

std::unique_ptr<ConfHandle> DefaultLibrary::conf_fetch_by_path(const std::string& path) {
  return ConfHandle::read(path);
}

Library::OptString DefaultLibrary::conf_get_as_char(const ConfHandle& handle,
                                                    const std::string& key) {
  const auto* value = handle.find(key);
  // Only a missing key gives nullopt; a key with an empty value gives an empty string.
  if (!value) return std::nullopt;
  return *value;
}

int DefaultLibrary::conf_get_as_int_d(const ConfHandle& handle, const std::string& key,
                                      int default_value) {
  const auto* value = handle.find(key);
  if (!value || value->empty()) return default_value;
  char* end = nullptr;
  const gint64 number = g_ascii_strtoll(value->c_str(), &end, 10);
  // The whole text must be a number that fits an int: "12x" stops at the x and "99999999999" is
  // out of range, and both give the default. A text beyond 64 bits is clamped by g_ascii_strtoll
  // and fails the same range test.
  if (*end != '\0' || number < G_MININT || number > G_MAXINT) return default_value;
  return static_cast<int>(number);
}

void DefaultLibrary::conf_set_char(ConfHandle& handle, const std::string& key,
                                   const std::string& value) {
  handle.set(key, value);
}

void DefaultLibrary::conf_set_int(ConfHandle& handle, const std::string& key, int value) {
  // Stored as plain decimal text, which conf_get_as_int_d() reads back unchanged.
  handle.set(key, std::to_string(value));
}

bool DefaultLibrary::conf_write(const ConfHandle& handle, const std::string& path) {
  return handle.write(path);
}

Library::OptString DefaultLibrary::locate_filename(const std::string& searchpath,
                                                   const std::string& filename) {
  return locate_in_search_path(searchpath, filename);
}

}  // namespace LibPnd
