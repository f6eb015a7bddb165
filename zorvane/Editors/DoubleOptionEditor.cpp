/*
 * Fills the menu for a double option and converts its setting between stored text and a number
 * row. The limits, default and step become double rows, and validate_menu hands the finished menu
 * to the shared validate_bounds. For the setting itself, get_setting_field parses the stored text
 * through the option and applies the option's bounds, and get_setting_value_from_field takes the
 * edited number back to text.
 */
#include "Editors/DoubleOptionEditor.h"

#include <cfloat>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/DoubleField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

void DoubleOptionEditor::build_edit_fields(Menus::MenuBuilder& builder) {
  using Data::Options::DoubleOption;
  const DoubleOption& option = edited();
  // Single-precision constants, as the editor has always offered them.
  const double step = static_cast<double>(0.1f);
  // The lower limit is -DBL_MAX because DBL_MIN is the smallest positive normal double, not the
  // most negative one. The increment is 0.1f widened, about 0.1000000015 rather than 0.1.
  builder.add_double("min_value", "Minimum Value", std::nullopt, option.get_min_value(), -DBL_MAX,
                     DBL_MAX, step, 3);
  builder.add_double("max_value", "Maximum Value", std::nullopt, option.get_max_value(), -DBL_MAX,
                     DBL_MAX, step, 3);
  builder.add_double("default_value", "Default Value", std::nullopt, option.get_default_value(),
                     -DBL_MAX, DBL_MAX, step, 3);
  // The step row starts at the option class's own smallest step, so it does not share the negative
  // range of the rows above.
  builder.add_double("step", "Step", std::nullopt, option.get_step(), DoubleOption::SMALLEST_STEP,
                     DBL_MAX, step, 3);
  builder.add_uint("precision", "Precision", std::nullopt, option.get_precision(), 0u, 10u, 1u);
  builder.add_bool("include_option_for_default_value", "Include for Default", std::nullopt,
                   option.get_include_option_for_default_value(), "true", "false");
}

bool DoubleOptionEditor::validate_menu(Menus::Menu& menu) {
  return validate_bounds<Menus::Fields::DoubleField>(menu);
}

std::shared_ptr<Menus::Fields::MenuItemField> DoubleOptionEditor::get_setting_field(
    const Text& value) {
  const Data::Options::DoubleOption& option = edited();
  const auto bounds = option.get_setting_field_bounds();
  return std::make_shared<Menus::Fields::DoubleField>(
      option.get_name().value_or(""), option.get_name().value_or(""), option.get_help(),
      option.get_setting_value(value), bounds.minimum, bounds.maximum, bounds.step,
      bounds.precision);
}

DoubleOptionEditor::Text DoubleOptionEditor::get_setting_value_from_field(
    Menus::Fields::MenuItemField& field) {
  return edited().format_setting(field.get_field_value().get_double());
}

}  // namespace Editors
