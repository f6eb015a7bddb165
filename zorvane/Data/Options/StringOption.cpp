/*
 * Appends a setting, or the default when there is none, directly to the option text. Without an
 * option text the result is nullopt, with a blank value it is an empty string; OptionSet leaves
 * both out of the argument string.
 */
#include "Data/Options/StringOption.h"

#include <glib.h>

#include "Data/Options/SettingText.h"
#include "libquillory/ClassBuilder.h"

namespace Data::Options {

Quillory::Type StringOption::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<StringOption, Option>("DataOptionsStringOption")
          .property("default-value", &StringOption::get_default_value,
                    &StringOption::set_default_value)
          .build();
  return type;
}

StringOption::StringOption(const std::shared_ptr<OptionSet>& parent) : Option(parent) {}

std::shared_ptr<StringOption> StringOption::create(const std::shared_ptr<OptionSet>& parent) {
  g_return_val_if_fail(parent != NULL, nullptr);
  return std::make_shared<StringOption>(parent);
}

void StringOption::set_default_value(const Text& default_value) {
  default_value_ = default_value;
  notify("default-value");
}

Option::Text StringOption::get_setting_value(const Text& value) const {
  // An empty setting still counts as one: with the default "eu", "" stays "" and the option adds
  // nothing.
  return value ? value : default_value_;
}

std::string StringOption::format_setting(const Text& field_text) { return field_text.value_or(""); }

Option::Text StringOption::get_option_from_setting_value(const Text& value) const {
  if (!get_option()) return std::nullopt;
  Text v = get_setting_value(value);
  // Not trimmed and not quoted: the launcher's command line is split on blanks.
  if (SettingText::is_blank(v)) return std::string();
  // The value is present here, since is_blank is true for nullopt. "--set=" and "eu" give
  // "--set=eu"; a separator has to be part of the option text.
  return *get_option() + *v;
}

}  // namespace Data::Options
