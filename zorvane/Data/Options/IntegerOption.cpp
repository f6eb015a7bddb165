/*
 * Turns the stored text of a whole-number setting into a number within bounds, and that number
 * into command-line text. Reading, field bounds and option text rest on the same minimum and
 * maximum, so a field offers only values that reading would leave unchanged. The setters store
 * whatever they are given; bounds and step are put in order when they are used.
 */
#include "Data/Options/IntegerOption.h"

#include <glib.h>

#include <algorithm>
#include <climits>
#include "Data/Options/SettingText.h"

#include "libquillory/ClassBuilder.h"

namespace Data::Options {

Quillory::Type IntegerOption::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<IntegerOption, Option>("DataOptionsIntegerOption")
          .property("min-value", &IntegerOption::get_min_value, &IntegerOption::set_min_value)
          .property("max-value", &IntegerOption::get_max_value, &IntegerOption::set_max_value)
          .property("step", &IntegerOption::get_step, &IntegerOption::set_step)
          .property("default-value", &IntegerOption::get_default_value,
                    &IntegerOption::set_default_value)
          .property("include-option-for-default-value",
                    &IntegerOption::get_include_option_for_default_value,
                    &IntegerOption::set_include_option_for_default_value)
          .build();
  return type;
}

IntegerOption::IntegerOption(const std::shared_ptr<OptionSet>& parent) : Option(parent) {}

std::shared_ptr<IntegerOption> IntegerOption::create(const std::shared_ptr<OptionSet>& parent) {
  // A null parent is logged as critical and gives null instead of an option.
  g_return_val_if_fail(parent != NULL, nullptr);
  return std::make_shared<IntegerOption>(parent);
}

void IntegerOption::set_min_value(int32_t min_value) {
  min_value_ = min_value;
  notify("min-value");
}

void IntegerOption::set_max_value(int32_t max_value) {
  max_value_ = max_value;
  notify("max-value");
}

void IntegerOption::set_step(uint32_t step) {
  step_ = step;
  notify("step");
}

void IntegerOption::set_default_value(int32_t default_value) {
  default_value_ = default_value;
  notify("default-value");
}

void IntegerOption::set_include_option_for_default_value(bool include) {
  include_option_for_default_value_ = include;
  notify("include-option-for-default-value");
}

int32_t IntegerOption::get_setting_value(const Text& value) const {
  // The default stands in for a missing setting only; text that is present is parsed.
  int32_t v = value ? SettingText::read_int(*value) : default_value_;
  // With bounds 1 to 8, a setting of 20 becomes 8 and one of -3 becomes 1. The default passes
  // through the same limits.
  if (v < min_value_) v = min_value_;
  if (v > max_value_) v = max_value_;
  return v;
}

IntegerOption::FieldBounds IntegerOption::get_setting_field_bounds() const {
  // Bounds saved the wrong way round leave the maximum as the only value the clamp yields.
  int32_t minimum = max_value_ < min_value_ ? max_value_ : min_value_;
  // The step is unsigned, so 0 is the one value that would not move the field; it is replaced by
  // 1.
  return {minimum, max_value_, step_ == 0 ? 1u : step_};
}

std::string IntegerOption::format_setting(int32_t value) { return SettingText::format_int(value); }

Option::Text IntegerOption::get_option_from_setting_value(const Text& value) const {
  int32_t v = get_setting_value(value);
  // An empty string means the default needs no text on the command line. This comes before the
  // option check, so an unlisted default gives the empty string even when the option has no text.
  if (v == default_value_ && !include_option_for_default_value_) return std::string();
  if (!get_option()) return std::nullopt;
  // The number follows the option text directly: "-j" with 4 gives "-j4".
  return *get_option() + SettingText::format_int(v);
}

}  // namespace Data::Options
