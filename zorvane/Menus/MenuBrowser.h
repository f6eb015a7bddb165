#pragma once

#include <SDL.h>
#include <sigc++/sigc++.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "EventHandler.h"
#include "Layers/ScreenLayer.h"

namespace Layers {
class Layer;
}
namespace Layers::MenuBrowser {
class MenuHeaderLayer;
class MenuMessageLayer;
}  // namespace Layers::MenuBrowser

namespace Menus {

class Menu;
class MenuSelector;

// The full-screen modal screen on which menus are edited: the title, the rows and a status line.
// Menus that are items of a menu open in place; leaving them restores the parent's selector.
class MenuBrowser : public Layers::ScreenLayer, public EventHandler {
 public:
  static constexpr int16_t SELECTOR_XPOS = 100;
  static constexpr uint8_t MAX_NAME_CHARS = 40;
  static constexpr uint8_t MAX_VALUE_CHARS = 40;

  // Null, with a critical warning, for a null menu; a menu without items is fatal.
  static std::shared_ptr<MenuBrowser> create(std::shared_ptr<Menu> menu);
  ~MenuBrowser() override;

  // Shows the screen and runs its loop until the top menu is left, saved, cancelled or quit.
  void run();

  // At the selector's top left, as wide as the current selector, height 0.
  SDL_Rect get_selector_rect();

  const std::shared_ptr<MenuSelector>& get_selector() const { return selector_; }
  const std::shared_ptr<Layers::MenuBrowser::MenuHeaderLayer>& get_header() const {
    return header_;
  }
  const std::shared_ptr<Layers::MenuBrowser::MenuMessageLayer>& get_status() const {
    return status_;
  }
  // Menus left by opening one in place.
  std::size_t get_depth() const { return stack_.size(); }

  void on_keydown_event(const SDL_KeyboardEvent& event) override;
  void on_keyup_event(const SDL_KeyboardEvent& event) override;

  sigc::signal<void(const std::shared_ptr<Menu>&)>& signal_menu_changed() {
    return signal_menu_changed_;
  }

 protected:
  explicit MenuBrowser(std::shared_ptr<Menu> menu);

 private:
  void build();
  std::shared_ptr<MenuSelector> make_selector(const std::shared_ptr<Menu>& menu);
  void add_additional_layer();
  void remove_additional_layer();
  void activate_selected();
  void open_in_place(const std::shared_ptr<Menu>& menu);
  void go_back();
  void pop();
  void clear_status_message();

  std::shared_ptr<Menu> menu_;
  std::shared_ptr<Layers::MenuBrowser::MenuHeaderLayer> header_;
  std::shared_ptr<Layers::MenuBrowser::MenuMessageLayer> status_;
  int16_t selector_y_ = 0;
  int16_t selector_height_ = 0;
  std::shared_ptr<MenuSelector> selector_;
  std::deque<std::shared_ptr<MenuSelector>> stack_;
  std::shared_ptr<Layers::Layer> additional_layer_;
  // To menus and selectors, which may outlive the browser.
  std::vector<sigc::connection> connections_;
  sigc::signal<void(const std::shared_ptr<Menu>&)> signal_menu_changed_;
};

}  // namespace Menus
