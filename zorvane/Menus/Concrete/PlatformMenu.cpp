/*
 * Offers editing and rescanning of one platform and, if its folder is known, a link to that
 * folder's menu. Edits go through ObjectMenu and are announced by signal_saved. A rescan reports
 * its progress through signal_message and then refreshes the rows. When the linked folder menu
 * reports a save, this menu rebuilds too, so the link carries the folder's current name.
 */
#include "Menus/Concrete/PlatformMenu.h"

#include <glib.h>

#include "Data/GameList/GameFolder.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Provider.h"
#include "Menus/Concrete/PlatformFolderMenu.h"
#include "Menus/Fields/FieldSupport.h"
#include "Menus/MenuItemSeparator.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

namespace {

std::string platform_name(const Platform& platform) { return platform.get_name().value_or(""); }

}  // namespace

// The platform is read for the name before it is moved into its member, and it must not be null;
// create checks that. Help text that is not given becomes DEFAULT_HELP, while a null folder is
// allowed.
PlatformMenu::PlatformMenu(std::shared_ptr<Platform> platform, std::optional<std::string> help,
                           std::shared_ptr<Data::Platforms::PlatformFolder> folder)
    : Menu("Platform: " + platform_name(*platform),
           help ? std::move(help) : std::optional<std::string>(DEFAULT_HELP)),
      platform_(std::move(platform)),
      folder_(std::move(folder)) {}

PlatformMenu::~PlatformMenu() = default;

std::shared_ptr<PlatformMenu> PlatformMenu::create(
    const std::shared_ptr<Platform>& platform, std::optional<std::string> help,
    const std::shared_ptr<Data::Platforms::PlatformFolder>& folder) {
  g_return_val_if_fail(platform != NULL, nullptr);
  auto menu = std::make_shared<PlatformMenu>(platform, std::move(help), folder);
  menu->ensure_items();
  return menu;
}

Quillory::Type PlatformMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformMenu, Menu>("MenusConcretePlatformMenu").build();
  return type;
}

void PlatformMenu::populate_items(ItemList& items) {
  items.add(std::make_shared<MenuItem>("Edit", std::string("Edit the platform definition"),
                                       std::nullopt, [this] { edit(); }));
  items.add(std::make_shared<MenuItem>("Rescan",
                                       std::string("Rescan the platform for game changes"),
                                       std::string(), [this] { rescan(); }));
  // Without a folder the menu ends after its two actions, with no separator below them.
  if (!folder_) return;
  items.add(std::make_shared<MenuItemSeparator>());
  auto folder_menu = PlatformFolderMenu::create(
      folder_, std::string("Show a menu for the folder containing this platform"));
  if (!folder_menu) return;
  // "Edit" is 0, "Rescan" is 1 and the separator is 2, so the folder's row is at 3.
  const unsigned position = static_cast<unsigned>(items.size());
  folder_menu->signal_saved().connect([this, position] { refresh(position); });
  items.add(folder_menu);
}

void PlatformMenu::edit() {
  // "saved" is emitted only when the edit reports success, so listeners do no work for an edit
  // that was given up.
  if (ObjectMenu::edit("Platform: " + platform_name(*platform_), platform_)) signal_saved().emit();
}

void PlatformMenu::rescan() {
  // Only the native platform's games come from the package data, so other platforms skip that
  // scan. It runs before the platform's own rescan, which builds on it.
  if (platform_->get_platform_type() == PlatformType::NATIVE) {
    signal_message().emit("Scanning PNDs...");
    Data::rescan_pnd_data();
  }
  platform_->rescan([this](Data::GameList::GameFolder& folder) {
    signal_message().emit(
        Fields::format_message("Scanning folder '%s'...", folder.unique_name().c_str()));
  });
  // 1 is the index of "Rescan", the row that started this.
  refresh(1);
}

}  // namespace Menus::Concrete
