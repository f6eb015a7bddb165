#pragma once

#include <cstdint>

#include "Data/Options/Option.h"

namespace Data::Options {

// A whole number within bounds, put on the command line right after the option text.
class IntegerOption : public Option {
 public:
  // What a setting field for this option is built with: never a maximum below the minimum, never
  // a step of 0.
  struct FieldBounds {
    int32_t minimum;
    int32_t maximum;
    uint32_t step;
  };

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  explicit IntegerOption(const std::shared_ptr<OptionSet>& parent);
  static std::shared_ptr<IntegerOption> create(const std::shared_ptr<OptionSet>& parent);

  int32_t get_min_value() const { return min_value_; }
  void set_min_value(int32_t min_value);
  int32_t get_max_value() const { return max_value_; }
  void set_max_value(int32_t max_value);
  uint32_t get_step() const { return step_; }
  void set_step(uint32_t step);
  int32_t get_default_value() const { return default_value_; }
  void set_default_value(int32_t default_value);
  bool get_include_option_for_default_value() const { return include_option_for_default_value_; }
  void set_include_option_for_default_value(bool include);

  // The setting read as a number (the default when there is none), raised to the minimum and
  // then lowered to the maximum.
  int32_t get_setting_value(const Text& value) const;
  FieldBounds get_setting_field_bounds() const;
  static std::string format_setting(int32_t value);

  bool is_option_required() const override { return true; }
  Text get_option_from_setting_value(const Text& value) const override;
  OptionType get_option_type() const override { return OptionType::INTEGER; }

 private:
  int32_t min_value_ = 0;
  int32_t max_value_ = 0;
  uint32_t step_ = 0;
  int32_t default_value_ = 0;
  bool include_option_for_default_value_ = false;
};

}  // namespace Data::Options
