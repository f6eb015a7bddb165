#pragma once

#include "Data/Packages/AppIdType.h"
#include "Data/Packages/AppItem.h"

#include "Data/MenuObject.h"
#include "libquillory/Entity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Data::Options {
class OptionSet;
}
namespace Data::Programs {
class ProgramDefaultSettings;
class ProgramSettings;
}  // namespace Data::Programs

// How games are run with one PND application: which application (an id, or a pattern of ids),
// an optional custom command, the exit code that still counts as success, the options and their
// default settings. Stored as Program/<application id>.
class Program : public Quillory::Entity, public Data::MenuObject {
 public:
  using AppList = std::vector<std::shared_ptr<Data::Packages::AppItem>>;

  Program();

  // "Program".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  Data::Packages::AppIdType get_app_id_type() const { return app_id_type_; }
  void set_app_id_type(Data::Packages::AppIdType type);
  const std::optional<std::string>& get_app_id() const { return app_id_; }
  void set_app_id(const std::optional<std::string>& app_id);
  const std::optional<std::string>& get_custom_command() const { return custom_command_; }
  void set_custom_command(const std::optional<std::string>& command);
  unsigned get_expected_exit_code() const { return expected_exit_code_; }
  void set_expected_exit_code(unsigned code);
  const std::shared_ptr<Data::Options::OptionSet>& get_options() const { return options_; }
  void set_options(const std::shared_ptr<Data::Options::OptionSet>& options);
  const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& get_default_settings() const {
    return default_settings_;
  }
  void set_default_settings(
      const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings);

  // The display name, never empty: the stored name, else the first matching application's
  // title, else "(<app id>)" or "(Unknown)". A derived name is stored (and so written).
  const std::string& get_name() const;
  // Null or "" stores no name.
  void set_name(const std::optional<std::string>& name);
  // The name as stored, without the derived one get_name falls back on.
  const std::optional<std::string>& get_stored_name() const { return name_; }

  // The applications the id selects in the current PND index, cached until the id, its type or
  // the index changes.
  const AppList& get_matching_apps() const;
  std::shared_ptr<Data::Packages::AppItem> get_app() const;
  // First non-zero of the game's settings, the default settings and the application.
  unsigned get_clockspeed(const Data::Programs::ProgramSettings* settings) const;
  // The option arguments from the default settings overlaid with the game's settings.
  std::string get_arguments(const Data::Programs::ProgramSettings* settings) const;
  // Drops the cached applications, so that the next lookup uses the current index.
  void rebuild_apps() { matching_apps_.reset(); }

  // Saves through the program provider under the current application id (which renames the
  // file when the id changed). False with error_text on failure.
  bool save_object(std::string& error_text);

  // The application id, else "".
  std::optional<std::string> generate_id() const override { return app_id_.value_or(""); }

 private:
  Data::Packages::AppIdType app_id_type_ = Data::Packages::AppIdType::EXACT;
  std::optional<std::string> app_id_;
  std::optional<std::string> custom_command_;
  unsigned expected_exit_code_ = 0;
  std::shared_ptr<Data::Options::OptionSet> options_;
  std::shared_ptr<Data::Programs::ProgramDefaultSettings> default_settings_;
  mutable std::optional<std::string> name_;
  mutable std::optional<AppList> matching_apps_;
};
