/*
 * Puts the platform, program and game settings lists under one menu, each behind a list field.
 * Platforms and programs are read from their providers when populate_items runs and handed to
 * their fields, while the settings field is given no list.
 */
#include "Menus/Concrete/DataMenu.h"

#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Programs/ProgramProvider.h"
#include "Data/Provider.h"
#include "Editors/GameSettingsListField.h"
#include "Editors/PlatformListField.h"
#include "Editors/ProgramListField.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"

namespace Menus::Concrete {

DataMenu::DataMenu() : Menu("Zorvane Data Management") {}

DataMenu::~DataMenu() = default;

// The constructor adds no items; ensure_items fills the menu once a shared_ptr owns it.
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

void DataMenu::populate_items(ItemList& items) {
  items.add(std::make_shared<::Editors::PlatformListField>(
      "platforms", "Platforms", std::string("Add/Edit/Delete platform definitions"),
      Data::platforms()->get_all_platforms().to_list(), std::string("Platforms Data")));
  // The field takes a shared list, so one is built on the heap from what the provider returns.
  auto programs = std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<Program>>>(
      Data::programs()->get_all_programs());
  // The entry is left out when create returns null.
  if (auto field = ::Editors::ProgramDataListField::create(
          "programs", "Programs", std::string("Add/Edit/Delete program definitions"), programs,
          std::string("Programs Data")))
    items.add(field);
  if (auto field = ::Editors::GameSettingsListField::create(
          "settings", "Game Settings", std::string("Edit/Delete all game settings"),
          std::string("Game Settings Data")))
    items.add(field);
}

}  // namespace Menus::Concrete
