/*
 * Builds an editing form from a program's options plus three fixed settings, and writes the form
 * back on save. The constructor merges the target into an empty working copy, and populate_items
 * turns that copy into fields. Saving reads the fields, not the working copy, and fills the target
 * anew through take_setting. Reset empties the working copy's options and has the rows built
 * again. The was-saved flag carries the result to edit and to listeners of the property.
 */
#include "Menus/Concrete/ProgramDefaultSettingsMenu.h"

#include <glib.h>

#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Editors/ClockSpeedField.h"
#include "Editors/OptionGroupingEditor.h"
#include "Menus/Concrete/SettingsMenuSupport.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuItemSeparator.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

// The settings must not be null, since they are merged into working_ here. The base title is
// joined before both strings are moved from: "Default" and "Foo" give "Default Settings: Foo".
ProgramDefaultSettingsMenu::ProgramDefaultSettingsMenu(
    std::string title_prefix, std::string program_name,
    std::shared_ptr<Data::Programs::ProgramDefaultSettings> settings,
    std::shared_ptr<Data::Options::OptionSet> options, int clockspeed,
    const std::optional<std::string>& extra_arguments)
    : Menu(title_prefix + " Settings: " + program_name),
      title_prefix_(std::move(title_prefix)),
      program_name_(std::move(program_name)),
      options_(std::move(options)),
      target_(std::move(settings)),
      working_(Data::Programs::ProgramDefaultSettings::create()) {
  working_->merge_override(*target_);
  // The three fixed fields are null until populate_items has run, so the overrides below have to
  // follow this call.
  ensure_items();
  // The sign is tested before the cast because -1, meaning no override, would turn into the
  // largest unsigned value. A 0 does count as an override.
  if (clockspeed >= 0) clockspeed_field_->set_value(static_cast<unsigned>(clockspeed));
  if (extra_arguments) extra_arguments_field_->set_value(extra_arguments);
}

ProgramDefaultSettingsMenu::~ProgramDefaultSettingsMenu() = default;

Quillory::Type ProgramDefaultSettingsMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramDefaultSettingsMenu, Menu>(
          "MenusConcreteProgramDefaultSettingsMenu")
          .property("was-saved", &ProgramDefaultSettingsMenu::get_was_saved)
          .build();
  return type;
}

bool ProgramDefaultSettingsMenu::edit(
    const std::string& program_name,
    const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings,
    const std::shared_ptr<Data::Options::OptionSet>& options, int clockspeed,
    const std::optional<std::string>& extra_arguments) {
  g_return_val_if_fail(settings != NULL, false);
  g_return_val_if_fail(options != NULL, false);
  auto menu = std::make_shared<ProgramDefaultSettingsMenu>("Default", program_name, settings,
                                                           options, clockspeed, extra_arguments);
  if (auto browser = MenuBrowser::create(menu)) browser->run();
  return menu->get_was_saved();
}

void ProgramDefaultSettingsMenu::populate_items(ItemList& items) {
  // Entries left from an earlier build would tie options to fields that are no longer shown, and
  // do_save would read those.
  option_fields_.clear();
  const bool has_options = options_ && options_->size() > 0;
  if (options_) {
    for (const auto& option : *options_) {
      if (!option) continue;
      std::shared_ptr<Fields::MenuItemField> field;
      // A grouping covers several settings, so its field is given the whole working copy; a plain
      // option's field gets just its one value.
      if (auto grouping = std::dynamic_pointer_cast<Data::Options::OptionGrouping>(option)) {
        field = Editors::OptionGroupingEditor::get_grouping_field(
            grouping, working_, nullptr, program_name_, title_prefix_ + " ");
      } else {
        field = Editors::OptionEditor::create_for(*option)->get_setting_field(
            setting_value(*working_, *option));
      }
      // An option without a field gets no row and no map entry, so do_save stores nothing for it.
      if (!field) continue;
      // The raw pointer is a valid key as long as options_ holds the option.
      option_fields_[option.get()] = field;
      items.add(field);
    }
  }
  extra_arguments_field_ = std::make_shared<Fields::StringField>(
      "extra_arguments", has_options ? "Extra Arguments" : "Arguments", std::nullopt,
      working_->get_extra_arguments().value_or(""));
  items.add(extra_arguments_field_);
  clockspeed_field_ = std::make_shared<::Editors::ClockSpeedField>(
      "clockspeed", "Clockspeed", std::nullopt, working_->get_clockspeed(), 150u, 1000u, 5u);
  items.add(clockspeed_field_);
  show_output_field_ = std::make_shared<Fields::BooleanField>(
      "show_output", "Show Output",
      std::string("Always show output dialog after program is run (useful for debugging)"),
      working_->get_show_output().value_or(false), "true", "false");
  items.add(show_output_field_);
  items.add(std::make_shared<MenuItemSeparator>());
  // Taken before Reset is added, so it is the index of Reset itself: two option rows, three fixed
  // fields and the separator make it 6.
  const auto position = static_cast<unsigned>(items.size());
  items.add(std::make_shared<MenuItem>("Reset", std::string("Reset settings to defaults"),
                                       std::string(), [this, position] { reset(position); }));
  items.add(MenuItem::create_cancel_item());
  items.add(MenuItem::create_save_item());
}

// The position of the Reset row is handed to refresh along with the request to rebuild.
void ProgramDefaultSettingsMenu::reset(unsigned position) {
  // Only the option values: extra arguments, clock speed and show output stay.
  working_->clear();
  refresh(position);
}

// The index is ignored: the whole list is rebuilt from working_, which also replaces the field
// pointers and option_fields_.
void ProgramDefaultSettingsMenu::do_refresh(unsigned) {
  clear_items();
  ensure_items();
}

bool ProgramDefaultSettingsMenu::do_save() {
  // Old values go first, so a setting whose option has left the set does not survive a save.
  target_->clear();
  if (options_) {
    for (const auto& option : *options_) {
      if (!option) continue;
      auto it = option_fields_.find(option.get());
      if (it != option_fields_.end()) take_setting(*target_, *option, *it->second);
    }
  }
  target_->set_extra_arguments(extra_arguments_field_->get_value().value_or(""));
  target_->set_clockspeed(clockspeed_field_->get_value());
  target_->set_show_output(show_output_field_->get_value());
  set_was_saved(true);
  return true;
}

bool ProgramDefaultSettingsMenu::do_cancel() {
  // Neither the target nor the fields need undoing, as the target is written in do_save alone.
  set_was_saved(false);
  return true;
}

void ProgramDefaultSettingsMenu::set_was_saved(bool saved) {
  was_saved_ = saved;
  notify("was-saved");
}

}  // namespace Menus::Concrete
