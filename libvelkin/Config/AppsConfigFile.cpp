/*
 * Gives the settings of the applications configuration typed access, with each getter passing its
 * own fallback value. It also finds the runscript by having the package library look for the
 * configured file name along the configured search path. That result is kept in runscript_path_,
 * which ties it to the two settings it was found with.
 */
#include "libvelkin/Config/AppsConfigFile.h"

#include "libvelkin/Apps/Device.h"
#include "pnd/Library.h"

#include <algorithm>

namespace Pandora::Config {

namespace {

constexpr const char* kSearchpath = "autodiscovery.searchpath";
constexpr const char* kOverridesSearchpath = "overrides.searchpath";
constexpr const char* kNotifyPath = "autodiscovery.notifypath";
constexpr const char* kRunscriptSearchpath = "pnd.searchpath";
constexpr const char* kRunscriptFilename = "pnd.runscript";
constexpr const char* kNotifyLogLevel = "pndnotifyd.loglevel";

}  // namespace

AppsConfigFile::AppsConfigFile() : ConfigFile(from_file_id(kFileId)) {}

std::string AppsConfigFile::get_searchpath() const {
  return get_string(kSearchpath, "/media/*/pandora/apps:/usr/pandora/apps");
}

void AppsConfigFile::set_searchpath(const std::string& value) { set_string(kSearchpath, value); }

std::string AppsConfigFile::get_overrides_searchpath() const {
  return get_string(kOverridesSearchpath, "~/pxml-overrides");
}

void AppsConfigFile::set_overrides_searchpath(const std::string& value) {
  set_string(kOverridesSearchpath, value);
}

std::string AppsConfigFile::get_notify_path() const {
  return get_string(kNotifyPath, "/media:/media/*/pandora/apps:/usr/pandora/apps");
}

void AppsConfigFile::set_notify_path(const std::string& value) { set_string(kNotifyPath, value); }

std::string AppsConfigFile::get_runscript_searchpath() const {
  return get_string(kRunscriptSearchpath, "/usr/pandora/scripts");
}

void AppsConfigFile::set_runscript_searchpath(const std::string& value) {
  set_string(kRunscriptSearchpath, value);
  // The kept path was found along the old search path; without this reset get_runscript_path would
  // go on returning it.
  runscript_path_.reset();
}

std::string AppsConfigFile::get_runscript_filename() const {
  return get_string(kRunscriptFilename, "pnd_run.sh");
}

void AppsConfigFile::set_runscript_filename(const std::string& value) {
  set_string(kRunscriptFilename, value);
  runscript_path_.reset();
}

NotifyLogLevel AppsConfigFile::get_notify_log_level() const {
  // Clamping before the cast keeps the result within the enum's levels: the fallback -1 becomes 0,
  // and a stored 7 becomes 3.
  return static_cast<NotifyLogLevel>(std::clamp(get_int(kNotifyLogLevel, -1), 0, 3));
}

void AppsConfigFile::set_notify_log_level(NotifyLogLevel value) {
  set_int(kNotifyLogLevel, static_cast<int>(value));
}

std::string AppsConfigFile::get_runscript_path() {
  if (!runscript_path_) {
    auto located = LibPnd::Library::get().locate_filename(get_runscript_searchpath(),
                                                          get_runscript_filename());
    // The default is kept just like a located path, so a script that appears later goes unnoticed
    // by this object until one of the runscript setters is called.
    runscript_path_ =
        located && !located->empty() ? *located : Apps::Device::get_default_runscript();
  }
  return *runscript_path_;
}

}  // namespace Pandora::Config
