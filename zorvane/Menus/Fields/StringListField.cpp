/*
 * Ties a list of strings to its editor: the list and its handling come from
 * ListField<std::string>, and this class adds a registered type and the choice of editor.
 */
#include "Menus/Fields/StringListField.h"

#include "Layers/Controls/StringListEditor.h"

namespace Menus::Fields {

StringListField::StringListField(std::string id, std::string name, std::optional<std::string> help,
                                 const std::shared_ptr<ValueList>& value,
                                 std::optional<std::string> title)
    : ListField<std::string>(std::move(id), std::move(name), std::move(help), value,
                             std::move(title)) {}

Quillory::Type StringListField::static_type() {
  // Adds no property of its own and names ListField<std::string> as the parent type.
  static const Quillory::Type type =
      Quillory::ClassBuilder<StringListField, ListField<std::string>>("MenusFieldsStringListField")
          .build();
  return type;
}

std::shared_ptr<StringListField::Editor> StringListField::get_list_editor(
    const std::optional<std::string>& title) {
  // The default title is built from the current name at each call, so "Hosts" gives "Edit List:
  // Hosts".
  return std::make_shared<Layers::Controls::StringListEditor>(
      get_id() + "_editor", title.value_or("Edit List: " + get_name()), std::nullopt, get_value());
}

}  // namespace Menus::Fields
