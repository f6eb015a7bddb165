/*
 * Implements the shared behaviour of ranged number fields, with the differences between number
 * types left to Kind. Setters, LEFT and RIGHT steps and the typed entry all end in change_value,
 * which clamps, stores and emits "changed" only on a real move. The constructor must settle the
 * bounds first, since later clamps rely on the minimum not exceeding the maximum. set_value adds
 * the "value" notification; the other paths do not.
 */
#include "Menus/Fields/NumberField.h"

#include <algorithm>
#include <memory>

#include "Layers/Controls/NumberEntry.h"
#include "Menus/Fields/DoubleField.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/MenuSelector.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

template <class Self, typename T>
NumberField<Self, T>::NumberField(std::string id, std::string name, std::optional<std::string> help,
                                  T value, T min_value, T max_value, T step, unsigned precision)
    : MenuItemField(std::move(id), std::move(name), std::move(help)),
      min_value_(Kind::narrowed_minimum(
          min_value, max_value,
          [this] { return std::string(Kind::ROW.name) + "Field: '" + get_id() + "' has"; })),
      max_value_(max_value),
      step_(step),
      precision_(precision) {
  // Set here and not in the initializer list, because value_ is declared before the bounds and
  // would be initialized before them. With a range of 0 to 10, a starting 12 is stored as 10.
  value_ = std::clamp(value, min_value_, max_value_);
  if (Kind::ROW.clamped_start_is_change && value_ != value) signal_changed().emit();
}

template <class Self, typename T>
Quillory::Type NumberField<Self, T>::static_type() {
  using Builder = Quillory::ClassBuilder<Self, MenuItemField>;
  // Each instantiation has its own static, so a kind builds its type once, on first use, under a
  // name made from ROW.name.
  static const Quillory::Type type = Builder(std::string("MenusFields") + Kind::ROW.name + "Field")
                                         .property("value", &Self::get_value, &Self::set_value)
                                         .build();
  return type;
}

template <class Self, typename T>
bool NumberField<Self, T>::change_value(T value) {
  const T clamped = std::clamp(value, min_value_, max_value_);
  if (clamped == value_) return false;
  value_ = clamped;
  signal_changed().emit();
  return true;
}

template <class Self, typename T>
void NumberField<Self, T>::set_value(T value) {
  change_value(value);
  notify("value");
}

template <class Self, typename T>
int NumberField<Self, T>::get_minimum_menu_value_text_length() const {
  // Measured from the maximum plus one character: a whole-number maximum of 250 gives 3 + 1 = 4.
  return static_cast<int>(get_value_string(max_value_).size()) + 1;
}

template <class Self, typename T>
void NumberField<Self, T>::set_field_value(const Quillory::Value& value) {
  change_value(Kind::from_value(value));
}

template <class Self, typename T>
bool NumberField<Self, T>::step_by(bool up) {
  return change_value(Kind::step(value_, step_, up, min_value_, max_value_));
}

template <class Self, typename T>
bool NumberField<Self, T>::select_previous() {
  return step_by(false);
}

template <class Self, typename T>
bool NumberField<Self, T>::select_next() {
  return step_by(true);
}

template <class Self, typename T>
void NumberField<Self, T>::activate(MenuSelector& selector) {
  const std::optional<SDL_Rect> rect = selector.get_selected_item_value_entry_rect();
  if (!rect) return;
  // Either end may have the longer text: -100 takes four characters, 50 only two.
  const int16_t width =
      number_entry_width(get_value_string(min_value_), get_value_string(max_value_), rect->w);
  auto entry = std::make_shared<Layers::Controls::NumberEntry<T>>(
      get_id() + "_entry", rect->x, rect->y, width, value_, min_value_, max_value_, step_,
      precision_);
  entry->signal_validation_error().connect([this] {
    // Put together as text, so a '%' in the name is never read as a conversion.
    signal_error().emit(get_name() + " must be " + Kind::ROW.noun + " between " +
                        get_value_string(min_value_) + " and " + get_value_string(max_value_) +
                        ".");
  });
  entry->signal_error_cleared().connect([this] { signal_error_cleared().emit(); });
  // change_value must stand first: with the operands swapped, a kind that repaints anyway would
  // skip it and lose the typed number.
  if (change_value(entry->run(128, 0)) || Kind::ROW.repaints_unmoved_cell) {
    selector.update_selected_item_value();
    selector.update(true);
  }
}

// The template bodies live in this source file, so a further kind of field needs its own line here
// or it will not link.
template class NumberField<IntegerField, int>;
template class NumberField<UIntField, unsigned>;
template class NumberField<DoubleField, double>;

}  // namespace Menus::Fields
