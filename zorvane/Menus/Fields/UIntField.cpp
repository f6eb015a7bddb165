/*
 * Keeps an unsigned number inside a range and lets it be set, stepped or typed. Each of these ends
 * in change_value, which clamps, stores and emits "changed" only when the number differs. Upward
 * steps and incoming field values are worked out in 64 bits first, since 32 bits could wrap round
 * before the clamp acts. Only set_value also notifies "value".
 */
#include "Menus/Fields/UIntField.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>

#include "Layers/Controls/UIntEntry.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

namespace {

// std::clamp requires a minimum no greater than the maximum. A minimum of 10 with a maximum of 5
// becomes 5, leaving 5 as the only value.
unsigned narrowed_minimum(const std::string& id, unsigned min_value, unsigned max_value) {
  if (max_value >= min_value) return min_value;
  g_debug("UIntField: '%s' has max_value %u below min_value %u; the range is narrowed to %u",
          id.c_str(), max_value, min_value, max_value);
  return max_value;
}

}  // namespace

// The base is initialized first, so get_id() already works for the bounds, whereas id has been
// moved from by then.
UIntField::UIntField(std::string id, std::string name, std::optional<std::string> help,
                     unsigned value, unsigned min_value, unsigned max_value, unsigned step)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      min_value_(narrowed_minimum(get_id(), min_value, max_value)),
      max_value_(max_value),
      step_(step) {
  value_ = std::clamp(value, min_value_, max_value_);
}

Quillory::Type UIntField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<UIntField, MenuItemField>("MenusFieldsUIntField")
          .property("value", &UIntField::get_value, &UIntField::set_value)
          .build();
  return type;
}

bool UIntField::change_value(unsigned value) {
  const unsigned clamped = std::clamp(value, min_value_, max_value_);
  if (clamped == value_) return false;
  value_ = clamped;
  signal_changed().emit();
  return true;
}

void UIntField::set_value(unsigned value) {
  change_value(value);
  notify("value");
}

std::string UIntField::get_value_text() const { return format_message("%u", value_); }

int UIntField::get_minimum_menu_value_text_length() const {
  return static_cast<int>(format_message("%u", max_value_).size()) + 1;
}

Quillory::Value UIntField::get_field_value() const { return Quillory::Value::from_uint(value_); }

void UIntField::set_field_value(const Quillory::Value& value) {
  // Capped before the cast: 4294967296 would otherwise turn into 0 and end up at the minimum.
  change_value(static_cast<unsigned>(std::min<uint64_t>(value.as_uint64(), UINT32_MAX)));
}

bool UIntField::step_by(bool up) {
  uint64_t moved;
  if (up) {
    // At 95 with a step of 10 and a maximum of 100, the 64-bit sum 105 is cut to 100.
    moved = std::min<uint64_t>(uint64_t{value_} + step_, max_value_);
  } else {
    // The test prevents a wrap below zero, as with 3 - 5. A result below the minimum, such as 12 -
    // 5 = 7 with a minimum of 10, is raised to 10 by change_value.
    moved = step_ > value_ ? min_value_ : value_ - step_;
  }
  return change_value(static_cast<unsigned>(moved));
}

bool UIntField::select_previous() { return step_by(false); }

bool UIntField::select_next() { return step_by(true); }

void UIntField::activate(MenuSelector& selector) {
  const std::optional<SDL_Rect> rect = selector.get_selected_item_value_entry_rect();
  if (!rect) return;
  const int16_t width = number_entry_width(format_message("%u", min_value_),
                                           format_message("%u", max_value_), rect->w);
  auto entry = std::make_shared<Layers::Controls::UIntEntry>(
      get_id() + "_entry", rect->x, rect->y, width, value_, min_value_, max_value_, step_);
  // Connected before run, so that errors raised while typing reach the field's own signals.
  entry->signal_validation_error().connect([this] {
    signal_error().emit(format_message("%s must be an unsigned integer between %u and %u.",
                                       get_name().c_str(), min_value_, max_value_));
  });
  entry->signal_error_cleared().connect([this] { signal_error_cleared().emit(); });
  // Unlike the other number fields, the cell is repainted only when the value moved.
  if (change_value(entry->run(128, 0))) {
    selector.update_selected_item_value();
    selector.update(true);
  }
}

}  // namespace Menus::Fields
