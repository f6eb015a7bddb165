#include "Menus/ObjectEditor.h"

#include <glib.h>

#include <utility>
#include <vector>

#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/Object.h"

namespace Menus {

namespace {

struct Registration {
  Quillory::Type type;
  ObjectEditor::Factory factory;
};

std::vector<Registration>& registrations() {
  static std::vector<Registration> list;
  return list;
}

}  // namespace

ObjectEditor::ObjectEditor(std::shared_ptr<Quillory::Object> object) : object_(std::move(object)) {}

void ObjectEditor::register_editor(Quillory::Type type, Factory factory) {
  g_return_if_fail(type.is_valid() && factory);
  for (auto& registration : registrations()) {
    if (registration.type == type) {
      registration.factory = std::move(factory);
      return;
    }
  }
  registrations().push_back({type, std::move(factory)});
}

std::unique_ptr<ObjectEditor> ObjectEditor::create_for(
    const std::shared_ptr<Quillory::Object>& object) {
  if (!object) return nullptr;
  // The nearest ancestor wins, so a kind may edit differently from its base.
  for (Quillory::Type type = object->get_type(); type.is_valid(); type = type.parent()) {
    for (const auto& registration : registrations()) {
      if (registration.type == type) return registration.factory(object);
    }
  }
  return nullptr;
}

void ObjectEditor::build_menu(MenuBuilder& builder) {
  if (object_) builder.add_object_properties(*object_);
}

bool ObjectEditor::apply_menu(Menu& menu) {
  Quillory::Object* object = object_.get();
  if (!object) return false;
  // An object menu over this object keeps what it wrote, so that a cancel can put it back.
  auto* object_menu = dynamic_cast<ObjectMenu*>(&menu);
  if (object_menu && object_menu->get_object().get() != object) object_menu = nullptr;
  // A snapshot: an editor that takes a field may rebuild the menu's items.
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
