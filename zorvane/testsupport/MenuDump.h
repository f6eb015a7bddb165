#pragma once

#include <string>

namespace Menus {
class Menu;
}

namespace TestSupport {

// A menu as its rows are rendered, one line per row under the menu's title: the name followed by
// " : " and the value text for a field, " >" for an item that opens a menu (whose own dump
// follows, indented by two more blanks), "---" for a separator; a row that cannot be selected
// ends in " (disabled)". Sub-menus are entered up to a depth of eight.
std::string dump_menu(Menus::Menu& menu, bool descend = true);

}  // namespace TestSupport
