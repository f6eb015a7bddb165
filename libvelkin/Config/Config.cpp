#include "libvelkin/Config/Config.h"

namespace Pandora::Config {

std::shared_ptr<AppsConfigFile> get_config_apps() { return std::make_shared<AppsConfigFile>(); }

std::shared_ptr<DesktopConfigFile> get_config_desktop() {
  return std::make_shared<DesktopConfigFile>();
}

}  // namespace Pandora::Config
