/*
 * Registers the menu object interface with the type system once, on first use.
 */
#include "Data/MenuObject.h"

#include "libquillory/ClassBuilder.h"

namespace Data {

Quillory::Type MenuObject::static_type() {
  static const Quillory::Type type =
      Quillory::InterfaceBuilder<MenuObject>("MenusMenuObject").build();
  return type;
}

}  // namespace Data
