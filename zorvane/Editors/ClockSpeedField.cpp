/*
 * Keeps a number and a separate default flag, so the field can report 0 while the last custom
 * number survives underneath. The property and the generic field value both go through
 * change_value; stepping left or right flips only the flag. Activation combines a two-row popup
 * with the number entry of UIntField.
 */
#include "Editors/ClockSpeedField.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>

#include "Layers/Controls/StringSelector.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

ClockSpeedField::ClockSpeedField(std::string id, std::string name, std::optional<std::string> help,
                                 unsigned value, unsigned min_value, unsigned max_value,
                                 unsigned step)
    : UIntField(std::move(id), std::move(name), std::move(help),
                value == 0 ? DEFAULT_NUMBER : value, min_value, max_value, step),
      is_default_(value == 0) {
  const int digits = static_cast<int>(std::to_string(max_value).size());
  // Seven is the length of "default", so a maximum of 1000, four digits long, still reserves seven
  // characters.
  minimum_text_length_ = std::max(digits, 7);
}

std::shared_ptr<ClockSpeedField> ClockSpeedField::create(std::string id, std::string name,
                                                         std::optional<std::string> help,
                                                         unsigned value, unsigned min_value,
                                                         unsigned max_value, unsigned step) {
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  return std::make_shared<ClockSpeedField>(std::move(id), std::move(name), std::move(help), value,
                                           min_value, max_value, step);
}

Quillory::Type ClockSpeedField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ClockSpeedField, Menus::Fields::UIntField>("FieldsClockSpeedField")
          .property("value", &ClockSpeedField::get_value, &ClockSpeedField::set_value)
          .property("default-value", &ClockSpeedField::get_default_value,
                    &ClockSpeedField::set_default_value)
          .build();
  return type;
}

bool ClockSpeedField::change_value(unsigned value) {
  // Compared through get_value(), where default counts as 0: setting 600 on a default field that
  // already holds 600 underneath is a change from 0 to 600.
  const unsigned before = get_value();
  if (value == 0) {
    is_default_ = true;
  } else {
    is_default_ = false;
    // Only a nonzero value is clamped, so 0 is not raised to the minimum. With a maximum of 900,
    // setting 950 twice emits once, as both give 900.
    value_ = std::clamp(value, get_min_value(), get_max_value());
  }
  if (get_value() == before) return false;
  signal_changed().emit();
  return true;
}

void ClockSpeedField::set_value(unsigned value) {
  change_value(value);
  notify("value");
}

void ClockSpeedField::set_default_value(unsigned value) {
  default_value_ = value == 0 ? DEFAULT_NUMBER : value;
  // While default, the hidden number follows the new default without "changed", since get_value()
  // stays 0. A custom number is left alone.
  if (is_default_) value_ = std::clamp(default_value_, get_min_value(), get_max_value());
  notify("default-value");
}

std::string ClockSpeedField::get_value_text() const {
  return is_default_ ? std::string("default") : UIntField::get_value_text();
}

Quillory::Value ClockSpeedField::get_field_value() const {
  return Quillory::Value::from_uint(get_value());
}

void ClockSpeedField::set_field_value(const Quillory::Value& value) {
  // Capped before the cast: 4294967296 would otherwise wrap to 0 and make the field default.
  change_value(static_cast<unsigned>(std::min<uint64_t>(value.as_uint64(), UINT32_MAX)));
}

bool ClockSpeedField::select_previous() {
  if (is_default_) return false;
  // value_ is not touched, which lets select_next bring the same number back.
  is_default_ = true;
  signal_changed().emit();
  return true;
}

bool ClockSpeedField::select_next() {
  if (!is_default_) return false;
  is_default_ = false;
  signal_changed().emit();
  return true;
}

void ClockSpeedField::activate(Menus::MenuSelector& selector) {
  const std::optional<SDL_Rect> rect = selector.get_selected_item_value_entry_rect();
  if (!rect) return;
  auto popup = std::make_shared<Layers::Controls::StringSelector>(
      "clockspeed_choice", rect->x, rect->y, 200, std::vector<std::string>{"default", "custom"},
      is_default_ ? 0u : 1u);
  // Escape hands back the starting row: a default field stays default, a custom one goes on to
  // the number, where Escape in turn keeps it.
  const unsigned chosen = popup->run(128, 0);
  if (chosen == 1) {
    const bool was_default = is_default_;
    const unsigned number = value_;
    // Cleared before the number is asked for, so a reader of the field meanwhile gets the number
    // and not 0 or "default".
    is_default_ = false;
    UIntField::activate(selector);
    // A field that came in as default stays custom only if its number moved: with 600 underneath,
    // ending on 700 makes it custom, ending on 600 restores default.
    if (was_default && value_ == number) {
      is_default_ = true;
      selector.update_selected_item_value();
      selector.update(true);
    }
  } else if (select_previous()) {
    // Reached only when a custom field has just become default; one already default needs no
    // redraw.
    selector.update_selected_item_value();
    selector.update(true);
  }
}

}  // namespace Editors
