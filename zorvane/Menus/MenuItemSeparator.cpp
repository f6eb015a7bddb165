/*
 * Registers the separator's runtime type once, on first use, with MenuItem as its parent.
 */
#include "Menus/MenuItemSeparator.h"

#include "libquillory/ClassBuilder.h"

namespace Menus {

Quillory::Type MenuItemSeparator::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<MenuItemSeparator, MenuItem>("MenusMenuItemSeparator").build();
  return type;
}

}  // namespace Menus
