#pragma once

#include "pnd/ConfHandle.h"

#include <memory>
#include <string>

namespace Pandora::Config {

// One of the package library's configuration files, read at construction. Construction fails with
// Glib::KeyFileError: PARSE when the file cannot be read, NOT_FOUND when there is none,
// KEY_NOT_FOUND when the package library knows no file name for a file id.
class ConfigFile {
 public:
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;
  virtual ~ConfigFile();

  // The stored text, or default_value when the key is missing or its value is empty.
  std::string get_string(const std::string& key, const std::string& default_value) const;
  int get_int(const std::string& key, int default_value) const;
  // Changes are kept in memory until write().
  void set_string(const std::string& key, const std::string& value);
  void set_int(const std::string& key, int value);
  // Writes the file back when something changed; false (still changed) when that fails.
  bool write();

  const std::string& get_fullpath() const { return fullpath_; }
  bool is_dirty() const { return dirty_; }

 protected:
  struct Source {
    std::unique_ptr<LibPnd::ConfHandle> handle;
    std::string fullpath;
  };

  explicit ConfigFile(Source source);

  static Source from_path(const std::string& fullpath);
  // Along the package library's configuration search path.
  static Source from_filename(const std::string& filename);
  static Source from_file_id(int file_id);

 private:
  std::unique_ptr<LibPnd::ConfHandle> handle_;
  std::string fullpath_;
  bool dirty_ = false;
};

}  // namespace Pandora::Config
