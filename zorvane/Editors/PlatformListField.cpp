/*
 * Lists the platforms for editing, with the editor working on the stored definitions as it goes.
 * New entries start as blank ROM platforms, edits run in the platform's own menu, and a deletion
 * goes to the platform provider before the entry may leave the list.
 */
#include "Editors/PlatformListField.h"

#include <glib.h>

#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

PlatformListField::PlatformListField(std::string id, std::string name,
                                     std::optional<std::string> help,
                                     const std::shared_ptr<ValueList>& platforms,
                                     std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help), platforms, std::move(title)) {}

Quillory::Type PlatformListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformListField, ListField<std::shared_ptr<Platform>>>(
          "FieldsPlatformListField")
          .build();
  return type;
}

std::shared_ptr<PlatformListField::Editor> PlatformListField::get_list_editor(
    const std::optional<std::string>& title) {
  auto editor =
      std::make_shared<PlatformListEditor>(get_id(), title.value_or(get_name()), get_value());
  // Deletions are already stored when the editor is left, so leaving it cannot take them back and
  // counts as a save.
  editor->set_save_on_return(true);
  return editor;
}

PlatformListField::PlatformListEditor::PlatformListEditor(std::string id, std::string title,
                                                          std::shared_ptr<ValueList> list)
    : ListEditor(std::move(id), std::move(title), std::nullopt, std::move(list),
                 [](const std::shared_ptr<Platform>& platform) {
                   return platform ? platform->get_name().value_or("") : std::string();
                 }) {}

bool PlatformListField::PlatformListEditor::create_item(const SDL_Rect&,
                                                        std::shared_ptr<Platform>& value) {
  value = Platform::create();
  // The name is set to an empty string, so the entry has a name value from the start, though a
  // blank one.
  value->set_name(std::string());
  value->set_platform_type(PlatformType::ROM);
  return true;
}

bool PlatformListField::PlatformListEditor::edit_list_item(Item& item, unsigned) {
  return Menus::ObjectMenu::edit("Edit Platform", item.get_value());
}

bool PlatformListField::PlatformListEditor::on_delete(Item& item) {
  std::string error_text;
  // The provider decides: true lets the entry go, false keeps the list in line with what is still
  // stored. The reason for a failure is written to the debug log.
  if (Data::platforms()->remove_platform(item.get_value(), &error_text)) return true;
  g_debug("PlatformListField:43: %s", error_text.c_str());
  return false;
}

bool PlatformListField::PlatformListEditor::can_delete(Item& item) {
  // The test goes by the object's runtime type, not by its name or platform type, so renaming the
  // native platform does not make it deletable.
  return !std::dynamic_pointer_cast<NativePlatform>(item.get_value());
}

}  // namespace Editors
