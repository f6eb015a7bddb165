#pragma once

#include <sigc++/signal.h>

#include "libquillory/Type.h"

namespace Data {

// The data side of editing an object in a menu: what a menu showing the object hears from it,
// without the object knowing menus. How the object is edited is its editor's business (see
// Menus::ObjectEditor). Implementers derive from Quillory::Object too (the type system takes
// only interfaces as prerequisites, so C++ carries that rule) and register with
// `.implements<Data::MenuObject>()`.
class MenuObject {
 public:
  // "MenusMenuObject": the name the type system has always known it by.
  static Quillory::Type static_type();

  virtual ~MenuObject() = default;
  MenuObject(const MenuObject&) = delete;
  MenuObject& operator=(const MenuObject&) = delete;

  // Emitted when the rows of the object's menu must be redrawn, with the position from which
  // the first enabled row is selected again; an object menu showing the object refreshes.
  sigc::signal<void(unsigned)>& signal_refreshed() { return signal_refreshed_; }

 protected:
  MenuObject() = default;

 private:
  sigc::signal<void(unsigned)> signal_refreshed_;
};

}  // namespace Data
