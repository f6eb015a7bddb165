/*
 * Implements a menu item that runs a nested MenuBrowser on its menu when activated and forwards
 * that menu's cancelled, saved and finished signals as its own. The constructor and later menu
 * changes both go through set_menu, which cuts the old connections before it makes new ones.
 */
#include "Menus/MenuBrowserItem.h"

#include <glib.h>

#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "libquillory/ClassBuilder.h"

namespace Menus {

MenuBrowserItem::MenuBrowserItem(std::string name, std::optional<std::string> help,
                                 std::shared_ptr<Menu> menu)
    : MenuItem(std::move(name), std::move(help)) {
  if (!menu) g_critical("MenuBrowserItem: '%s' was given no menu.", get_name().c_str());
  set_menu(std::move(menu));
}

// The connected lambdas capture this, and the menu is shared and may outlive the item, so they are
// cut here.
MenuBrowserItem::~MenuBrowserItem() { disconnect_menu(); }

Quillory::Type MenuBrowserItem::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<MenuBrowserItem, MenuItem>("MenusMenuBrowserItem")
          .implements<SubMenuItem>()
          .property("menu", &MenuBrowserItem::get_menu)
          .build();
  return type;
}

void MenuBrowserItem::disconnect_menu() {
  for (auto& connection : connections_) connection.disconnect();
  connections_.clear();
}

void MenuBrowserItem::set_menu(std::shared_ptr<Menu> menu) {
  disconnect_menu();
  menu_ = std::move(menu);
  // With a null menu the item stays unconnected, and activate refuses to run.
  if (!menu_) return;
  connections_.push_back(menu_->signal_cancelled().connect([this] { signal_cancelled().emit(); }));
  connections_.push_back(menu_->signal_saved().connect([this] { signal_saved().emit(); }));
  connections_.push_back(menu_->signal_finished().connect([this] { signal_finished().emit(); }));
}

void MenuBrowserItem::activate(MenuSelector& /*selector*/) {
  g_return_if_fail(menu_ != nullptr);
  if (auto browser = MenuBrowser::create(menu_)) browser->run();
}

}  // namespace Menus
