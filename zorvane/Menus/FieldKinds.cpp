// The code of the lists of menu fields.

#include "Menus/ContainerKinds.h"
#include "Menus/Fields/MenuItemField.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Menus::Fields::MenuItemField>);
QUILLORY_TYPED_ENUMERABLE_KIND(, std::shared_ptr<Menus::Fields::MenuItemField>);
