#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Menu.h"

namespace Data::Platforms {
class PlatformFolder;
}

namespace Menus::Concrete {

// The context menu of a platform folder: edit the folder and, up to the root of the tree, the
// menu of its parent. Emits "saved" when "Edit" saved the folder tree.
class PlatformFolderMenu : public Menu {
 public:
  PlatformFolderMenu(std::shared_ptr<Data::Platforms::PlatformFolder> folder,
                     std::optional<std::string> help, const std::optional<std::string>& prefix);
  ~PlatformFolderMenu() override;

  // Named "<prefix>: <folder name>" ("Folder" without a prefix); populated at once. Null, with a
  // critical warning, for a null folder.
  static std::shared_ptr<PlatformFolderMenu> create(
      const std::shared_ptr<Data::Platforms::PlatformFolder>& folder,
      std::optional<std::string> help = std::nullopt,
      const std::optional<std::string>& prefix = std::nullopt);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  void populate_items(ItemList& items) override;

 private:
  void edit();

  std::shared_ptr<Data::Platforms::PlatformFolder> folder_;
};

}  // namespace Menus::Concrete
