/*
 * Fills the menu for an integer option and converts its setting between stored text and an integer
 * row. The menu's limits are checked by validate_bounds, told to expect integer fields. The
 * setting row takes its value and bounds from the option, and the edited integer is formatted back
 * to text by the option class.
 */
#include "Editors/IntegerOptionEditor.h"

#include <algorithm>
#include <climits>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

void IntegerOptionEditor::build_edit_fields(Menus::MenuBuilder& builder) {
  const Data::Options::IntegerOption& option = edited();
  builder.add_int("min_value", "Minimum Value", std::nullopt, option.get_min_value(), INT_MIN,
                  INT_MAX, 1);
  builder.add_int("max_value", "Maximum Value", std::nullopt, option.get_max_value(), INT_MIN,
                  INT_MAX, 1);
  // The step is unsigned and starts at 1, since a step of 0 would never move the value.
  builder.add_uint("step", "Step", std::nullopt, option.get_step(), 1u, UINT_MAX, 1u);
  builder.add_int("default_value", "Default Value", std::nullopt, option.get_default_value(),
                  INT_MIN, INT_MAX, 1);
  builder.add_bool("include_option_for_default_value", "Include for Default", std::nullopt,
                   option.get_include_option_for_default_value(), "true", "false");
}

bool IntegerOptionEditor::validate_menu(Menus::Menu& menu) {
  return validate_bounds<Menus::Fields::IntegerField>(menu);
}

std::shared_ptr<Menus::Fields::MenuItemField> IntegerOptionEditor::get_setting_field(
    const Text& value) {
  const Data::Options::IntegerOption& option = edited();
  const auto bounds = option.get_setting_field_bounds();
  // The option's step is unsigned but the row takes an int, so it is capped before the cast. A
  // step of 3000000000 becomes 2147483647; cast directly, it would typically turn into
  // -1294967296. The explicit uint32_t lets min compare the two differently typed arguments.
  return std::make_shared<Menus::Fields::IntegerField>(
      option.get_name().value_or(""), option.get_name().value_or(""), option.get_help(),
      option.get_setting_value(value), bounds.minimum, bounds.maximum,
      static_cast<int>(std::min<uint32_t>(bounds.step, INT_MAX)));
}

IntegerOptionEditor::Text IntegerOptionEditor::get_setting_value_from_field(
    Menus::Fields::MenuItemField& field) {
  return Data::Options::IntegerOption::format_setting(field.get_field_value().get_int());
}

}  // namespace Editors
