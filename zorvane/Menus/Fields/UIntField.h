#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Menus::Fields {

// An unsigned number within a range, stepped with LEFT and RIGHT and typed in an unsigned entry.
class UIntField : public MenuItemField {
 public:
  // A value outside the range is clamped without marking the field changed. A maximum below the
  // minimum narrows the range to the maximum.
  UIntField(std::string id, std::string name, std::optional<std::string> help, unsigned value,
            unsigned min_value, unsigned max_value, unsigned step);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  unsigned get_value() const { return value_; }
  // Clamped into the range; "changed" when the value moves, "value" notified always.
  void set_value(unsigned value);
  unsigned get_min_value() const { return min_value_; }
  unsigned get_max_value() const { return max_value_; }
  unsigned get_step() const { return step_; }

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override;
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  bool select_previous() override;
  bool select_next() override;
  void activate(MenuSelector& selector) override;

 protected:
  bool change_value(unsigned value);

  // Subclasses read and write the number directly.
  unsigned value_;

 private:
  bool step_by(bool up);

  unsigned min_value_;
  unsigned max_value_;
  unsigned step_;
};

}  // namespace Menus::Fields
