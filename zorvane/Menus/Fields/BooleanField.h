#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Menus::Fields {

// True or false, each shown by a text of the caller's; LEFT and RIGHT flip it, activation picks
// it in a value selector.
class BooleanField : public MenuItemField {
 public:
  BooleanField(std::string id, std::string name, std::optional<std::string> help, bool value,
               std::string true_value, std::string false_value);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  bool get_value() const { return value_; }
  // "changed" when the value differs, "value" notified always.
  void set_value(bool value);
  const std::string& get_true_value() const { return true_value_; }
  const std::string& get_false_value() const { return false_value_; }

  std::string get_value_text() const override { return value_ ? true_value_ : false_value_; }
  int get_minimum_menu_value_text_length() const override { return 5; }
  Quillory::Value get_field_value() const override { return Quillory::Value::from_bool(value_); }
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return true; }
  // Both flip the value and always report a change.
  bool select_previous() override;
  bool select_next() override;
  void activate(MenuSelector& selector) override;

 private:
  bool change_value(bool value);

  bool value_;
  std::string true_value_;
  std::string false_value_;
};

}  // namespace Menus::Fields
