/*
 * Turns the stored text of a decimal setting into a number within bounds, and that number into
 * command-line text. The option text is built from the already clamped number, so an out-of-range
 * setting reaches the command line as the nearest bound. Writing a setting and writing the option
 * use the same precision.
 */
#include "Data/Options/DoubleOption.h"

#include <glib.h>

#include <limits>

#include <cfloat>
#include "Data/Options/SettingText.h"

#include "libquillory/ClassBuilder.h"

namespace Data::Options {

Quillory::Type DoubleOption::static_type() {
  // The limits are the largest finite doubles of either sign, which leaves infinities outside the
  // range.
  Quillory::PropertyOptions finite;
  finite.double_range = Quillory::DoubleRange{-std::numeric_limits<double>::max(),
                                              std::numeric_limits<double>::max()};
  static const Quillory::Type type =
      Quillory::ClassBuilder<DoubleOption, Option>("DataOptionsDoubleOption")
          .property("min-value", &DoubleOption::get_min_value, &DoubleOption::set_min_value, finite)
          .property("max-value", &DoubleOption::get_max_value, &DoubleOption::set_max_value, finite)
          .property("step", &DoubleOption::get_step, &DoubleOption::set_step, finite)
          .property("precision", &DoubleOption::get_precision, &DoubleOption::set_precision)
          .property("default-value", &DoubleOption::get_default_value,
                    &DoubleOption::set_default_value, finite)
          .property("include-option-for-default-value",
                    &DoubleOption::get_include_option_for_default_value,
                    &DoubleOption::set_include_option_for_default_value)
          .build();
  return type;
}

DoubleOption::DoubleOption(const std::shared_ptr<OptionSet>& parent) : Option(parent) {}

std::shared_ptr<DoubleOption> DoubleOption::create(const std::shared_ptr<OptionSet>& parent) {
  // A null parent is logged as critical and gives null instead of an option.
  g_return_val_if_fail(parent != NULL, nullptr);
  return std::make_shared<DoubleOption>(parent);
}

void DoubleOption::set_min_value(double min_value) {
  min_value_ = min_value;
  notify("min-value");
}

void DoubleOption::set_max_value(double max_value) {
  max_value_ = max_value;
  notify("max-value");
}

void DoubleOption::set_step(double step) {
  step_ = step;
  notify("step");
}

void DoubleOption::set_precision(unsigned precision) {
  precision_ = precision;
  notify("precision");
}

void DoubleOption::set_default_value(double default_value) {
  default_value_ = default_value;
  notify("default-value");
}

void DoubleOption::set_include_option_for_default_value(bool include) {
  include_option_for_default_value_ = include;
  notify("include-option-for-default-value");
}

double DoubleOption::get_setting_value(const Text& value) const {
  // Only a missing setting takes the default; present text is parsed, even when it is empty.
  double v = value ? SettingText::read_double(*value) : default_value_;
  // The default is clamped too. The maximum is applied last and so wins over a larger minimum:
  // with minimum 5 and maximum 2, a 3 is raised to 5 and then lowered to 2.
  if (v < min_value_) v = min_value_;
  if (v > max_value_) v = max_value_;
  return v;
}

DoubleOption::FieldBounds DoubleOption::get_setting_field_bounds() const {
  // With minimum 5 and maximum 2 the field runs from 2 to 2, matching what the clamp yields.
  double minimum = max_value_ < min_value_ ? max_value_ : min_value_;
  return {minimum, max_value_, step_ > 0 ? step_ : SMALLEST_STEP, precision_};
}

std::string DoubleOption::format_setting(double value) const {
  return SettingText::format_double(value, precision_);
}

Option::Text DoubleOption::get_option_from_setting_value(const Text& value) const {
  double v = get_setting_value(value);
  // The clamped value is compared, so a default of 0 under a minimum of 1 reads as 1, differs from
  // the default and is written out.
  if (v == default_value_ && !include_option_for_default_value_) return std::string();
  if (!get_option()) return std::nullopt;
  // No separator is added: "--scale=" with 1.5 and precision 2 gives "--scale=1.50".
  return *get_option() + SettingText::format_double(v, precision_);
}

}  // namespace Data::Options
