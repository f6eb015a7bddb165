#pragma once

#include <string>
#include <string_view>

#include "libquillory/Type.h"

namespace Menus {

// What a menu screen does when an item is activated.
enum class MenuItemActionType { NONE = 0, CANCEL = 1, SAVE = 2, QUIT = 3, SAVE_AND_QUIT = 4 };

// "MenusMenuItemActionType", nicks "none", "cancel", "save", "quit", "save-and-quit".
Quillory::Type quillory_type(MenuItemActionType);

// The label an item of that type gets when it is made without a name ("" for none and
// save-and-quit).
const std::string& menu_item_action_type_name(MenuItemActionType type);
// The first type whose display name is name; none (with a warning) when no name matches.
MenuItemActionType menu_item_action_type_from_name(std::string_view name);

}  // namespace Menus
