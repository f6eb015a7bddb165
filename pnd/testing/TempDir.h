#pragma once

#include <string>

namespace LibPnd {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with a relative name.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Test helpers: write a file (making its folders), make a folder, make a file executable.
  static void write_file(const std::string& path, const std::string& text);
  static void make_folder(const std::string& path);
  static void make_executable(const std::string& path);

 private:
  std::string path_;
};

}  // namespace LibPnd
