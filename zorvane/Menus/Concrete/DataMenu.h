#pragma once

#include <memory>

#include "Menus/Menu.h"

namespace Menus::Concrete {

// The editors of the platform, program and game settings lists.
class DataMenu : public Menu {
 public:
  DataMenu();
  ~DataMenu() override;

  // Populated at once, sub-menus included.
  static std::shared_ptr<DataMenu> create();

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  void populate_items(ItemList& items) override;
};

}  // namespace Menus::Concrete
