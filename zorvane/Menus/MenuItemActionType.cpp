/*
 * Registers the menu action enum as a runtime type and converts its values to and from the labels
 * shown on menu rows. Both conversions read one table indexed by the enum's number, so the table's
 * order must follow the enumerators. The registered nicks are a separate set of names and take no
 * part in the label lookup.
 */
#include "Menus/MenuItemActionType.h"

#include <glib.h>

#include <array>

#include "libquillory/ClassBuilder.h"

namespace Menus {

namespace {

using NameTable = std::array<std::string, 5>;

const NameTable& display_names() {
  static const auto* names = new NameTable{"", "Cancel", "Save", "Quit", ""};
  return *names;
}

}  // namespace

Quillory::Type quillory_type(MenuItemActionType) {
  static const Quillory::Type type =
      Quillory::EnumBuilder<MenuItemActionType>("MenusMenuItemActionType")
          .value(MenuItemActionType::NONE, "MENUS_MENU_ITEM_ACTION_TYPE_NONE", "none")
          .value(MenuItemActionType::CANCEL, "MENUS_MENU_ITEM_ACTION_TYPE_CANCEL", "cancel")
          .value(MenuItemActionType::SAVE, "MENUS_MENU_ITEM_ACTION_TYPE_SAVE", "save")
          .value(MenuItemActionType::QUIT, "MENUS_MENU_ITEM_ACTION_TYPE_QUIT", "quit")
          .value(MenuItemActionType::SAVE_AND_QUIT, "MENUS_MENU_ITEM_ACTION_TYPE_SAVE_AND_QUIT",
                 "save-and-quit")
          .build();
  return type;
}

const std::string& menu_item_action_type_name(MenuItemActionType type) {
  // A negative value becomes a huge index here, so it also falls back to the first label.
  const auto index = static_cast<std::size_t>(type);
  const NameTable& names = display_names();
  return index < names.size() ? names[index] : names[0];
}

MenuItemActionType menu_item_action_type_from_name(std::string_view name) {
  const NameTable& names = display_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The table position is the enum value: "Save" is found at 2, which is SAVE.
    if (names[i] == name) return static_cast<MenuItemActionType>(i);
  }
  // A string_view need not end in a null character, which %s relies on.
  const std::string text(name);
  g_warning("MenuItemActionType:23: No MenuItemActionType found for action name '%s'.",
            text.c_str());
  return MenuItemActionType::NONE;
}

}  // namespace Menus
