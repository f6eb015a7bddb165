/*
 * Provides two list fields over shared Program objects, one that edits a plain selection and one
 * that edits the stored programs themselves. Each field's get_list_editor makes a fresh editor on
 * the field's current list, and both editors inherit adding and editing from
 * ProgramListEditorBase. Adding goes from the application chooser through the program provider to
 * a duplicate check. The editors differ in deletion: the stored-programs editor removes the
 * program from the provider first, and the entry leaves the list if that worked.
 */
#include "Editors/ProgramListField.h"

#include <glib.h>

#include "Data/Packages/AppItem.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Provider.h"
#include "Layers/Controls/PndAppChooser.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

namespace {

// Passed to ListEditor as the function that gives an entry its text; a null entry shows as empty
// instead of being dereferenced.
std::string program_name(const std::shared_ptr<Program>& program) {
  return program ? program->get_name() : std::string();
}

}  // namespace

ProgramListEditorBase::ProgramListEditorBase(std::string id, std::string title,
                                             std::shared_ptr<ValueList> list)
    : ListEditor(std::move(id), std::move(title), std::nullopt, std::move(list), program_name) {}

// Returns true with value set once a program may be added. On each false return value is left
// untouched: nothing chosen, an application without an id, no program from the provider, or a
// duplicate.
bool ProgramListEditorBase::create_item(const SDL_Rect&, std::shared_ptr<Program>& value) {
  auto chooser = std::make_shared<Layers::Controls::PndAppChooser>("new_program_app_chooser",
                                                                   "Select app for program...");
  auto app = chooser->run(nullptr);
  if (!app || !app->get_id()) return false;
  auto program = Data::programs()->get_program_for_app(*app->get_id());
  if (!program) return false;
  // The same program twice would be stored twice, or saved again after its deletion.
  for (const auto& item : *get_items()) {
    // Compares object identity, not names or application ids. Two different programs that share a
    // name can therefore both be in the list, while the same object cannot be added twice.
    if (static_cast<Item&>(*item).get_value() == program) {
      get_status()->set_error("'" + program->get_name() + "' is already in the list.");
      return false;
    }
  }
  // Assigned last, after the whole list has been searched, so the caller does not receive a
  // program that was refused.
  value = program;
  return true;
}

// Edits the shared program in place, so other holders of the same object see the change too. The
// result is that of the program's own menu, and the position in the list plays no part.
bool ProgramListEditorBase::edit_list_item(Item& item, unsigned) {
  g_return_val_if_fail(item.get_value() != NULL, false);
  return Menus::ObjectMenu::edit("Edit Program", item.get_value());
}

// Adds nothing to the base: on_delete is not overridden, so no call to the provider's
// remove_program is made from this list.
ProgramListField::ProgramListEditor::ProgramListEditor(std::string id, std::string title,
                                                       std::shared_ptr<ValueList> list)
    : ProgramListEditorBase(std::move(id), std::move(title), std::move(list)) {}

ProgramListField::ProgramListField(std::string id, std::string name,
                                   std::optional<std::string> help,
                                   const std::shared_ptr<ValueList>& programs,
                                   std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help), programs, std::move(title)) {}

// The constructor does not check its arguments, so this is the checked way to make the field. The
// checks run before the strings are moved from.
std::shared_ptr<ProgramListField> ProgramListField::create(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<ValueList>& programs, std::optional<std::string> title) {
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  g_return_val_if_fail(programs != NULL, nullptr);
  return std::make_shared<ProgramListField>(std::move(id), std::move(name), std::move(help),
                                            programs, std::move(title));
}

// The type is built on the first call and kept in a local static, so later calls return the same
// one.
Quillory::Type ProgramListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramListField, ListField<std::shared_ptr<Program>>>(
          "FieldsProgramListField")
          .build();
  return type;
}

std::shared_ptr<ProgramListField::Editor> ProgramListField::get_list_editor(
    const std::optional<std::string>& title) {
  // Without a title the editor is headed with the field's name. It works on the list returned by
  // get_value, not on one made here.
  return std::make_shared<ProgramListEditor>(get_id(), title.value_or(get_name()), get_value());
}

ProgramDataListField::ProgramDataListEditor::ProgramDataListEditor(std::string id,
                                                                   std::string title,
                                                                   std::shared_ptr<ValueList> list)
    : ProgramListEditorBase(std::move(id), std::move(title), std::move(list)) {
  // Edits and deletions here are stored at once, so there is nothing to cancel. This goes with the
  // header's overrides, which drop the cancel item and label the save item "Return".
  set_save_on_return(true);
}

// The answer decides whether the entry leaves the list. Removing from the provider comes first, so
// a program that could not be deleted stays visible; the reason goes to the debug log.
bool ProgramDataListField::ProgramDataListEditor::on_delete(Item& item) {
  g_return_val_if_fail(item.get_value() != NULL, false);
  std::string error_text;
  if (Data::programs()->remove_program(item.get_value(), error_text)) return true;
  g_debug("ProgramListField:75: %s", error_text.c_str());
  return false;
}

ProgramDataListField::ProgramDataListField(std::string id, std::string name,
                                           std::optional<std::string> help,
                                           const std::shared_ptr<ValueList>& programs,
                                           std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help), programs, std::move(title)) {}

std::shared_ptr<ProgramDataListField> ProgramDataListField::create(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<ValueList>& programs, std::optional<std::string> title) {
  g_return_val_if_fail(!id.empty(), nullptr);
  g_return_val_if_fail(!name.empty(), nullptr);
  g_return_val_if_fail(programs != NULL, nullptr);
  return std::make_shared<ProgramDataListField>(std::move(id), std::move(name), std::move(help),
                                                programs, std::move(title));
}

// Registered under its own name, though both fields share the same list parent, so get_type tells
// the two apart.
Quillory::Type ProgramDataListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramDataListField, ListField<std::shared_ptr<Program>>>(
          "FieldsProgramDataListField")
          .build();
  return type;
}

std::shared_ptr<ProgramDataListField::Editor> ProgramDataListField::get_list_editor(
    const std::optional<std::string>& title) {
  return std::make_shared<ProgramDataListEditor>(get_id(), title.value_or(get_name()), get_value());
}

}  // namespace Editors
