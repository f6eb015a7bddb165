/*
 * Keeps a settings object for one menu row and opens the default settings menu on it. The
 * constructor fills that object by merging the given settings into a new one; later replacements
 * go through change_value, which swaps the pointer and emits "changed". Program name, option set,
 * clock speed and extra arguments are just held here until activate hands them to the menu.
 */
#include "Editors/ProgramDefaultSettingsField.h"

#include <glib.h>

#include "Data/Options/OptionSet.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Menus/Concrete/ProgramDefaultSettingsMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

ProgramDefaultSettingsField::ProgramDefaultSettingsField(
    std::string id, std::string name, std::optional<std::string> help, std::string program_name,
    const Data::Programs::ProgramDefaultSettings& settings,
    std::shared_ptr<Data::Options::OptionSet> options)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      program_name_(std::move(program_name)),
      value_(Data::Programs::ProgramDefaultSettings::create()),
      options_(std::move(options)) {
  // Merging into the object created above, not keeping the argument, lets the menu edit value_
  // without writing to the caller's settings.
  value_->merge_override(settings);
}

ProgramDefaultSettingsField::~ProgramDefaultSettingsField() = default;

Quillory::Type ProgramDefaultSettingsField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramDefaultSettingsField, Menus::Fields::MenuItemField>(
          "FieldsProgramDefaultSettingsField")
          .property("value", &ProgramDefaultSettingsField::get_value,
                    &ProgramDefaultSettingsField::set_value)
          .build();
  return type;
}

bool ProgramDefaultSettingsField::change_value(
    const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings) {
  if (!settings) {
    g_critical("ProgramDefaultSettingsField: '%s' was given no settings.", get_id().c_str());
    return false;
  }
  // Unlike in the constructor, the pointer is shared with the caller from here on.
  value_ = settings;
  signal_changed().emit();
  return true;
}

void ProgramDefaultSettingsField::set_value(
    const std::shared_ptr<Data::Programs::ProgramDefaultSettings>& settings) {
  change_value(settings);
  notify("value");
}

void ProgramDefaultSettingsField::set_options(
    const std::shared_ptr<Data::Options::OptionSet>& options) {
  // Null is refused and the earlier set stays. The constructor does accept null, which activate
  // covers with a newly created set.
  g_return_if_fail(options != NULL);
  options_ = options;
}

Quillory::Value ProgramDefaultSettingsField::get_field_value() const {
  return Quillory::Value::from_object(Data::Programs::ProgramDefaultSettings::static_type(),
                                      value_);
}

void ProgramDefaultSettingsField::set_field_value(const Quillory::Value& value) {
  change_value(value.get_object_as<Data::Programs::ProgramDefaultSettings>());
}

void ProgramDefaultSettingsField::activate(Menus::MenuSelector&) {
  auto options = options_ ? options_ : Data::Options::OptionSet::create();
  // The menu works on value_ itself, so the pointer is the same afterwards and a saved edit has to
  // be announced by hand.
  if (Menus::Concrete::ProgramDefaultSettingsMenu::edit(program_name_, value_, options, clockspeed_,
                                                        extra_arguments_)) {
    signal_changed().emit();
  }
}

}  // namespace Editors
