#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Menus::Fields {

// A decimal number within a range, shown with a fixed number of decimals, stepped with LEFT and
// RIGHT and typed in a decimal entry.
class DoubleField : public MenuItemField {
 public:
  // A value outside the range is clamped and marks the field changed at once. A maximum below the
  // minimum narrows the range to the maximum.
  DoubleField(std::string id, std::string name, std::optional<std::string> help, double value,
              double min_value, double max_value, double step, unsigned precision);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  double get_value() const { return value_; }
  // Clamped into the range; "changed" when the value moves, "value" notified always.
  void set_value(double value);
  double get_min_value() const { return min_value_; }
  double get_max_value() const { return max_value_; }
  double get_step() const { return step_; }
  unsigned get_precision() const { return precision_; }
  // number with the field's decimals and a "." whatever the locale.
  std::string get_value_string(double number) const;

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override;
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  bool select_previous() override;
  bool select_next() override;
  void activate(MenuSelector& selector) override;

 private:
  bool change_value(double value);
  bool step_by(bool up);

  double value_;
  double min_value_;
  double max_value_;
  double step_;
  unsigned precision_;
};

}  // namespace Menus::Fields
