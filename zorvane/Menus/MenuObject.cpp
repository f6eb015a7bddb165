#include "Menus/MenuObject.h"

#include <glib.h>

#include <memory>
#include <vector>

#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Menus {

Quillory::Type MenuObject::static_type() {
  static const Quillory::Type type =
      Quillory::InterfaceBuilder<MenuObject>("MenusMenuObject").build();
  return type;
}

Quillory::Object* MenuObject::as_object() {
  auto* object = dynamic_cast<Quillory::Object*>(this);
  if (!object) g_critical("MenuObject: the implementer is not a Quillory::Object");
  return object;
}

void MenuObject::build_menu(MenuBuilder& builder) {
  if (Quillory::Object* object = as_object()) builder.add_object_properties(*object);
}

bool MenuObject::apply_menu(Menu& menu) {
  Quillory::Object* object = as_object();
  if (!object) return false;
  // An object menu over this object keeps what it wrote, so that a cancel can put it back.
  auto* object_menu = dynamic_cast<ObjectMenu*>(&menu);
  if (object_menu && object_menu->get_object().get() != object) object_menu = nullptr;
  // A snapshot: an object that takes a field may rebuild the menu's items.
  const std::vector<std::shared_ptr<Fields::MenuItemField>> fields = menu.fields().to_vector();
  for (const auto& field : fields) {
    if (!field->has_changes()) continue;
    if (apply_changed_field(menu, *field)) continue;
    const bool written = object_menu ? object_menu->write_field(*field)
                                     : ObjectMenu::write_field_into(*object, *field, nullptr);
    if (!written) return false;
  }
  return true;
}

}  // namespace Menus
