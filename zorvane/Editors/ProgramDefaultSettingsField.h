#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Data::Options {
class OptionSet;
}
namespace Data::Programs {
class ProgramDefaultSettings;
}

namespace Editors {

// The program edit menu's "Default Settings" row: opens the program's default settings menu on
// the field's own copy of the settings, and is changed when that menu was saved.
class ProgramDefaultSettingsField : public Menus::Fields::MenuItemField {
 public:
  ProgramDefaultSettingsField(std::string id, std::string name, std::optional<std::string> help,
                              std::string program_name,
                              const Data::Programs::ProgramDefaultSettings& settings,
                              std::shared_ptr<Data::Options::OptionSet> options);
  ~ProgramDefaultSettingsField() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& get_value() const {
    return value_;
  }
  // Takes the settings (null refused) and emits "changed".
  void set_value(const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings);
  void set_program_name(const std::string& name) { program_name_ = name; }
  void set_options(const std::shared_ptr<Data::Options::OptionSet>& options);
  // Handed to the menu when it opens: a clock speed of 0 or more and extra arguments pre-fill
  // its fields (the application's own); -1 and none show the stored defaults.
  void set_clockspeed(int clockspeed) { clockspeed_ = clockspeed; }
  void set_extra_arguments(const std::string& extra_arguments) {
    extra_arguments_ = extra_arguments;
  }

  std::string get_value_text() const override { return "..."; }
  int get_minimum_menu_value_text_length() const override { return 3; }
  bool has_value() const override { return true; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings);

  std::string program_name_;
  std::shared_ptr<Data::Programs::ProgramDefaultSettings> value_;
  std::shared_ptr<Data::Options::OptionSet> options_;
  std::optional<std::string> extra_arguments_;
  int clockspeed_ = -1;
};

}  // namespace Editors
