#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Menu.h"

class Platform;
namespace Data::GameList {
class GameItem;
}

namespace Menus::Concrete {

class GameSettingsMenu;

// The context menu of a game: its settings, its favourite mark, its folder's menu, its program
// and its platform's menu. Every refresh rebuilds all items from the current data.
class GameMenu : public Menu {
 public:
  explicit GameMenu(std::shared_ptr<Data::GameList::GameItem> game);
  ~GameMenu() override;

  // Named "Game: " and the game's full name; populated at once. Null, with a critical warning,
  // for a null game.
  static std::shared_ptr<GameMenu> create(const std::shared_ptr<Data::GameList::GameItem>& game);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::shared_ptr<GameSettingsMenu>& get_settings_menu() const { return settings_menu_; }

  void populate_items(ItemList& items) override;
  void do_refresh(unsigned index) override;

 private:
  std::shared_ptr<Data::GameList::GameItem> game_;
  std::shared_ptr<Platform> platform_;
  std::shared_ptr<GameSettingsMenu> settings_menu_;
  std::optional<std::string> program_name_;
  // The items a refresh replaced: a refresh runs inside one of their own handlers, so they stay
  // until the next one.
  std::shared_ptr<ItemView> replaced_items_;
  std::shared_ptr<GameSettingsMenu> replaced_settings_menu_;
};

}  // namespace Menus::Concrete
