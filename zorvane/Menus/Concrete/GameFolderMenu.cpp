/*
 * Gives a game folder a menu that rescans it and leads on to the menu of its platform. The
 * platform is looked up once, at construction, and then decides both whether that sub-menu is
 * added and what a rescan covers. Saving in the sub-menu refreshes the entry that leads to it.
 */
#include "Menus/Concrete/GameFolderMenu.h"

#include <glib.h>

#include "Data/GameList/GameFolder.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "Menus/Concrete/PlatformMenu.h"
#include "Menus/MenuItemSeparator.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

namespace {

std::string menu_name(const Data::GameList::GameFolder& folder) {
  return "Folder: " + (folder.get_parent() ? folder.get_name() : std::string("Root"));
}

}  // namespace

// folder_ is declared before platform_, so it is already set when platform_ is read from it; the
// parameter has been moved from by then.
GameFolderMenu::GameFolderMenu(std::shared_ptr<Data::GameList::GameFolder> folder,
                               std::optional<std::string> help)
    : Menu(menu_name(*folder), std::move(help)),
      folder_(std::move(folder)),
      platform_(folder_->platform()) {
  // A folder named Arcade gives the name "Folder: Arcade" and the title "Game Folder: Arcade".
  set_title("Game " + get_name());
}

GameFolderMenu::~GameFolderMenu() = default;

std::shared_ptr<GameFolderMenu> GameFolderMenu::create(
    const std::shared_ptr<Data::GameList::GameFolder>& folder, std::optional<std::string> help) {
  g_return_val_if_fail(folder != NULL, nullptr);
  auto menu = std::make_shared<GameFolderMenu>(folder, std::move(help));
  menu->ensure_items();
  return menu;
}

Quillory::Type GameFolderMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameFolderMenu, Menu>("MenusConcreteGameFolderMenu").build();
  return type;
}

void GameFolderMenu::populate_items(ItemList& items) {
  items.add(std::make_shared<MenuItem>("Rescan", std::string("Rescan the folder for game changes"),
                                       std::string("Scanning folder..."), [this] { rescan(); }));
  items.add(std::make_shared<MenuItemSeparator>());
  if (!platform_) return;
  if (auto platform_menu = PlatformMenu::create(platform_)) {
    // Taken before the add, so it is the sub-menu's own index, after Rescan and the separator.
    const unsigned position = static_cast<unsigned>(items.size());
    platform_menu->signal_saved().connect([this, position] { refresh(position); });
    items.add(platform_menu);
  }
}

void GameFolderMenu::rescan() {
  // For the native platform the PND data is rescanned before the folder's children.
  if (platform_ && platform_->get_platform_type() == PlatformType::NATIVE) {
    signal_message().emit("Scanning PNDs...");
    Data::rescan_pnd_data();
  }
  folder_->rescan_children(true);
}

}  // namespace Menus::Concrete
