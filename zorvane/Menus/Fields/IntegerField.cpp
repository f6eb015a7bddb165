/*
 * Keeps an int inside a range fixed at construction, changed by setters, by steps or by typing in
 * an entry. These paths meet in change_value(), which clamps and emits "changed" only for a real
 * move. Steps and generic values are first worked out in 64 bits, so that large numbers stop at a
 * limit instead of wrapping.
 */
#include "Menus/Fields/IntegerField.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>

#include "Layers/Controls/IntegerEntry.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

namespace {

// Ensures that the low bound is never above the high one, as std::clamp requires. A minimum of 10
// with a maximum of 5 becomes the range 5 to 5.
int narrowed_minimum(const std::string& id, int min_value, int max_value) {
  if (max_value >= min_value) return min_value;
  g_debug("IntegerField: '%s' has max_value %i below min_value %i; the range is narrowed to %i",
          id.c_str(), max_value, min_value, max_value);
  return max_value;
}

}  // namespace

// The members are initialized in an order that leaves the range ready before the body clamps to
// it; get_id() is used because the id parameter has been moved from.
IntegerField::IntegerField(std::string id, std::string name, std::optional<std::string> help,
                           int value, int min_value, int max_value, int step)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      min_value_(narrowed_minimum(get_id(), min_value, max_value)),
      max_value_(max_value),
      step_(step) {
  value_ = std::clamp(value, min_value_, max_value_);
  // The base has already connected its handler, so a clamped start value sets the changed flag:
  // 150 in 0 to 100 is stored as 100 and the field counts as changed.
  if (value_ != value) signal_changed().emit();
}

Quillory::Type IntegerField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<IntegerField, MenuItemField>("MenusFieldsIntegerField")
          .property("value", &IntegerField::get_value, &IntegerField::set_value)
          .build();
  return type;
}

bool IntegerField::change_value(int value) {
  const int clamped = std::clamp(value, min_value_, max_value_);
  if (clamped == value_) return false;
  value_ = clamped;
  signal_changed().emit();
  return true;
}

void IntegerField::set_value(int value) {
  change_value(value);
  notify("value");
}

std::string IntegerField::get_value_text() const { return format_message("%i", value_); }

// Taken from the maximum so that stepping does not alter it: a maximum of 100 asks for 4
// characters.
int IntegerField::get_minimum_menu_value_text_length() const {
  return static_cast<int>(format_message("%i", max_value_).size()) + 1;
}

Quillory::Value IntegerField::get_field_value() const { return Quillory::Value::from_int(value_); }

void IntegerField::set_field_value(const Quillory::Value& value) {
  // Limits the number to the int range before the cast, which would otherwise wrap: 4294967297
  // would turn into 1 instead of ending at the maximum.
  change_value(static_cast<int>(std::clamp<int64_t>(value.as_int64(), INT32_MIN, INT32_MAX)));
}

bool IntegerField::step_by(bool up) {
  // The sum is made in 64 bits because value_ + step_ can overflow an int, for example 2147483647
  // + 1.
  const int64_t moved = up ? int64_t{value_} + step_ : int64_t{value_} - step_;
  // An incomplete last step is still taken: from 8 with a step of 5 in 0 to 10 the value becomes
  // 10, and a further step returns false.
  return change_value(static_cast<int>(std::clamp<int64_t>(moved, min_value_, max_value_)));
}

bool IntegerField::select_previous() { return step_by(false); }

bool IntegerField::select_next() { return step_by(true); }

void IntegerField::activate(MenuSelector& selector) {
  edit_on_value_cell(selector, [this](const SDL_Rect& rect) {
    const int16_t width = number_entry_width(format_message("%i", min_value_),
                                             format_message("%i", max_value_), rect.w);
    auto entry = std::make_shared<Layers::Controls::IntegerEntry>(
        get_id() + "_entry", rect.x, rect.y, width, value_, min_value_, max_value_, step_);
    // Connected before run(), so that errors during typing reach the field's listeners.
    entry->signal_validation_error().connect([this] {
      signal_error().emit(format_message("%s must be an integer between %d and %d.",
                                         get_name().c_str(), min_value_, max_value_));
    });
    entry->signal_error_cleared().connect([this] { signal_error_cleared().emit(); });
    // The entry's result is clamped and compared like any other value, so leaving the number as it
    // was emits nothing.
    change_value(entry->run(128, 0));
  });
}

}  // namespace Menus::Fields
