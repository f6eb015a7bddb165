/*
 * Offers the preferences and the platform folders for editing, and saves folder changes as soon as
 * the folder field reports them. A snapshot of the folder tree is taken when the items are built
 * and again after each successful save. A failed save returns the tree to that snapshot.
 */
#include "Menus/Concrete/ConfigurationMenu.h"

#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Provider.h"
#include "Editors/PlatformFolderListField.h"
#include "Menus/Concrete/PlatformFolderSnapshot.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

ConfigurationMenu::ConfigurationMenu() : Menu("Zorvane Configuration") {}

// Defined here, where PlatformFolderSnapshot is a complete type, because the unique_ptr member
// needs that to delete it.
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

  auto data = Data::platforms()->get_platform_folder_data();
  auto folders = ::Editors::PlatformFolderListField::create_root(
      "folders", "Platforms", std::string("Edit platform folders"), data->get_folders());
  if (!folders) return;
  folders_before_edit_ = std::make_unique<PlatformFolderSnapshot>(data);
  // Read before the field is added, so it is the field's own index: 1 after the preferences item,
  // 0 without it.
  const unsigned position = static_cast<unsigned>(items.size());
  // A raw pointer, because a shared one held by the field's own signal would keep the field alive.
  auto* field = folders.get();
  folders->signal_changed().connect([this, field, position] { save_folders(*field, position); });
  items.add(folders);
}

void ConfigurationMenu::save_folders(::Editors::PlatformFolderListField& field, unsigned position) {
  auto provider = Data::platforms();
  auto data = provider->get_platform_folder_data();
  data->set_folders(field.get_value());
  std::string error_text;
  if (!provider->save_platform_folder_data(&error_text)) {
    // The browser shows the tree in memory: it must not show folders that were never stored.
    folders_before_edit_->restore();
    signal_error().emit(error_text);
    return;
  }
  // The saved tree becomes the new baseline; otherwise a later failed save would also undo this
  // edit.
  folders_before_edit_ = std::make_unique<PlatformFolderSnapshot>(data);
  refresh(position);
}

}  // namespace Menus::Concrete
