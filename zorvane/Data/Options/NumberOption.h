#pragma once

#include <cstdint>
#include <string>

#include "Data/Options/Option.h"
#include "Data/Options/SettingText.h"
#include "Numbers/NumberKind.h"

namespace Data::Options {

// A number within bounds, put on the command line right after the option text: IntegerOption
// (a whole number) and DoubleOption (a decimal written with a fixed number of decimals). What the
// two do apart is in Numbers::OptionRow.
template <typename T>
class NumberOption : public Option {
  using Row = Numbers::OptionRow<T>;

 public:
  using Step = typename Row::Step;
  // The step that a step of 0 stands for.
  static constexpr Step SMALLEST_STEP = Row::SMALLEST_STEP;
  static constexpr bool HAS_PRECISION = Row::HAS_PRECISION;

  // What a setting field for this option is built with: never a maximum below the minimum, never
  // a step of 0 (precision is 0 for a whole number).
  struct FieldBounds {
    T minimum;
    T maximum;
    Step step;
    unsigned precision;
  };

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  explicit NumberOption(const std::shared_ptr<OptionSet>& parent) : Option(parent) {}
  static std::shared_ptr<NumberOption> create(const std::shared_ptr<OptionSet>& parent);

  T get_min_value() const { return min_value_; }
  void set_min_value(T min_value);
  T get_max_value() const { return max_value_; }
  void set_max_value(T max_value);
  Step get_step() const { return step_; }
  void set_step(Step step);
  unsigned get_precision() const requires HAS_PRECISION { return precision_; }
  void set_precision(unsigned precision) requires HAS_PRECISION {
    precision_ = precision;
    notify("precision");
  }
  T get_default_value() const { return default_value_; }
  void set_default_value(T default_value);
  bool get_include_option_for_default_value() const { return include_option_for_default_value_; }
  void set_include_option_for_default_value(bool include);

  // The setting read as a number (the default when there is none; for a decimal, text that is no
  // number, or NaN, reads 0), raised to the minimum and then lowered to the maximum.
  T get_setting_value(const Text& value) const;
  FieldBounds get_setting_field_bounds() const;
  // The setting text of a value: a whole number needs no option to write it, a decimal is
  // written with the option's precision.
  static std::string format_setting(T value) requires(!HAS_PRECISION) {
    return SettingText::format_int(value);
  }
  std::string format_setting(T value) const requires HAS_PRECISION {
    return SettingText::format_double(value, precision_);
  }

  bool is_option_required() const override { return true; }
  Text get_option_from_setting_value(const Text& value) const override;
  OptionType get_option_type() const override;

 private:
  T min_value_ = 0;
  T max_value_ = 0;
  Step step_ = 0;
  unsigned precision_ = 0;
  T default_value_ = 0;
  bool include_option_for_default_value_ = false;
};

extern template class NumberOption<int32_t>;
extern template class NumberOption<double>;

}  // namespace Data::Options
