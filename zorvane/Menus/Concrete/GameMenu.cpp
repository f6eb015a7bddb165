/*
 * Assembles the menu for one game from what applies to it, so entries and their positions vary
 * with its platform and settings. The settings menu is made first because the program entry
 * further down takes its program from it. Handlers on the entries ask for a refresh when something
 * shown has changed, and do_refresh rebuilds the whole list.
 */
#include "Menus/Concrete/GameMenu.h"

#include <glib.h>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Menus/Concrete/GameFolderMenu.h"
#include "Menus/Concrete/GameSettingsMenu.h"
#include "Menus/Concrete/PlatformMenu.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuItemSeparator.h"
#include "Menus/ObjectBrowserItem.h"
#include "libquillory/ClassBuilder.h"

namespace Menus::Concrete {

GameMenu::GameMenu(std::shared_ptr<Data::GameList::GameItem> game)
    : Menu("Game: " + game->get_full_name()),
      game_(std::move(game)),
      platform_(game_->platform()) {}

GameMenu::~GameMenu() = default;

std::shared_ptr<GameMenu> GameMenu::create(const std::shared_ptr<Data::GameList::GameItem>& game) {
  g_return_val_if_fail(game != NULL, nullptr);
  auto menu = std::make_shared<GameMenu>(game);
  menu->ensure_items();
  return menu;
}

Quillory::Type GameMenu::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameMenu, Menu>("MenusConcreteGameMenu").build();
  return type;
}

void GameMenu::populate_items(ItemList& items) {
  // Gives the index of the next item to be added, so it must be read before that item's add.
  auto position = [&items] { return static_cast<unsigned>(items.size()); };
  const bool rom = platform_ && platform_->get_platform_type() == PlatformType::ROM;

  settings_menu_.reset();
  if (rom && !platform_->get_programs()->is_empty())
    settings_menu_ = GameSettingsMenu::create(*game_);
  if (settings_menu_) {
    auto item = std::make_shared<MenuBrowserItem>("Settings", std::string("Change game settings"),
                                                  settings_menu_);
    // A raw pointer, since the handler is stored in the item's own signal, where a shared one
    // would keep the item alive.
    MenuBrowserItem* settings_item = item.get();
    item->signal_finished().connect([this, settings_item] {
      // A changed program also affects the program entry below, so the list is rebuilt; otherwise
      // only the sub-menu is replaced.
      if (settings_menu_->get_program_changed()) {
        refresh(0);
        return;
      }
      // The next visit starts again from the stored settings. The menu that just finished is
      // still emitting, so it stays until the next replacement.
      replaced_settings_menu_ = settings_menu_;
      settings_menu_ = GameSettingsMenu::create(*game_);
      settings_item->set_menu(settings_menu_);
    });
    items.add(item);
  }

  const bool favorite = game_->get_is_favorite();
  const unsigned favorite_position = position();
  // The handler flips the value captured at build time. With No on display it stores true, and the
  // refresh rebuilds the item with a new label and capture.
  items.add(std::make_shared<MenuItem>(std::string("Favorite: ") + (favorite ? "Yes" : "No"),
                                       std::string("Mark/Unmark this game as a favorite"),
                                       std::nullopt, [this, favorite, favorite_position] {
                                         game_->set_is_favorite(!favorite);
                                         refresh(favorite_position);
                                       }));
  items.add(std::make_shared<MenuItemSeparator>());

  if (auto parent = game_->get_parent()) {
    if (auto folder_menu = GameFolderMenu::create(
            parent, std::string("Show a menu for the folder containing this game")))
      items.add(folder_menu);
  }

  std::shared_ptr<Program> program = settings_menu_ ? settings_menu_->get_program() : nullptr;
  if (rom && program) {
    program_name_ = program->get_name();
    auto item = std::make_shared<ObjectBrowserItem>(
        "Program: " + program->get_name(), std::string("Edit the current program for this game"),
        program);
    const unsigned program_position = position();
    std::weak_ptr<Program> edited = program;
    item->signal_saved().connect([this, edited, program_position] {
      auto current = edited.lock();
      // The entry's label depends only on the program's name, so a save that leaves the name
      // unchanged needs no rebuild.
      if (!current || (program_name_ && current->get_name() == *program_name_)) return;
      program_name_.reset();
      refresh(program_position);
    });
    items.add(item);
  }

  if (platform_) {
    if (auto platform_menu = PlatformMenu::create(platform_)) {
      const unsigned platform_position = position();
      platform_menu->signal_saved().connect(
          [this, platform_position] { refresh(platform_position); });
      items.add(platform_menu);
    }
  }
}

// The index is ignored, because one change can add, remove or shift other entries. The old items
// are kept before the list is cleared: a refresh can start inside a handler of one of them, and
// that item could otherwise be destroyed during its own signal.
void GameMenu::do_refresh(unsigned /*index*/) {
  replaced_items_ = get_items();
  clear_items();
  ensure_items();
}

}  // namespace Menus::Concrete
