#pragma once

#include <string>

namespace Layers::MenuBrowser {
class MenuScreen;
}

namespace TestSupport {

// The selected row of a menu screen's current menu.
int selected(const Layers::MenuBrowser::MenuScreen& screen);
// The help text its status line holds, "<none>" when there is none.
std::string help_of(const Layers::MenuBrowser::MenuScreen& screen);

}  // namespace TestSupport
