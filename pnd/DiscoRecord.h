#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace LibPnd {

// Values of DiscoRecord::object_type.
inline constexpr uint8_t kObjectTypePackageFile = 1;
inline constexpr uint8_t kObjectTypeFolder = 2;

// Bits of DiscoRecord::object_flags.
inline constexpr uint32_t kFlagOverride = 1;
inline constexpr uint32_t kFlagGenerated = 2;

// One application as discovery found it. Every string is absent where the description left it
// unset.
struct DiscoRecord {
  using OptString = std::optional<std::string>;

  uint8_t object_type = 0;
  OptString path;  // the folder that holds the package file, ending in a slash
  OptString filename;
  uint32_t pnd_icon_pos = 0;
  uint8_t subapp_number = 0;
  uint32_t object_flags = 0;
  OptString package_id;
  OptString title;
  OptString description;
  OptString id;
  OptString appdata_dirname;
  OptString icon;
  OptString exec_command;
  OptString exec_arguments;
  OptString clockspeed;
  OptString startdir;
  OptString exec_option_x11;
  OptString main_category;
  OptString main_category1;
  OptString main_category2;
  OptString alt_category;
  OptString alt_category1;
  OptString alt_category2;
  OptString preview_pic1;
  OptString preview_pic2;
  OptString mkdir_sp;
  OptString info_name;
  OptString info_filename;
  OptString info_type;
  OptString version_major;
  OptString version_minor;
  OptString version_release;
  OptString version_build;
  OptString package_version_major;
  OptString package_version_minor;
  OptString package_version_release;
  OptString package_version_build;
};

}  // namespace LibPnd
