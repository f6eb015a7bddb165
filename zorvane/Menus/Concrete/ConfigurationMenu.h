#pragma once

#include <memory>

#include "Menus/Menu.h"

namespace Menus::Concrete {

// The preferences and the platform folder tree.
class ConfigurationMenu : public Menu {
 public:
  ConfigurationMenu();
  ~ConfigurationMenu() override;

  // Populated at once, sub-menus included.
  static std::shared_ptr<ConfigurationMenu> create();

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  void populate_items(ItemList& items) override;
};

}  // namespace Menus::Concrete
