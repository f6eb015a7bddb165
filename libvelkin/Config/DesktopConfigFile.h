#pragma once

#include "libvelkin/Config/ConfigFile.h"

#include <string>

namespace Pandora::Config {

// The desktop configuration (file id 4): where desktop and menu entries and their icons go.
class DesktopConfigFile : public ConfigFile {
 public:
  static constexpr int kFileId = 4;

  // Throws Glib::KeyFileError.
  DesktopConfigFile();

  std::string get_searchpath() const;
  std::string get_dotdesktop_path() const;
  std::string get_icons_path() const;
  std::string get_menu_dotdesktop_path() const;
  std::string get_menu_icons_path() const;
  std::string get_menu_searchpath() const;
};

}  // namespace Pandora::Config
