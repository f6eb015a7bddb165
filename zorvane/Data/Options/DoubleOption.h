#pragma once

#include <cstdint>

#include "Data/Options/Option.h"

namespace Data::Options {

// A decimal number within bounds, written with a fixed number of decimals after the option text.
class DoubleOption : public Option {
 public:
  // The smallest step the definition editor offers (a single-precision 0.01).
  static constexpr double SMALLEST_STEP = static_cast<double>(0.01f);

  struct FieldBounds {
    double minimum;
    double maximum;
    double step;
    unsigned precision;
  };

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  explicit DoubleOption(const std::shared_ptr<OptionSet>& parent);
  static std::shared_ptr<DoubleOption> create(const std::shared_ptr<OptionSet>& parent);

  double get_min_value() const { return min_value_; }
  void set_min_value(double min_value);
  double get_max_value() const { return max_value_; }
  void set_max_value(double max_value);
  double get_step() const { return step_; }
  void set_step(double step);
  unsigned get_precision() const { return precision_; }
  void set_precision(unsigned precision);
  double get_default_value() const { return default_value_; }
  void set_default_value(double default_value);
  bool get_include_option_for_default_value() const { return include_option_for_default_value_; }
  void set_include_option_for_default_value(bool include);

  // The setting read as a number (text that is no number, or NaN, reads 0; no setting gives the
  // default), raised to the minimum and then lowered to the maximum.
  double get_setting_value(const Text& value) const;
  FieldBounds get_setting_field_bounds() const;
  std::string format_setting(double value) const;

  bool is_option_required() const override { return true; }
  Text get_option_from_setting_value(const Text& value) const override;
  OptionType get_option_type() const override { return OptionType::DOUBLE; }

 private:
  double min_value_ = 0;
  double max_value_ = 0;
  double step_ = 0;
  unsigned precision_ = 0;
  double default_value_ = 0;
  bool include_option_for_default_value_ = false;
};

}  // namespace Data::Options
