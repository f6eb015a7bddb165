#pragma once

#include "libvelkin/Config/AppsConfigFile.h"
#include "libvelkin/Config/DesktopConfigFile.h"

#include <memory>

namespace Pandora::Config {

// The two configuration files, read anew; both throw Glib::KeyFileError.
std::shared_ptr<AppsConfigFile> get_config_apps();
std::shared_ptr<DesktopConfigFile> get_config_desktop();

}  // namespace Pandora::Config
