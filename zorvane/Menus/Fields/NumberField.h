#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"
#include "Numbers/NumberKind.h"

namespace Menus::Fields {

// A number of one kind within a range, stepped with LEFT and RIGHT and typed in the kind's entry.
// Self is the concrete field, under whose name the type is registered.
template <class Self, typename T>
class NumberField : public MenuItemField {
 public:
  using Kind = Numbers::NumberKind<T>;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  T get_value() const { return value_; }
  // Clamped into the range; "changed" when the value moves, "value" notified always.
  void set_value(T value);
  T get_min_value() const { return min_value_; }
  T get_max_value() const { return max_value_; }
  T get_step() const { return step_; }
  // number as the field shows it: a decimal with the field's decimals and a "." whatever the
  // locale.
  std::string get_value_string(T number) const { return Kind::format(number, precision_); }

  std::string get_value_text() const override { return get_value_string(value_); }
  int get_minimum_menu_value_text_length() const override;
  Quillory::Value get_field_value() const override { return Kind::to_value(value_); }
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  bool select_previous() override;
  bool select_next() override;
  void activate(MenuSelector& selector) override;

 protected:
  // A value outside the range is clamped, and marks the field changed at once where the kind
  // does. A maximum below the minimum narrows the range to the maximum. precision: the decimals
  // of a decimal field.
  NumberField(std::string id, std::string name, std::optional<std::string> help, T value,
              T min_value, T max_value, T step, unsigned precision);

  unsigned get_precision() const { return precision_; }
  bool change_value(T value);

  // Subclasses read and write the number directly.
  T value_;

 private:
  bool step_by(bool up);

  T min_value_;
  T max_value_;
  T step_;
  unsigned precision_;
};

}  // namespace Menus::Fields
