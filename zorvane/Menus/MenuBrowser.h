#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "Layers/ScreenLayer.h"
#include "Menus/MenuScreen.h"

namespace Layers {
class Layer;
}

namespace Menus {

class Menu;
class MenuSelector;

// The full-screen modal screen on which menus are edited: the title, the rows and a status line.
// Menus that are items of a menu open in place; leaving them restores the parent's selector.
class MenuBrowser : public Layers::ScreenLayer, public Menus::MenuScreen {
 public:
  static constexpr int16_t SELECTOR_XPOS = 100;
  static constexpr uint8_t MAX_NAME_CHARS = 40;
  static constexpr uint8_t MAX_VALUE_CHARS = 40;

  // Null, with a critical warning, for a null menu; a menu without items is fatal.
  static std::shared_ptr<MenuBrowser> create(std::shared_ptr<Menu> menu);

  // Shows the screen and runs its loop until the top menu is left, saved, cancelled or quit.
  void run();

  // At the selector's top left, as wide as the current selector, height 0.
  SDL_Rect get_selector_rect();

 protected:
  explicit MenuBrowser(std::shared_ptr<Menu> menu);

 private:
  void build();
  std::shared_ptr<MenuSelector> new_selector(const std::shared_ptr<Menu>& menu) override;
  void on_shown_menu_refreshed() override;
  void show_switched(bool opened) override;
  void flip_screen() override;
  void on_leaving_shown_menu() override;
  void add_additional_layer();

  std::shared_ptr<Menu> menu_;
  int16_t selector_y_ = 0;
  int16_t selector_height_ = 0;
  std::shared_ptr<Layers::Layer> additional_layer_;
};

}  // namespace Menus
