/*
 * Offers editing of a folder and links to the menu of its parent, which does the same up to the
 * root. An edit changes the folder in memory, then stores the whole folder tree, and is undone
 * from a snapshot if storing fails. A successful save is announced through signal_saved, which
 * makes the child menu that contains this one rebuild its rows.
 */
#include "Menus/Concrete/PlatformFolderMenu.h"

#include <glib.h>

#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Menus/Concrete/PlatformFolderSnapshot.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuItemSeparator.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

namespace {

using Data::Platforms::PlatformFolder;

std::string folder_name(const PlatformFolder& folder) { return folder.get_name().value_or(""); }

}  // namespace

// The folder is dereferenced at once, so it must not be null; create checks that. With the prefix
// "Parent" and a folder "Games" the menu's name is "Parent: Games" and its title "Platform Folder:
// Games".
PlatformFolderMenu::PlatformFolderMenu(std::shared_ptr<PlatformFolder> folder,
                                       std::optional<std::string> help,
                                       const std::optional<std::string>& prefix)
    : Menu(Fields::format_message("%s: %s", prefix.value_or("Folder").c_str(),
                                  folder_name(*folder).c_str()),
           std::move(help)),
      folder_(std::move(folder)) {
  set_title("Platform Folder: " + folder_name(*folder_));
}

PlatformFolderMenu::~PlatformFolderMenu() = default;

std::shared_ptr<PlatformFolderMenu> PlatformFolderMenu::create(
    const std::shared_ptr<PlatformFolder>& folder, std::optional<std::string> help,
    const std::optional<std::string>& prefix) {
  g_return_val_if_fail(folder != NULL, nullptr);
  auto menu = std::make_shared<PlatformFolderMenu>(folder, std::move(help), prefix);
  menu->ensure_items();
  return menu;
}

Quillory::Type PlatformFolderMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformFolderMenu, Menu>("MenusConcretePlatformFolderMenu").build();
  return type;
}

void PlatformFolderMenu::populate_items(ItemList& items) {
  items.add(std::make_shared<MenuItem>("Edit", std::string("Edit the platform folder"),
                                       std::nullopt, [this] { edit(); }));
  auto parent = folder_->get_parent();
  // The root has no parent, which ends the chain; its menu holds just "Edit".
  if (!parent) return;
  items.add(std::make_shared<MenuItemSeparator>());
  // create populates the parent's menu at once, and that creates the next one up. A folder two
  // levels below the root therefore builds three menus.
  auto parent_menu = PlatformFolderMenu::create(
      parent, std::string("Show a menu for the parent of this platform folder"),
      std::string("Parent"));
  if (!parent_menu) return;
  // The parent's row comes after "Edit" and the separator, so this is 2.
  const unsigned position = static_cast<unsigned>(items.size());
  parent_menu->signal_saved().connect([this, position] { refresh(position); });
  items.add(parent_menu);
}

void PlatformFolderMenu::edit() {
  // Has to be taken before the edit, which works on the folder itself. If the edit is given up,
  // the snapshot is dropped unused.
  PlatformFolderSnapshot before(folder_);
  if (!ObjectMenu::edit("Edit Platform Folder", folder_)) return;
  std::string error_text;
  if (!Data::platforms()->save_platform_folder_data(&error_text)) {
    // The browser shows the tree in memory: it must not show what was never stored.
    before.restore();
    signal_error().emit(error_text);
    return;
  }
  set_title("Platform Folder: " + folder_name(*folder_));
  refresh(0);
  // Comes last because a listener may rebuild the list that holds this menu and put a new one in
  // its place.
  signal_saved().emit();
}

}  // namespace Menus::Concrete
