#pragma once

#include <memory>

#include "Menus/Menu.h"

namespace Menus::Concrete {

// The main menu: configuration, data management, a rescan of the installed packages and Quit.
class MainMenu : public Menu {
 public:
  MainMenu();
  ~MainMenu() override;

  // Populated at once, sub-menus included.
  static std::shared_ptr<MainMenu> create();

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  void populate_items(ItemList& items) override;

 private:
  void scan_pnds();
  void quit();
};

}  // namespace Menus::Concrete
