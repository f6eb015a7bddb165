#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/UIntField.h"

namespace Editors {

// The CPU clock speed of a run, 0 standing for none: shown as "default" then, while the field
// keeps its last number for when the user switches back to a custom speed. LEFT makes it
// default, RIGHT custom; activation asks "default" or "custom" and then for the number.
class ClockSpeedField : public Menus::Fields::UIntField {
 public:
  static constexpr unsigned DEFAULT_NUMBER = 600;

  // value 0 makes the field default, showing DEFAULT_NUMBER once switched to custom.
  ClockSpeedField(std::string id, std::string name, std::optional<std::string> help, unsigned value,
                  unsigned min_value, unsigned max_value, unsigned step);
  // Null, with a critical message, for an empty id or name.
  static std::shared_ptr<ClockSpeedField> create(std::string id, std::string name,
                                                 std::optional<std::string> help, unsigned value,
                                                 unsigned min_value, unsigned max_value,
                                                 unsigned step);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  bool get_is_default() const { return is_default_; }
  // 0 while default, else the number.
  unsigned get_value() const { return is_default_ ? 0u : value_; }
  // 0 makes the field default; another value makes it custom with that number, clamped.
  // "changed" only when get_value() moves; "value" notified always.
  void set_value(unsigned value);
  unsigned get_default_value() const { return default_value_; }
  void set_default_value(unsigned value);

  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override { return minimum_text_length_; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool select_previous() override;
  bool select_next() override;
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(unsigned value);

  bool is_default_;
  unsigned default_value_ = DEFAULT_NUMBER;
  int minimum_text_length_;
};

}  // namespace Editors
