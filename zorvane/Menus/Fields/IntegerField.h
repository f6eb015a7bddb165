#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Menus::Fields {

// A signed number within a range, stepped with LEFT and RIGHT and typed in an integer entry.
class IntegerField : public MenuItemField {
 public:
  // A value outside the range is clamped and marks the field changed at once. A maximum below the
  // minimum narrows the range to the maximum.
  IntegerField(std::string id, std::string name, std::optional<std::string> help, int value,
               int min_value, int max_value, int step);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  int get_value() const { return value_; }
  // Clamped into the range; "changed" when the value moves, "value" notified always.
  void set_value(int value);
  int get_min_value() const { return min_value_; }
  int get_max_value() const { return max_value_; }
  int get_step() const { return step_; }

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override;
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  bool select_previous() override;
  bool select_next() override;
  void activate(MenuSelector& selector) override;

 private:
  bool change_value(int value);
  bool step_by(bool up);

  int value_;
  int min_value_;
  int max_value_;
  int step_;
};

}  // namespace Menus::Fields
