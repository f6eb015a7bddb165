/*
 * Gives tests a menu field whose value, validation answer and call count are plain members, so
 * that a case sets them directly and then reads back what the menu code did with the field.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"

namespace MenuTestSupport {

// A field over an optional int whose own check answers as told; it logs into a shared list.
class LogField : public Menus::Fields::MenuItemField {
 public:
  LogField(std::string id, std::string name, std::vector<std::string>* log = nullptr)
      : MenuItemField(std::move(id), std::move(name)), log_(log) {}

  std::optional<int> value;
  bool own_check = true;
  int validation_calls = 0;

  std::string get_value_text() const override { return value ? std::to_string(*value) : ""; }
  int get_minimum_menu_value_text_length() const override { return 4; }
  Quillory::Value get_field_value() const override {
    // An unset value reads as 0 here; has_value() and the empty text tell it from a stored 0.
    return Quillory::Value::from_int(value.value_or(0));
  }
  void set_field_value(const Quillory::Value& v) override { value = v.get_int(); }
  bool has_value() const override { return value.has_value(); }
  bool do_validation() override {
    ++validation_calls;
    if (log_) log_->push_back("validate " + get_id());
    if (!own_check) signal_error().emit(get_id() + " is wrong");
    return own_check;
  }

 private:
  // Not owned: the list must outlive the field. Null turns the log off, while validation_calls
  // still counts.
  std::vector<std::string>* log_;
};

}  // namespace MenuTestSupport
