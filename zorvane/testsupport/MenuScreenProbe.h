#pragma once

#include <string>

namespace Menus {
class MenuScreen;
}

namespace TestSupport {

// The selected row of a menu screen's current menu.
int selected(const Menus::MenuScreen& screen);
// The help text its status line holds, "<none>" when there is none.
std::string help_of(const Menus::MenuScreen& screen);

}  // namespace TestSupport
