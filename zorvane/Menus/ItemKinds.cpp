// The code of the lists of menu rows.

#include "Menus/ContainerKinds.h"
#include "Menus/MenuItem.h"

QUILLORY_GEE_LIST_KIND(, std::shared_ptr<Menus::MenuItem>);
QUILLORY_TYPED_ENUMERABLE_KIND(, std::shared_ptr<Menus::MenuItem>);
