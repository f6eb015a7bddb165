#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Menus::Fields {

// One text, edited in a text entry over the value cell. The two optional patterns limit what
// may be typed (each character) and what may result (the whole text).
class StringField : public MenuItemField {
 public:
  StringField(std::string id, std::string name, std::optional<std::string> help,
              std::optional<std::string> value,
              std::optional<std::string> character_mask_regex = std::nullopt,
              std::optional<std::string> value_mask_regex = std::nullopt);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::optional<std::string>& get_value() const { return value_; }
  // Stores the text and emits "changed" even when it is the same; none is refused with a
  // critical message. "value" is notified either way.
  void set_value(const std::optional<std::string>& text);
  const std::optional<std::string>& get_character_mask_regex() const { return character_mask_; }
  const std::optional<std::string>& get_value_mask_regex() const { return value_mask_; }

  std::string get_value_text() const override { return value_.value_or(""); }
  int get_minimum_menu_value_text_length() const override { return -1; }
  Quillory::Value get_field_value() const override { return Quillory::Value::from_string(value_); }
  void set_field_value(const Quillory::Value& value) override;
  // Something besides white space.
  bool has_value() const override;
  // Whatever the entry ends with, Escape included, is stored and announced.
  void activate(MenuSelector& selector) override;

 private:
  void store(const std::optional<std::string>& text);

  std::optional<std::string> value_;
  std::optional<std::string> character_mask_;
  std::optional<std::string> value_mask_;
};

}  // namespace Menus::Fields
