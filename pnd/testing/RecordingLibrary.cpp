/*
 * Stands in for the package library in tests: an overridden call is first appended to calls with
 * its arguments as text, then answered from the public fields that the test has filled in. Mounts,
 * unmounts and launches draw their results from queues, while the configuration setters change the
 * ConfHandle passed in. A launch also leaves a run line in runline_, which apps_exec_runline hands
 * out until the next launch replaces it. The script must therefore be in place before the code
 * under test runs, and the log is read afterwards.
 */
#include "pnd/testing/RecordingLibrary.h"

#include "pnd/DefaultLibrary.h"
#include "pnd/SearchPath.h"

#include <glib.h>

namespace LibPnd {

namespace {

std::string text(const Library::OptString& value) { return value.value_or("(null)"); }

}  // namespace

std::shared_ptr<RecordingLibrary> RecordingLibrary::install() {
  // The same object goes to Library::set and back to the caller, so a test scripts and inspects
  // the instance that it installed.
  auto library = std::make_shared<RecordingLibrary>();
  Library::set(library);
  return library;
}

std::vector<std::string> RecordingLibrary::call_names() const {
  std::vector<std::string> names;
  for (const auto& call : calls) names.push_back(call.name);
  return names;
}

std::vector<RecordingLibrary::Call> RecordingLibrary::calls_named(const std::string& name) const {
  std::vector<Call> found;
  for (const auto& call : calls) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

// Consumes one scripted result per call and leaves an empty queue alone. With {0, -1} queued,
// three calls return 0, -1 and then 1.
int RecordingLibrary::next(std::deque<int>& results) {
  if (results.empty()) return 1;
  const int result = results.front();
  results.pop_front();
  return result;
}

// A call named "x" with the arguments "a" and "b c" gives "x [a] [b c]"; without arguments the
// name stands alone.
std::string RecordingLibrary::runline_of(const Call& call) {
  std::string line = call.name;
  for (const auto& arg : call.args) line += " [" + arg + "]";
  return line;
}

int RecordingLibrary::record_launch(Call call) {
  // The run line has to be built before the move, which may leave call without its strings. It is
  // set even when the scripted result is a failure.
  runline_ = runline_of(call);
  calls.push_back(std::move(call));
  return next(exec_results);
}

std::optional<std::vector<DiscoRecord>> RecordingLibrary::disco_search(
    const std::string& searchpath, const std::string& overrides_searchpath) {
  calls.push_back({"disco_search", {searchpath, overrides_searchpath}});
  return box;
}

int RecordingLibrary::apps_exec_disco(const std::string& runscript, const DiscoRecord& record,
                                      unsigned options, const ExecInfo* info) {
  // Of the record just the id is logged. A null info fills both viewer places with "(null)", so
  // the argument positions stay the same with and without a viewer.
  return record_launch(
      {"apps_exec_disco",
       {runscript, text(record.id), std::to_string(options), info ? info->viewer : "(null)",
        info ? text(info->viewer_args) : "(null)"}});
}

int RecordingLibrary::apps_exec(const std::string& runscript, const std::string& fullpath,
                                const std::string& unique_id, const std::string& rel_exec,
                                const OptString& rel_startdir, const OptString& args,
                                unsigned clockspeed, unsigned options) {
  return record_launch({"apps_exec",
                        {runscript, fullpath, unique_id, rel_exec, text(rel_startdir), text(args),
                         std::to_string(clockspeed), std::to_string(options)}});
}

Library::OptString RecordingLibrary::apps_exec_runline() {
  calls.push_back({"apps_exec_runline", {}});
  return runline_;
}

int RecordingLibrary::pnd_mount(const std::string& runscript, const std::string& fullpath,
                                const std::string& unique_id) {
  calls.push_back({"pnd_mount", {runscript, fullpath, unique_id}});
  return next(mount_results);
}

int RecordingLibrary::pnd_unmount(const std::string& runscript, const std::string& fullpath,
                                  const std::string& unique_id) {
  calls.push_back({"pnd_unmount", {runscript, fullpath, unique_id}});
  return next(unmount_results);
}

std::string RecordingLibrary::conf_query_searchpath() {
  calls.push_back({"conf_query_searchpath", {}});
  return conf_searchpath;
}

const std::vector<ConfFilename>& RecordingLibrary::conf_filenames() {
  calls.push_back({"conf_filenames", {}});
  return filenames;
}

std::unique_ptr<ConfHandle> RecordingLibrary::conf_fetch_by_path(const std::string& path) {
  calls.push_back({"conf_fetch_by_path", {path}});
  const auto scripted = conf_files.find(path);
  // Three outcomes: a path the script does not name is read from disk, one mapped to nullopt gives
  // null as a missing file would, and one with entries gives a new handle that the caller owns.
  if (scripted == conf_files.end()) return ConfHandle::read(path);
  if (!scripted->second) return nullptr;
  return std::make_unique<ConfHandle>(*scripted->second);
}

Library::OptString RecordingLibrary::conf_get_as_char(const ConfHandle& handle,
                                                      const std::string& key) {
  calls.push_back({"conf_get_as_char", {key}});
  const auto* value = handle.find(key);
  if (!value) return std::nullopt;
  return *value;
}

int RecordingLibrary::conf_get_as_int_d(const ConfHandle& handle, const std::string& key,
                                        int default_value) {
  calls.push_back({"conf_get_as_int_d", {key, std::to_string(default_value)}});
  // The number is read by a temporary DefaultLibrary, so its conversion rules apply here too, and
  // its own call does not show up in this log.
  DefaultLibrary reader;
  return reader.conf_get_as_int_d(handle, key, default_value);
}

void RecordingLibrary::conf_set_char(ConfHandle& handle, const std::string& key,
                                     const std::string& value) {
  calls.push_back({"conf_set_char", {key, value}});
  handle.set(key, value);
}

void RecordingLibrary::conf_set_int(ConfHandle& handle, const std::string& key, int value) {
  calls.push_back({"conf_set_int", {key, std::to_string(value)}});
  handle.set(key, std::to_string(value));
}

bool RecordingLibrary::conf_write(const ConfHandle& handle, const std::string& path) {
  calls.push_back({"conf_write", {path}});
  // A scripted failure is still logged but leaves written as it was. On success the entries
  // replace those kept earlier for the same path, and nothing reaches the disk.
  if (!write_succeeds) return false;
  written[path] = handle.entries();
  return true;
}

Library::OptString RecordingLibrary::locate_filename(const std::string& searchpath,
                                                     const std::string& filename) {
  calls.push_back({"locate_filename", {searchpath, filename}});
  return locate_in_search_path(searchpath, filename);
}

}  // namespace LibPnd
