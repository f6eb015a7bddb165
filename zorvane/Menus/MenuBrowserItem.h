#pragma once

#include <sigc++/connection.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/MenuItem.h"
#include "Menus/SubMenuItem.h"

namespace Menus {

class Menu;

// An item whose menu opens in a nested menu browser rather than in place.
class MenuBrowserItem : public MenuItem, public SubMenuItem {
 public:
  MenuBrowserItem(std::string name, std::optional<std::string> help, std::shared_ptr<Menu> menu);
  ~MenuBrowserItem() override;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Menu> get_menu() const override { return menu_; }
  // Re-emits the new menu's "cancelled", "saved" and "finished"; the old menu's no longer.
  void set_menu(std::shared_ptr<Menu> menu);

  void activate(MenuSelector& selector) override;
  bool is_menu_item() const override { return true; }

 private:
  void disconnect_menu();

  std::shared_ptr<Menu> menu_;
  std::vector<sigc::connection> connections_;
};

}  // namespace Menus
