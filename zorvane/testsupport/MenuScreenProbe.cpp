#include "testsupport/MenuScreenProbe.h"

#include "Layers/MenuBrowser/MenuMessageLayer.h"
#include "Layers/MenuBrowser/MenuScreen.h"
#include "Menus/MenuSelector.h"

namespace TestSupport {

int selected(const Layers::MenuBrowser::MenuScreen& screen) {
  return screen.get_selector()->get_selected_index();
}

std::string help_of(const Layers::MenuBrowser::MenuScreen& screen) {
  return screen.get_status()->get_help().value_or("<none>");
}

}  // namespace TestSupport
