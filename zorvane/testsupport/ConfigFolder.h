#pragma once

#include <string>

namespace TestSupport {

// A fresh configuration folder for one test: the data provider is shut down and works in it
// until the folder goes, when the provider is shut down again and the folder removed.
class ConfigFolder {
 public:
  ConfigFolder();
  ~ConfigFolder();
  ConfigFolder(const ConfigFolder&) = delete;
  ConfigFolder& operator=(const ConfigFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with the relative name.
  std::string file(const std::string& name) const;
  bool exists(const std::string& name) const;
  std::string read(const std::string& name) const;
  // Writes text to the relative name, making its folders.
  void write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace TestSupport
