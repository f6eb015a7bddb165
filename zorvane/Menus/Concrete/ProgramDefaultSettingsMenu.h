#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Menus/Menu.h"

namespace Data::Options {
class Option;
class OptionSet;
}  // namespace Data::Options
namespace Data::Programs {
class ProgramDefaultSettings;
}
namespace Editors {
class ClockSpeedField;
}
namespace Menus::Fields {
class BooleanField;
class StringField;
}  // namespace Menus::Fields

namespace Menus::Concrete {

// Edits one set of default settings of a program (the program's own, or a platform's for it):
// every option's value, the extra arguments, the clock speed and the show-output flag. The
// fields work on a copy; only Save writes the target.
class ProgramDefaultSettingsMenu : public Menu {
 public:
  // A clock speed of 0 or more and given extra arguments are put into their fields after the
  // fields were built from the settings.
  ProgramDefaultSettingsMenu(std::string title_prefix, std::string program_name,
                             std::shared_ptr<Data::Programs::ProgramDefaultSettings> settings,
                             std::shared_ptr<Data::Options::OptionSet> options, int clockspeed,
                             const std::optional<std::string>& extra_arguments);
  ~ProgramDefaultSettingsMenu() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Runs the menu titled with the prefix "Default" in a menu browser; true when it was saved.
  static bool edit(const std::string& program_name,
                   const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings,
                   const std::shared_ptr<Data::Options::OptionSet>& options, int clockspeed,
                   const std::optional<std::string>& extra_arguments);

  bool get_was_saved() const { return was_saved_; }

  void populate_items(ItemList& items) override;
  bool do_save() override;
  bool do_cancel() override;
  void do_refresh(unsigned index) override;

 private:
  void set_was_saved(bool saved);
  void reset(unsigned position);

  std::string title_prefix_;
  std::string program_name_;
  std::shared_ptr<Data::Options::OptionSet> options_;
  std::unordered_map<const Data::Options::Option*, std::shared_ptr<Fields::MenuItemField>>
      option_fields_;
  std::shared_ptr<Data::Programs::ProgramDefaultSettings> target_;
  std::shared_ptr<Data::Programs::ProgramDefaultSettings> working_;
  std::shared_ptr<Fields::StringField> extra_arguments_field_;
  std::shared_ptr<::Editors::ClockSpeedField> clockspeed_field_;
  std::shared_ptr<Fields::BooleanField> show_output_field_;
  bool was_saved_ = false;
};

}  // namespace Menus::Concrete
