#pragma once

#include "libvelkin/Config/ConfigFile.h"
#include "libvelkin/Config/NotifyLogLevel.h"

#include <optional>
#include <string>

namespace Pandora::Config {

// The applications configuration (file id 2): where discovery searches, where overrides live,
// which runscript launches packages.
class AppsConfigFile : public ConfigFile {
 public:
  static constexpr int kFileId = 2;

  // Throws Glib::KeyFileError.
  AppsConfigFile();

  std::string get_searchpath() const;
  void set_searchpath(const std::string& value);
  std::string get_overrides_searchpath() const;
  void set_overrides_searchpath(const std::string& value);
  std::string get_notify_path() const;
  void set_notify_path(const std::string& value);
  std::string get_runscript_searchpath() const;
  void set_runscript_searchpath(const std::string& value);
  std::string get_runscript_filename() const;
  void set_runscript_filename(const std::string& value);
  // Clamped to the levels: below 0 (and a missing key) is DEBUG, above 3 ERRORS.
  NotifyLogLevel get_notify_log_level() const;
  void set_notify_log_level(NotifyLogLevel value);

  // The runscript file name located along the runscript search path, else the device's default
  // runscript. Looked up once; only the two runscript setters make it look again.
  std::string get_runscript_path();

 private:
  std::optional<std::string> runscript_path_;
};

}  // namespace Pandora::Config
