/*
 * Holds the shared code of the whole-number and decimal options, from registering their properties
 * to turning a setting into command-line text. The number type picks the parser, the registered
 * type name and the precision property at compile time. Both field bounds and option text build on
 * the same limits, and the instantiations at the end produce the code for the two number types.
 */
#include "Data/Options/NumberOption.h"

#include <glib.h>

#include <limits>
#include <type_traits>

#include "libquillory/ClassBuilder.h"

namespace Data::Options {

template <typename T>
Quillory::Type NumberOption<T>::static_type() {
  // The lambda runs once, on the first call, and lets the compile-time branches sit inside the
  // static's initialiser.
  static const Quillory::Type type = [] {
    // A decimal property takes finite values only.
    Quillory::PropertyOptions range;
    // The lower limit is the negated maximum because numeric_limits min() is the smallest positive
    // value for a floating-point type. Whole numbers keep the default property options.
    if constexpr (std::is_floating_point_v<T>)
      range.double_range =
          Quillory::DoubleRange{-std::numeric_limits<T>::max(), std::numeric_limits<T>::max()};
    Quillory::ClassBuilder<NumberOption, Option> builder(
        std::is_floating_point_v<T> ? "DataOptionsDoubleOption" : "DataOptionsIntegerOption");
    builder.property("min-value", &NumberOption::get_min_value, &NumberOption::set_min_value, range)
        .property("max-value", &NumberOption::get_max_value, &NumberOption::set_max_value, range)
        .property("step", &NumberOption::get_step, &NumberOption::set_step, range);
    // The precision accessors exist only for types with a precision, so naming them outside this
    // branch would not compile for whole numbers.
    if constexpr (HAS_PRECISION)
      builder.property("precision", &NumberOption::get_precision, &NumberOption::set_precision);
    return builder
        .property("default-value", &NumberOption::get_default_value,
                  &NumberOption::set_default_value, range)
        .property("include-option-for-default-value",
                  &NumberOption::get_include_option_for_default_value,
                  &NumberOption::set_include_option_for_default_value)
        .build();
  }();
  return type;
}

template <typename T>
std::shared_ptr<NumberOption<T>> NumberOption<T>::create(const std::shared_ptr<OptionSet>& parent) {
  // A null parent is logged as critical and gives null instead of an option.
  g_return_val_if_fail(parent != NULL, nullptr);
  return std::make_shared<NumberOption>(parent);
}

template <typename T>
void NumberOption<T>::set_min_value(T min_value) {
  min_value_ = min_value;
  notify("min-value");
}

template <typename T>
void NumberOption<T>::set_max_value(T max_value) {
  max_value_ = max_value;
  notify("max-value");
}

template <typename T>
void NumberOption<T>::set_step(Step step) {
  step_ = step;
  notify("step");
}

template <typename T>
void NumberOption<T>::set_default_value(T default_value) {
  default_value_ = default_value;
  notify("default-value");
}

template <typename T>
void NumberOption<T>::set_include_option_for_default_value(bool include) {
  include_option_for_default_value_ = include;
  notify("include-option-for-default-value");
}

template <typename T>
T NumberOption<T>::get_setting_value(const Text& value) const {
  // Stays in place only when there is no setting, and is then clamped like a parsed number.
  T v = default_value_;
  if (value) {
    if constexpr (std::is_floating_point_v<T>)
      v = SettingText::read_double(*value);
    else
      v = SettingText::read_int(*value);
  }
  // Not std::clamp: bounds saved the wrong way round give the maximum.
  if (v < min_value_) v = min_value_;
  // Must come after the minimum: with minimum 10 and maximum 4, a 7 is raised to 10 and then
  // lowered to 4.
  if (v > max_value_) v = max_value_;
  return v;
}

template <typename T>
typename NumberOption<T>::FieldBounds NumberOption<T>::get_setting_field_bounds() const {
  // Bounds saved the wrong way round leave the maximum as the only value the clamp yields.
  T minimum = max_value_ < min_value_ ? max_value_ : min_value_;
  // With minimum 10, maximum 4 and step 0 the field gets 4, 4 and the smallest step. Comparing
  // with "> 0" also replaces a negative decimal step.
  return {minimum, max_value_, step_ > 0 ? step_ : SMALLEST_STEP, precision_};
}

template <typename T>
Option::Text NumberOption<T>::get_option_from_setting_value(const Text& value) const {
  T v = get_setting_value(value);
  // Works on the clamped value: with maximum 5 and default 9, a missing setting reads as 5, which
  // is not the default, so it is written out.
  if (v == default_value_ && !include_option_for_default_value_) return std::string();
  if (!get_option()) return std::nullopt;
  // Resolves to the static overload for whole numbers and to the one using this option's precision
  // for decimals.
  return *get_option() + format_setting(v);
}

template <typename T>
OptionType NumberOption<T>::get_option_type() const {
  return std::is_floating_point_v<T> ? OptionType::DOUBLE : OptionType::INTEGER;
}

// The header declares these two as extern templates, so other files link against the code
// generated here. Another number type needs its own line here, because the member bodies are not
// in the header.
template class NumberOption<int32_t>;
template class NumberOption<double>;

}  // namespace Data::Options
