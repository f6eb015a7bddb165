/*
 * Lets the user edit a list of options that is really an OptionSet, used through the general list
 * field. The field keeps the set it was given in given_, and each editor it makes works on that
 * set, both as its list and as the context for creating options. New options come from a choice of
 * type names; existing ones open in their own menu. options() turns the field's current value back
 * into an OptionSet for the owner.
 */
#include "Editors/ProgramOptionsListField.h"

#include <glib.h>

#include <algorithm>

#include "Data/Options/OptionSet.h"
#include "Data/Options/OptionType.h"
#include "Layers/Controls/StringSelector.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

using Data::Options::OptionSet;

namespace Editors {

ProgramOptionsListField::ProgramOptionsListField(std::string id, std::string name,
                                                 std::optional<std::string> help,
                                                 const std::shared_ptr<OptionSet>& options,
                                                 std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help), options, std::move(title)),
      given_(options) {}

std::shared_ptr<ProgramOptionsListField> ProgramOptionsListField::create(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<OptionSet>& options, std::optional<std::string> title) {
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  g_return_val_if_fail(options != NULL, nullptr);
  return std::make_shared<ProgramOptionsListField>(std::move(id), std::move(name), std::move(help),
                                                   options, std::move(title));
}

Quillory::Type ProgramOptionsListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramOptionsListField, ListField<OptionPtr>>(
          "FieldsProgramOptionsListField")
          .build();
  return type;
}

std::shared_ptr<OptionSet> ProgramOptionsListField::options() const {
  // Gives null when the value is null or a list that is not an OptionSet, so callers must allow
  // for that.
  return std::dynamic_pointer_cast<OptionSet>(get_value());
}

std::shared_ptr<ProgramOptionsListField::ValueList>
ProgramOptionsListField::create_new_value_list() {
  // A new list has to be an OptionSet as well, or the cast in options() would give null for it.
  return OptionSet::create();
}

std::shared_ptr<ProgramOptionsListField::Editor> ProgramOptionsListField::get_list_editor(
    const std::optional<std::string>& title) {
  return std::make_shared<ProgramOptionsListEditor>(get_id(), title.value_or(get_name()), given_);
}

ProgramOptionsListField::ProgramOptionsListEditor::ProgramOptionsListEditor(
    std::string id, std::string title, std::shared_ptr<OptionSet> options)
    : ListEditor(std::move(id), std::move(title), std::nullopt, options,
                 [](const OptionPtr& option) {
                   return option ? option->get_name().value_or("") : std::string();
                 }),
      options_(std::move(options)) {}

bool ProgramOptionsListField::ProgramOptionsListEditor::create_item(
    const SDL_Rect& selected_item_rect, OptionPtr& value) {
  const auto& names = Data::Options::option_type_get_names();
  // Opens at the right edge of the selected row and level with its top: a row at x 40 with width
  // 200 puts the selector at x 240.
  auto selector = std::make_shared<Layers::Controls::StringSelector>(
      "choose_option_type", static_cast<int16_t>(selected_item_rect.x + selected_item_rect.w),
      selected_item_rect.y, 250, names, 0);
  const unsigned index = selector->run(128);
  // The range check also covers an empty list of names, where no index is valid, so names[index]
  // below stays within bounds.
  if (selector->get_was_canceled() || index >= names.size()) return false;
  // The set goes along with the type name, so the option is created for the set being edited. A
  // null result means nothing is added.
  value = Data::Options::option_type_create_option_from_name(names[index], options_);
  return value != nullptr;
}

bool ProgramOptionsListField::ProgramOptionsListEditor::edit_list_item(Item& item, unsigned) {
  const OptionPtr& option = item.get_value();
  g_return_val_if_fail(option != NULL, false);
  const std::string kind = Data::Options::option_type_name(option->get_option_type());
  // A type without a name gives the plain "Edit Option", which avoids a double space; a kind
  // "Path" would give "Edit Path Option".
  const std::string title = kind.empty() ? "Edit Option" : "Edit " + kind + " Option";
  return Menus::ObjectMenu::edit(title, option);
}

}  // namespace Editors
