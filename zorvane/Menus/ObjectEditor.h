#pragma once

#include <functional>
#include <memory>

#include "libquillory/Type.h"

namespace Quillory {
class Object;
}

namespace Menus {

class Menu;
class MenuBuilder;

namespace Fields {
class MenuItemField;
}

// How an object menu edits one object: it describes the object's fields to a builder, may apply
// some changed fields itself, may veto the menu's validation and persists the object when the
// menu is saved. An editor is made for one object menu, through the editor registered for the
// object's run-time type (or the nearest ancestor's); the application core registers them at
// start-up. A type without an editor is edited through its readable and writable properties.
//
// The object menu puts back every property it wrote when the menu ends without a successful
// save. A field that apply_changed_field takes itself is outside that: the menu cannot put it
// back, so an editor that changes the object there says so, and what a cancel after a failed
// save_object leaves behind.
class ObjectEditor {
 public:
  using Factory =
      std::function<std::unique_ptr<ObjectEditor>(const std::shared_ptr<Quillory::Object>&)>;

  virtual ~ObjectEditor() = default;
  ObjectEditor(const ObjectEditor&) = delete;
  ObjectEditor& operator=(const ObjectEditor&) = delete;

  // Makes the editors of type and its descendants (unless one of them has its own); a second
  // registration for a type replaces the first.
  static void register_editor(Quillory::Type type, Factory factory);
  // The editor for the object's run-time type, or null when no registered type is among its
  // ancestors.
  static std::unique_ptr<ObjectEditor> create_for(const std::shared_ptr<Quillory::Object>& object);

  // Adds the object's fields; by default its readable and writable properties.
  virtual void build_menu(MenuBuilder& builder);
  // True when the editor applied this changed field itself, so no property is written for it.
  virtual bool apply_changed_field(Menu& /*menu*/, Fields::MenuItemField& /*field*/) {
    return false;
  }
  // False fails the menu's validation; the editor says why, normally with the menu's "error".
  virtual bool validate_menu(Menu& /*menu*/) { return true; }
  // Runs after the changed fields were applied; persists the object. On failure it emits "error"
  // on the menu and answers false, and the menu stays open.
  virtual bool save_object(Menu& /*menu*/) { return true; }
  // Drops the references to the fields that build_menu created; the menu may build again later.
  virtual void release_fields() {}

  // Writes every changed field of the menu into the object, in item order: the ones that
  // apply_changed_field does not take become property writes (named by the field's id). False,
  // after the field reported "%s could not be set.", when the object refuses a write.
  bool apply_menu(Menu& menu);

  const std::shared_ptr<Quillory::Object>& get_object() const { return object_; }

 protected:
  explicit ObjectEditor(std::shared_ptr<Quillory::Object> object);

 private:
  std::shared_ptr<Quillory::Object> object_;
};

// An editor of objects of type T, which it reaches as such.
template <class T>
class TypedObjectEditor : public ObjectEditor {
 public:
  explicit TypedObjectEditor(const std::shared_ptr<Quillory::Object>& object)
      : ObjectEditor(object), edited_(std::dynamic_pointer_cast<T>(object)) {}

 protected:
  // Never null: the registry makes the editor only for objects of T's type.
  T& edited() const { return *edited_; }
  const std::shared_ptr<T>& edited_ptr() const { return edited_; }

 private:
  std::shared_ptr<T> edited_;
};

// Registers E, made from the object, as the editor of T's type.
template <class T, class E>
void register_editor() {
  ObjectEditor::register_editor(
      T::static_type(),
      [](const std::shared_ptr<Quillory::Object>& object) -> std::unique_ptr<ObjectEditor> {
        return std::make_unique<E>(object);
      });
}

}  // namespace Menus
