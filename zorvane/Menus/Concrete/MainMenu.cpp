/*
 * Fills the top menu, creating both sub-menus along with it, and carries out the rescan and quit
 * actions. Both actions report their progress through signal_message while they run. Quitting
 * first tries to unmount the packages and then emits the application-wide quit signal.
 */
#include "Menus/Concrete/MainMenu.h"

#include <glib.h>

#include <string>

#include "Data/GameList/GameFolder.h"
#include "Data/Packages/MountSet.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "InterfaceHelper.h"
#include "Menus/Concrete/ConfigurationMenu.h"
#include "Menus/Concrete/DataMenu.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuItemSeparator.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

MainMenu::MainMenu() : Menu("Zorvane") {}

MainMenu::~MainMenu() = default;

std::shared_ptr<MainMenu> MainMenu::create() {
  auto menu = std::make_shared<MainMenu>();
  menu->ensure_items();
  return menu;
}

Quillory::Type MainMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<MainMenu, Menu>("MenusConcreteMainMenu").build();
  return type;
}

void MainMenu::populate_items(ItemList& items) {
  items.add(std::make_shared<MenuBrowserItem>("Config", std::string("Show configuration menu"),
                                              ConfigurationMenu::create()));
  auto data_menu = DataMenu::create();
  auto data = std::make_shared<MenuBrowserItem>("Data", std::string("Show data management menu"),
                                                data_menu);
  // An empty menu cannot be shown.
  data->set_enabled(!data_menu->get_items()->is_empty());
  items.add(data);
  items.add(std::make_shared<MenuItem>(
      "Scan PNDs", std::string("Scan system for new pnd apps, and rescan native platform"),
      std::string("Scanning PNDs..."), [this] { scan_pnds(); }));
  items.add(std::make_shared<MenuItemSeparator>());
  items.add(std::make_shared<MenuItem>("Quit", std::string("Exit Zorvane"), std::string(),
                                       [this] { quit(); }));
}

void MainMenu::scan_pnds() {
  // The package data is read again first, so that the native platform's scan works from the
  // current packages. The callback announces each folder the scan passes to it.
  Data::rescan_pnd_data();
  Data::platforms()->get_native_platform()->rescan([this](Data::GameList::GameFolder& folder) {
    signal_message().emit(
        Fields::format_message("Scanning folder '%s'...", folder.unique_name().c_str()));
  });
  // 2 is the index of "Scan PNDs" in populate_items: Config is 0 and Data is 1. It has to follow
  // if the order of the items changes.
  refresh(2);
}

void MainMenu::quit() {
  auto mountset = Data::pnd_mountset();
  // Without a mount set, or with nothing mounted, this goes straight to the quit signal.
  if (mountset && mountset->get_has_mounted()) {
    signal_message().emit("Unmounting PNDs...");
    mountset->unmount_all([this](const std::string& mount_id) {
      signal_message().emit(Fields::format_message("Unmounting '%s'...", mount_id.c_str()));
    });
    // The front end ends either way; what stays mounted is at least in the log.
    for (const auto& pnd_id : mountset->get_mounted_pnd_ids()) {
      g_warning("Unable to unmount '%s' (%s).",
                mountset->get_mount_id(pnd_id).value_or(pnd_id).c_str(), pnd_id.c_str());
    }
  }
  InterfaceHelper::get().signal_quit_all().emit();
}

}  // namespace Menus::Concrete
