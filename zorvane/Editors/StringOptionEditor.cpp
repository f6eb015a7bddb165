/*
 * Supplies the string-specific parts of an option editor: the edit row for the default, a text
 * field showing a setting, and the way back from that field's value to a formatted setting.
 */
#include "Editors/StringOptionEditor.h"

#include "Menus/Fields/StringField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

void StringOptionEditor::build_edit_fields(Menus::MenuBuilder& builder) {
  builder.add_string("default_value", "Default", std::nullopt, edited().get_default_value());
}

std::shared_ptr<Menus::Fields::MenuItemField> StringOptionEditor::get_setting_field(
    const Text& value) {
  const Data::Options::StringOption& option = edited();
  // The option's name serves as both id and label; an unnamed option gets empty ones.
  return std::make_shared<Menus::Fields::StringField>(
      option.get_name().value_or(""), option.get_name().value_or(""), option.get_help(),
      option.get_setting_value(value));
}

StringOptionEditor::Text StringOptionEditor::get_setting_value_from_field(
    Menus::Fields::MenuItemField& field) {
  return Data::Options::StringOption::format_setting(field.get_field_value().get_string());
}

}  // namespace Editors
