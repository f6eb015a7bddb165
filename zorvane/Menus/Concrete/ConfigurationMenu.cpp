#include "Menus/Concrete/ConfigurationMenu.h"

#include "Data/Preferences.h"
#include "Data/Provider.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

ConfigurationMenu::ConfigurationMenu() : Menu("Zorvane Configuration") {}

ConfigurationMenu::~ConfigurationMenu() = default;

std::shared_ptr<ConfigurationMenu> ConfigurationMenu::create() {
  auto menu = std::make_shared<ConfigurationMenu>();
  menu->ensure_items();
  return menu;
}

Quillory::Type ConfigurationMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ConfigurationMenu, Menu>("MenusConcreteConfigurationMenu").build();
  return type;
}

void ConfigurationMenu::populate_items(ItemList& items) {
  if (auto preferences =
          ObjectMenu::get_browser_item("Preferences", std::string("Zorvane Preferences"),
                                       std::string("Edit preferences"), Data::preferences()))
    items.add(preferences);
}

}  // namespace Menus::Concrete
