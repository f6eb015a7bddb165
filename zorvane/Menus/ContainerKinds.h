#pragma once

#include <memory>

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Instances.h"
#include "libquillory/TypedEnumerable.h"

namespace Menus {
class MenuItem;
}
namespace Menus::Fields {
class MenuItemField;
}

// The lists of a menu's rows and fields, made in every menu's unit; their code is generated
// once, in ItemKinds.cpp and FieldKinds.cpp.
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Menus::MenuItem>);
QUILLORY_TYPED_ENUMERABLE_KIND(extern, std::shared_ptr<Menus::MenuItem>);
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<Menus::Fields::MenuItemField>);
QUILLORY_TYPED_ENUMERABLE_KIND(extern, std::shared_ptr<Menus::Fields::MenuItemField>);
