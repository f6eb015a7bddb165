#pragma once

#include "pnd/DiscoRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace LibPnd {

// The package format: a package file is its payload (a tar archive, possibly empty), then its
// description (an XML document), then a line break and the trailer line
// "ZPND-DESCRIPTION <length>\n" giving the description's length in bytes. An application folder
// holds its description as "package.xml" and is its own payload.
//
// Description: <package id="..." version-major=".." version-minor=".." version-release=".."
// version-build=".."> with one <application .../> per application. Application attributes:
// id, title, description, appdata, icon, exec, arguments, clockspeed, startdir, x11,
// main-category, main-category1, main-category2, alt-category, alt-category1, alt-category2,
// preview-pic1, preview-pic2, mkdir-sp, info-name, info-filename, info-type, version-major,
// version-minor, version-release, version-build. An absent attribute leaves the field unset.
class PackageFile {
 public:
  static constexpr const char* kTrailerTag = "ZPND-DESCRIPTION ";
  static constexpr const char* kFolderDescription = "package.xml";
  static constexpr size_t kMaxDescriptionSize = 1 << 20;

  // The description at the end of a package file; none when the file carries no trailer.
  static std::optional<std::string> read_description(const std::string& path);
  // One record per application, in document order, with the subapp numbers set; none when the
  // text is no package description.
  static std::optional<std::vector<DiscoRecord>> parse_description(const std::string& xml);
  // The description of a package file or application folder; none for a description over
  // kMaxDescriptionSize (a folder's is skipped with a warning).
  static std::optional<std::vector<DiscoRecord>> read(const std::string& path, bool is_folder);
};

}  // namespace LibPnd
