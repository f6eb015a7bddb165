#pragma once

#include <string>

namespace Pandora::Apps {

// The device paths the package library uses itself: the df program that finds a package's file
// system and the runscript used when the applications configuration names none. The build's
// values unless a test points them elsewhere.
class Device {
 public:
  Device() = delete;

  static const std::string& get_df_program();
  static const std::string& get_default_runscript();

  // Test seam.
  static void set_df_program(const std::string& program);
  static void set_default_runscript(const std::string& path);
  static void reset();
};

}  // namespace Pandora::Apps
