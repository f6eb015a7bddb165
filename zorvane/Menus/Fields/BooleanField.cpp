/*
 * Holds a yes/no value of a menu row and shows it as one of two texts. Stepping, the popup and
 * outside setters all go through one function, which signals a change only when the value really
 * differs.
 */
#include "Menus/Fields/BooleanField.h"

#include <vector>

#include "Layers/Controls/ValueSelector.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

BooleanField::BooleanField(std::string id, std::string name, std::optional<std::string> help,
                           bool value, std::string true_value, std::string false_value)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      value_(value),
      true_value_(std::move(true_value)),
      false_value_(std::move(false_value)) {}

Quillory::Type BooleanField::static_type() {
  // A function-local static, so the type is built once, on first use.
  static const Quillory::Type type =
      Quillory::ClassBuilder<BooleanField, MenuItemField>("MenusFieldsBooleanField")
          .property("value", &BooleanField::get_value, &BooleanField::set_value)
          .build();
  return type;
}

bool BooleanField::change_value(bool value) {
  if (value == value_) return false;
  value_ = value;
  signal_changed().emit();
  return true;
}

// Notifies the property even when the value stays the same.
void BooleanField::set_value(bool value) {
  change_value(value);
  notify("value");
}

void BooleanField::set_field_value(const Quillory::Value& value) { change_value(value.get_bool()); }

// With two values, previous and next are the same flip, so neither stops at an end.
bool BooleanField::select_previous() { return change_value(!value_); }

bool BooleanField::select_next() { return change_value(!value_); }

void BooleanField::activate(MenuSelector& selector) {
  edit_on_value_cell(selector, [this](const SDL_Rect& rect) {
    // Chars rather than bools: the selector hands its items out by reference.
    using Selector = Layers::Controls::ValueSelector<char>;
    auto popup = std::make_shared<Selector>(
        get_id() + "_selector", rect.x, rect.y, rect.w,
        [this](const char& item) { return item ? true_value_ : false_value_; },
        std::vector<char>{1, 0}, value_ ? 0u : 1u);
    // Item 0 is the true text, so the picked index translates directly into the value.
    change_value(popup->run(128, 0) == 0);
  });
}

}  // namespace Menus::Fields
