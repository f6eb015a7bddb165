#include "libvelkin/Config/DesktopConfigFile.h"

namespace Pandora::Config {

DesktopConfigFile::DesktopConfigFile() : ConfigFile(from_file_id(kFileId)) {}

std::string DesktopConfigFile::get_searchpath() const {
  return get_string("desktop.searchpath", "/media/*/pandora/desktop:/usr/pandora/apps");
}

std::string DesktopConfigFile::get_dotdesktop_path() const {
  return get_string("desktop.dotdesktoppath", "~/.applications");
}

std::string DesktopConfigFile::get_icons_path() const {
  return get_string("desktop.iconpath", "~/.applications");
}

std::string DesktopConfigFile::get_menu_dotdesktop_path() const {
  return get_string("menu.dotdesktoppath", "");
}

std::string DesktopConfigFile::get_menu_icons_path() const {
  return get_string("menu.iconpath", "~/.applications");
}

std::string DesktopConfigFile::get_menu_searchpath() const {
  return get_string("menu.searchpath", "");
}

}  // namespace Pandora::Config
