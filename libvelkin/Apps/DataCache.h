#pragma once

#include "libvelkin/Apps/App.h"
#include "libvelkin/Apps/Pnd.h"

#include <memory>
#include <string>
#include <vector>

namespace Pandora::Apps {

// The process-wide result of the last discovery: every application and every package, each with
// a table by id. Empty until the first scan; after a scan that could not load the applications
// configuration it stays empty (without scanning again) until it is cleared or rescanned.
class DataCache {
 public:
  using AppList = std::vector<std::shared_ptr<App>>;
  using PndList = std::vector<std::shared_ptr<Pnd>>;

  // Instances hold nothing; everything is static.
  DataCache() = default;

  static void rescan();
  static void clear();

  // These scan first when the cache is empty.
  static AppList get_all_apps();
  static PndList get_all_pnds();
  static std::shared_ptr<App> get_app(const std::string& id);
  static std::shared_ptr<Pnd> get_pnd(const std::string& id);

  // The runscript of the cached applications configuration, else of a freshly loaded one, else the
  // device's default runscript.
  static std::string get_runscript_path();
};

}  // namespace Pandora::Apps
