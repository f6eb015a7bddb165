/*
 * Reaches through a menu screen to its selector and status line; empty help text stays distinct
 * from absent help.
 */
#include "testsupport/MenuScreenProbe.h"

#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuScreen.h"
#include "Menus/MenuSelector.h"

namespace TestSupport {

int selected(const Menus::MenuScreen& screen) {
  return screen.get_selector()->get_selected_index();
}

std::string help_of(const Menus::MenuScreen& screen) {
  return screen.get_status()->get_help().value_or("<none>");
}

}  // namespace TestSupport
