/*
 * Generates the list and enumerable code for shared pointers to menu items and to menu item
 * fields.
 */
#include "Menus/ContainerKinds.h"

#include "Menus/Fields/MenuItemField.h"
#include "Menus/MenuItem.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Menus::MenuItem>);
QUILLORY_TYPED_ENUMERABLE_KIND(, std::shared_ptr<Menus::MenuItem>);
QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Menus::Fields::MenuItemField>);
QUILLORY_TYPED_ENUMERABLE_KIND(, std::shared_ptr<Menus::Fields::MenuItemField>);
