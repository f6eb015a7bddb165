#pragma once

#include "libvelkin/Apps/App.h"
#include "libvelkin/Apps/DataCache.h"
#include "libvelkin/Apps/ExecOption.h"
#include "libvelkin/Apps/Pnd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Pandora::Apps {

// The runscript every launch, mount and unmount uses: the override when one is set, else the
// applications configuration's. Each call asks anew.
void set_pndrun_path(const std::string& path);
void unset_pndrun_path();
// None, after a warning, when the path names no executable regular file.
std::optional<std::string> get_pndrun_path();

// Mount ids become folder names: an empty id, "." or "..", or one holding "/" or a control
// character is refused with a warning.
bool mount_pnd(const std::string& fullpath, const std::string& mount_id);
bool unmount_pnd(const std::string& fullpath, const std::string& mount_id);

// The command line that would start the application, built without running anything; none
// without a usable runscript.
std::optional<std::string> get_app_runline(const std::string& fullpath,
                                           const std::string& unique_id,
                                           const std::string& exec_path,
                                           const std::optional<std::string>& startdir,
                                           const std::optional<std::string>& arguments,
                                           uint32_t clockspeed, ExecOption options);
// The package library's launch result; -1 without a usable runscript.
int execute_app(const std::string& fullpath, const std::string& unique_id,
                const std::string& exec_path, const std::optional<std::string>& startdir,
                const std::optional<std::string>& arguments, uint32_t clockspeed,
                ExecOption options);
// The command line of the package library's last launch call.
std::optional<std::string> get_last_app_runline();

// Why a launch of a package's command with its start folder (blank: none) would run outside the
// package, judged by their text before mounting (an absolute command, either climbing out with
// ".."): the package library's text, "its command '...' lies outside its mount folder" or "its
// start folder '...' lies outside its mount folder"; none when neither does.
std::optional<std::string> find_outside_package(const std::string& exec_path,
                                                const std::optional<std::string>& startdir);
// The same for the package mounted at mount_folder from fullpath, both joined below the mount
// folder with their links resolved: only the mount folder and where the package library shows the
// package from count as inside.
std::optional<std::string> find_outside_mounted_package(const std::string& mount_folder,
                                                        const std::string& fullpath,
                                                        const std::string& exec_path,
                                                        const std::optional<std::string>& startdir);

// The folder "pandora/appdata/<unique_id>/" on the file system that holds the package, as df names
// it; none when df cannot be started, fails or names no mount point, or the id is unsafe.
std::optional<std::string> get_appdata_path(const std::string& fullpath,
                                            const std::string& unique_id);

// The discovery cache (DataCache).
void scan_pnds();
void clear_pnd_cache();
DataCache::AppList get_all_apps();
DataCache::PndList get_all_pnds();
std::shared_ptr<App> get_app(const std::string& unique_id);
std::shared_ptr<Pnd> get_pnd(const std::string& pnd_id);

}  // namespace Pandora::Apps
