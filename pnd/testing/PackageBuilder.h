#pragma once

#include <optional>
#include <string>

namespace LibPnd {

// Makes the files the stand-in's tests need, with the build's scripts.
class PackageBuilder {
 public:
  PackageBuilder() = delete;

  // A package file at output: the payload folder (if any) as a tar archive, then description.
  static void build(const std::string& output, const std::string& description,
                    const std::optional<std::string>& payload = std::nullopt);
  // The build's runscript.
  static std::string runscript();
  // An executable df at path that names mount_point as the file system of any path.
  static void write_fake_df(const std::string& path, const std::string& mount_point);
};

}  // namespace LibPnd
