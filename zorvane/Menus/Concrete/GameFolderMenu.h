#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Menu.h"

class Platform;
namespace Data::GameList {
class GameFolder;
}

namespace Menus::Concrete {

// The context menu of a game folder: rescan it, and the menu of its platform.
class GameFolderMenu : public Menu {
 public:
  GameFolderMenu(std::shared_ptr<Data::GameList::GameFolder> folder,
                 std::optional<std::string> help);
  ~GameFolderMenu() override;

  // Named "Folder: " and the folder's name, or "Root" for a folder without a parent; populated
  // at once. Null, with a critical warning, for a null folder.
  static std::shared_ptr<GameFolderMenu> create(
      const std::shared_ptr<Data::GameList::GameFolder>& folder,
      std::optional<std::string> help = std::nullopt);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  void populate_items(ItemList& items) override;

 private:
  void rescan();

  std::shared_ptr<Data::GameList::GameFolder> folder_;
  std::shared_ptr<Platform> platform_;
};

}  // namespace Menus::Concrete
