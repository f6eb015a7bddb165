#include "Menus/Concrete/DataMenu.h"

#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

DataMenu::DataMenu() : Menu("Zorvane Data Management") {}

DataMenu::~DataMenu() = default;

std::shared_ptr<DataMenu> DataMenu::create() {
  auto menu = std::make_shared<DataMenu>();
  menu->ensure_items();
  return menu;
}

Quillory::Type DataMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<DataMenu, Menu>("MenusConcreteDataMenu").build();
  return type;
}

void DataMenu::populate_items(ItemList& /*items*/) {}

}  // namespace Menus::Concrete
