/*
 * Keeps a double inside a range fixed at construction. Setters, LEFT and RIGHT steps and the typed
 * entry all end in change_value(), which clamps and emits "changed" only when the stored number
 * really moves. The row text, the range in the error message and the width of the entry all come
 * from get_value_string(), so they share one number of decimals.
 */
#include "Menus/Fields/DoubleField.h"

#include <glib.h>

#include <algorithm>

#include "Layers/Controls/DoubleEntry.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

namespace {

// Puts the range in order before anything clamps to it, since std::clamp is undefined when the low
// bound is above the high one. A minimum of 10 with a maximum of 5 gives the range 5 to 5.
double narrowed_minimum(const std::string& id, double min_value, double max_value) {
  if (max_value >= min_value) return min_value;
  g_debug("DoubleField: '%s' has max_value %f below min_value %f; the range is narrowed to %f",
          id.c_str(), max_value, min_value, max_value);
  return max_value;
}

}  // namespace

// The minimum is worked out with get_id() because the id parameter has already been moved into the
// base by then.
DoubleField::DoubleField(std::string id, std::string name, std::optional<std::string> help,
                         double value, double min_value, double max_value, double step,
                         unsigned precision)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      min_value_(narrowed_minimum(get_id(), min_value, max_value)),
      max_value_(max_value),
      step_(step),
      precision_(precision) {
  value_ = std::clamp(value, min_value_, max_value_);
  // The base constructor has already connected on_changed(), so this emission sets the changed
  // flag although nobody outside can be listening yet. A value of 12 in 0 to 10 is stored as 10
  // and has_changes() is true from the start.
  if (value_ != value) signal_changed().emit();
}

Quillory::Type DoubleField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<DoubleField, MenuItemField>("MenusFieldsDoubleField")
          .property("value", &DoubleField::get_value, &DoubleField::set_value)
          .build();
  return type;
}

std::string DoubleField::get_value_string(double number) const {
  return Layers::Controls::DoubleEntry::format(number, precision_);
}

bool DoubleField::change_value(double value) {
  const double clamped = std::clamp(value, min_value_, max_value_);
  // Compared after clamping, so a request beyond the end where the value already stands is no
  // change.
  if (clamped == value_) return false;
  value_ = clamped;
  signal_changed().emit();
  return true;
}

void DoubleField::set_value(double value) {
  change_value(value);
  notify("value");
}

std::string DoubleField::get_value_text() const { return get_value_string(value_); }

// Sized from the maximum, not from the current value, so the need stays the same while the value
// is stepped. A maximum shown as "10.00" asks for 6 characters.
int DoubleField::get_minimum_menu_value_text_length() const {
  return static_cast<int>(get_value_string(max_value_).size()) + 1;
}

Quillory::Value DoubleField::get_field_value() const {
  return Quillory::Value::from_double(value_);
}

// Leaves out the "value" notification, because MenuItemField::set_value() sends it after this
// call.
void DoubleField::set_field_value(const Quillory::Value& value) { change_value(value.as_double()); }

// A step past an end lands on the end: 9.5 with a step of 1 in 0 to 10 becomes 10, and the next
// step up returns false.
bool DoubleField::step_by(bool up) { return change_value(up ? value_ + step_ : value_ - step_); }

bool DoubleField::select_previous() { return step_by(false); }

bool DoubleField::select_next() { return step_by(true); }

void DoubleField::activate(MenuSelector& selector) {
  edit_on_value_cell(selector, [this](const SDL_Rect& rect) {
    const int16_t width =
        number_entry_width(get_value_string(min_value_), get_value_string(max_value_), rect.w);
    auto entry = std::make_shared<Layers::Controls::DoubleEntry>(get_id() + "_entry", rect.x,
                                                                 rect.y, width, value_, min_value_,
                                                                 max_value_, step_, precision_);
    // Both handlers are connected before run(), whose return value already ends the editing. They
    // pass the entry's signals on as the field's own, so a listener needs to know only the field.
    entry->signal_validation_error().connect([this] {
      // Put together as text, so a '%' in the name is never read as a conversion.
      signal_error().emit(get_name() + " must be an double between " +
                          get_value_string(min_value_) + " and " + get_value_string(max_value_) +
                          ".");
    });
    entry->signal_error_cleared().connect([this] { signal_error_cleared().emit(); });
    change_value(entry->run(128, 0));
  });
}

}  // namespace Menus::Fields
