/*
 * Registers SubMenuItem as an interface type on the first call and returns it thereafter.
 */
#include "Menus/SubMenuItem.h"

#include "libquillory/ClassBuilder.h"

namespace Menus {

Quillory::Type SubMenuItem::static_type() {
  static const Quillory::Type type =
      Quillory::InterfaceBuilder<SubMenuItem>("MenusSubMenuItem").build();
  return type;
}

}  // namespace Menus
