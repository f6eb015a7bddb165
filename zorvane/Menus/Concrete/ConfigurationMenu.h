#pragma once

#include <memory>

#include "Menus/Menu.h"

namespace Editors {
class PlatformFolderListField;
}

namespace Menus::Concrete {

class PlatformFolderSnapshot;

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

 private:
  // Stores the field's folders as the tree's top level; a failed save puts the tree back.
  void save_folders(::Editors::PlatformFolderListField& field, unsigned position);

  // The tree as stored, to put back when an edit cannot be saved.
  std::unique_ptr<PlatformFolderSnapshot> folders_before_edit_;
};

}  // namespace Menus::Concrete
