/*
 * Holds a shared object and opens an object menu on it when activated. Both setters pass through
 * store, which alone swaps the pointer after construction and emits "changed"; set_value also
 * notifies "value", while set_field_value does not.
 */
#include "Menus/Fields/ObjectField.h"

#include <glib.h>

#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Fields {

ObjectField::ObjectField(std::string id, std::string name, std::optional<std::string> help,
                         std::shared_ptr<Quillory::Object> object)
    : MenuItemField(std::move(id), std::move(name), std::move(help)), value_(std::move(object)) {
  if (!value_) g_critical("ObjectField: assertion 'obj != NULL' failed");
}

Quillory::Type ObjectField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ObjectField, MenuItemField>("MenusFieldsObjectField")
          .property("value", &ObjectField::get_value, &ObjectField::set_value)
          .build();
  return type;
}

void ObjectField::store(const std::shared_ptr<Quillory::Object>& object) {
  if (!object) {
    g_critical("ObjectField '%s' was given no object.", get_id().c_str());
    return;
  }
  // Compares pointers, not contents, so a different object with equal contents still counts as a
  // change.
  if (object == value_) return;
  value_ = object;
  signal_changed().emit();
}

void ObjectField::set_value(const std::shared_ptr<Quillory::Object>& object) {
  store(object);
  notify("value");
}

Quillory::Value ObjectField::get_field_value() const {
  return Quillory::Value::from_object(Quillory::Object::static_type(), value_);
}

void ObjectField::set_field_value(const Quillory::Value& value) { store(value.get_object()); }

void ObjectField::activate(MenuSelector&) {
  // The constructor only logs a null object, so the field can reach this point empty.
  if (!value_) return;
  ObjectMenu::edit(get_name(), value_);
}

}  // namespace Menus::Fields
