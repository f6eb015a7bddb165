/*
 * Offers a flag option's default as a yes/no row and converts its setting between stored text and
 * a boolean. The option interprets the text on the way in, and its class formats the boolean on
 * the way out.
 */
#include "Editors/FlagOptionEditor.h"

#include "Menus/Fields/BooleanField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

void FlagOptionEditor::build_edit_fields(Menus::MenuBuilder& builder) {
  builder.add_bool("on_by_default", "On By Default", std::nullopt, edited().get_on_by_default(),
                   "true", "false");
}

std::shared_ptr<Menus::Fields::MenuItemField> FlagOptionEditor::get_setting_field(
    const Text& value) {
  const Data::Options::FlagOption& option = edited();
  return std::make_shared<Menus::Fields::BooleanField>(
      option.get_name().value_or(""), option.get_name().value_or(""), option.get_help(),
      option.get_setting_value(value), "true", "false");
}

FlagOptionEditor::Text FlagOptionEditor::get_setting_value_from_field(
    Menus::Fields::MenuItemField& field) {
  // The formatting is static, so the result depends on the row's boolean alone.
  return Data::Options::FlagOption::format_setting(field.get_field_value().get_bool());
}

}  // namespace Editors
