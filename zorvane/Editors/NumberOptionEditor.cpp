/*
 * Builds the definition rows of a number option and converts between its setting text and a number
 * row, for int32_t and double alike. The differences between the two kinds are settled at compile
 * time through the option's own types and constants and Numbers::OptionRow. A setting travels from
 * text to a row in get_setting_field and back to text in get_setting_value_from_field, with the
 * option doing the parsing and the formatting.
 */
#include "Editors/NumberOptionEditor.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <type_traits>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/DoubleField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

namespace {

// The row that shows a setting of an option of kind T, and its bounds in the editor.
template <typename T>
using NumberRow = std::conditional_t<std::is_floating_point_v<T>, Menus::Fields::DoubleField,
                                     Menus::Fields::IntegerField>;

// A definition row of a number of type U (a bound, the default or the step of an option of kind
// T), from lowest to the type's largest value.
template <typename T, typename U>
void add_number_row(Menus::MenuBuilder& builder, const std::string& id, const std::string& name,
                    U value, U lowest) {
  using Row = Numbers::OptionRow<T>;
  // Taken from U, not T, because the step's type can differ from the option's: an int32_t bound
  // ends at 2147483647, while an unsigned step goes up to its own type's limit.
  const U highest = std::numeric_limits<U>::max();
  if constexpr (std::is_floating_point_v<U>)
    builder.add_double(id, name, std::nullopt, value, lowest, highest, Row::EDIT_STEP,
                       Row::EDIT_PRECISION);
  else if constexpr (std::is_signed_v<U>)
    builder.add_int(id, name, std::nullopt, value, lowest, highest, Row::EDIT_STEP);
  else
    builder.add_uint(id, name, std::nullopt, value, lowest, highest, Row::EDIT_STEP);
}

}  // namespace

template <typename T>
void NumberOptionEditor<T>::build_edit_fields(Menus::MenuBuilder& builder) {
  using Option = Data::Options::NumberOption<T>;
  const Option& option = this->edited();
  // lowest() rather than min(): for double, min() is the smallest positive normal value, which
  // would shut out zero and all negative bounds.
  const T lowest = std::numeric_limits<T>::lowest();
  // Naming the Step type fixes U, so the kind of row and its upper limit follow the step.
  // SMALLEST_STEP is the least value the row accepts.
  const auto add_step_row = [&] {
    add_number_row<T, typename Option::Step>(builder, "step", "Step", option.get_step(),
                                             Option::SMALLEST_STEP);
  };
  add_number_row<T>(builder, "min_value", "Minimum Value", option.get_min_value(), lowest);
  add_number_row<T>(builder, "max_value", "Maximum Value", option.get_max_value(), lowest);
  // This test and its negation below place the step row either before or after the default value,
  // so it is added exactly once for each kind.
  if constexpr (Numbers::OptionRow<T>::STEP_ROW_FIRST) add_step_row();
  add_number_row<T>(builder, "default_value", "Default Value", option.get_default_value(), lowest);
  if constexpr (!Numbers::OptionRow<T>::STEP_ROW_FIRST) add_step_row();
  // Has to be if constexpr: the branch is discarded for kinds without a precision, so they need no
  // get_precision.
  if constexpr (Option::HAS_PRECISION)
    builder.add_uint("precision", "Precision", std::nullopt, option.get_precision(), 0u, 10u, 1u);
  builder.add_bool("include_option_for_default_value", "Include for Default", std::nullopt,
                   option.get_include_option_for_default_value(), "true", "false");
}

template <typename T>
bool NumberOptionEditor<T>::validate_menu(Menus::Menu& menu) {
  // NumberRow<T> must be the class of the rows that build_edit_fields added, because
  // validate_bounds accepts the menu when its casts fail. A minimum of 5 with a maximum of 3 is
  // refused; 4 and 4 pass.
  return OptionEditor::validate_bounds<NumberRow<T>>(menu);
}

template <typename T>
std::shared_ptr<Menus::Fields::MenuItemField> NumberOptionEditor<T>::get_setting_field(
    const Text& value) {
  const Data::Options::NumberOption<T>& option = this->edited();
  const auto bounds = option.get_setting_field_bounds();
  const std::string name = option.get_name().value_or("");
  // The integer row steps by an int: a step beyond its range is narrowed to the largest int.
  if constexpr (std::is_floating_point_v<T>) {
    return std::make_shared<NumberRow<T>>(name, name, option.get_help(),
                                          option.get_setting_value(value), bounds.minimum,
                                          bounds.maximum, bounds.step, bounds.precision);
  } else {
    // The minimum is taken as unsigned before the cast: a step of 3000000000 becomes 2147483647
    // and cannot turn negative.
    return std::make_shared<NumberRow<T>>(
        name, name, option.get_help(), option.get_setting_value(value), bounds.minimum,
        bounds.maximum, static_cast<int>(std::min<uint32_t>(bounds.step, INT_MAX)));
  }
}

template <typename T>
typename NumberOptionEditor<T>::Text NumberOptionEditor<T>::get_setting_value_from_field(
    Menus::Fields::MenuItemField& field) {
  return this->edited().format_setting(Numbers::NumberKind<T>::from_value(field.get_field_value()));
}

// The member templates are defined in this source file, so these two lines supply the code that
// the header's extern declarations promise. Another number type needs a line in both places.
template class NumberOptionEditor<int32_t>;
template class NumberOptionEditor<double>;

}  // namespace Editors
