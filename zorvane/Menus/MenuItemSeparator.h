#pragma once

#include "Menus/MenuItem.h"

namespace Menus {

// A blank row that can never be selected.
class MenuItemSeparator : public MenuItem {
 public:
  MenuItemSeparator() : MenuItem(std::string()) {}

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  void activate(MenuSelector&) override {}
  bool is_initially_enabled() const override { return false; }
  bool can_change_enabled_state() const override { return false; }
};

}  // namespace Menus
