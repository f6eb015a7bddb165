/*
 * Reads a stored setting as on or off and answers with the option text when on, or an empty string
 * when off.
 */
#include "Data/Options/FlagOption.h"

#include <glib.h>

#include "libquillory/ClassBuilder.h"

namespace Data::Options {

Quillory::Type FlagOption::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<FlagOption, Option>("DataOptionsFlagOption")
          .property("on-by-default", &FlagOption::get_on_by_default, &FlagOption::set_on_by_default)
          .build();
  return type;
}

FlagOption::FlagOption(const std::shared_ptr<OptionSet>& parent) : Option(parent) {}

std::shared_ptr<FlagOption> FlagOption::create(const std::shared_ptr<OptionSet>& parent) {
  g_return_val_if_fail(parent != NULL, nullptr);
  return std::make_shared<FlagOption>(parent);
}

void FlagOption::set_on_by_default(bool on_by_default) {
  on_by_default_ = on_by_default;
  notify("on-by-default");
}

bool FlagOption::get_setting_value(const Text& value) const {
  // The match is exact, so "TRUE" or "1" falls through to the default, as a missing setting does.
  if (value == "true") return true;
  if (value == "false") return false;
  return on_by_default_;
}

// Writes just the two texts that get_setting_value recognises, so a written setting reads back
// unchanged.
std::string FlagOption::format_setting(bool on) { return on ? "true" : "false"; }

Option::Text FlagOption::get_option_from_setting_value(const Text& value) const {
  // Checked before the setting, so an option without text gives no value even when the flag is
  // off.
  if (!get_option()) return std::nullopt;
  return get_setting_value(value) ? *get_option() : std::string();
}

}  // namespace Data::Options
