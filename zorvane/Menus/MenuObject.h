#pragma once

#include <sigc++/signal.h>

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

// What a data object implements to be edited in an object menu: it describes its fields to a
// builder, may apply some changed fields itself, may veto the menu's validation and persists
// itself when the menu is saved. Implementers derive from Quillory::Object too (the type system
// takes only interfaces as prerequisites, so C++ carries that rule) and register with
// `.implements<Menus::MenuObject>()`.
//
// The object menu puts back every property it wrote when the menu ends without a successful
// save. A field that apply_changed_field takes itself is outside that: the menu cannot put it
// back, so an implementer that changes its state there says so, and what a cancel after a failed
// save_object leaves behind.
class MenuObject {
 public:
  // "MenusMenuObject".
  static Quillory::Type static_type();

  virtual ~MenuObject() = default;
  MenuObject(const MenuObject&) = delete;
  MenuObject& operator=(const MenuObject&) = delete;

  // Adds the object's readable and writable properties.
  virtual void build_menu(MenuBuilder& builder);
  // True when the object applied this changed field itself, so no property is written for it.
  virtual bool apply_changed_field(Menu& /*menu*/, Fields::MenuItemField& /*field*/) {
    return false;
  }
  // False fails the menu's validation; the object says why, normally with the menu's "error".
  virtual bool validate_menu(Menu& /*menu*/) { return true; }
  // Runs after the changed fields were applied; persists the object. On failure it emits "error"
  // on the menu and answers false, and the menu stays open.
  virtual bool save_object(Menu& /*menu*/) { return true; }
  // Drops the references to the fields that build_menu created.
  virtual void release_fields() {}

  // Writes every changed field of the menu into the object, in item order: the ones that
  // apply_changed_field does not take become property writes (named by the field's id). False,
  // after the field reported "%s could not be set.", when the object refuses a write.
  bool apply_menu(Menu& menu);

  // The entry points the object menu uses; they dispatch as the plain names do.
  void i_build_menu(MenuBuilder& builder) { build_menu(builder); }
  bool i_validate_menu(Menu& menu) { return validate_menu(menu); }
  bool i_save_object(Menu& menu) { return save_object(menu); }
  void i_release_fields() { release_fields(); }
  bool i_apply_menu(Menu& menu) { return apply_menu(menu); }

  // The object as the Quillory::Object it also is; null (with a critical message) when the
  // implementer is not one.
  Quillory::Object* as_object();

  // Emitted by the object when the rows of its menu must be redrawn, with the position from
  // which the first enabled row is selected again; an object menu showing it refreshes.
  sigc::signal<void(unsigned)>& signal_refreshed() { return signal_refreshed_; }

 protected:
  MenuObject() = default;

 private:
  sigc::signal<void(unsigned)> signal_refreshed_;
};

}  // namespace Menus
