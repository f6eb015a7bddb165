#pragma once

#include <SDL.h>
#include <sigc++/sigc++.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "EventHandler.h"
#include "Layers/Layer.h"

namespace Layers::MenuBrowser {
class MenuHeaderLayer;
class MenuMessageLayer;
}  // namespace Layers::MenuBrowser
namespace Menus {
class Menu;
class MenuSelector;
}  // namespace Menus

namespace Layers::GameBrowser {

// A menu shown in a framed box at the right of the browser, over its list and without a
// backdrop. Sub-menus open in place; Space closes the whole overlay.
class MenuOverlay : public Layers::Layer, public EventHandler {
 public:
  struct Point {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const Point&) const = default;
  };

  static constexpr int16_t SELECTOR_YPOS = 100;
  static constexpr int MIN_SELECTOR_WIDTH = 150;
  static constexpr uint8_t MAX_NAME_CHARS = 40;
  static constexpr uint8_t MAX_VALUE_CHARS = 40;

  // Null, with a critical warning, for a null menu; a menu without items is fatal.
  static std::shared_ptr<MenuOverlay> create(std::shared_ptr<Menus::Menu> menu);
  ~MenuOverlay() override;

  // Pushes the overlay onto the current screen and runs its loop until it closes.
  void run();

  // At the selector's top left, as wide as the selector, height 0.
  SDL_Rect get_selector_rect();

  const std::shared_ptr<Menus::MenuSelector>& get_selector() const { return selector_; }
  const std::shared_ptr<Layers::MenuBrowser::MenuHeaderLayer>& get_header() const {
    return header_;
  }
  const std::shared_ptr<Layers::MenuBrowser::MenuMessageLayer>& get_status() const {
    return status_;
  }
  // Menus left by opening one in place.
  std::size_t get_depth() const { return parent_selectors_.size(); }
  int16_t get_max_selector_height() const { return max_selector_height_; }
  // The outline's corners: top left, top right, bottom left, bottom right.
  Point get_top_left() const { return top_left_; }
  Point get_top_right() const { return top_right_; }
  Point get_bottom_left() const { return bottom_left_; }
  Point get_bottom_right() const { return bottom_right_; }

  void draw() override;
  void on_keydown_event(const SDL_KeyboardEvent& event) override;
  void on_keyup_event(const SDL_KeyboardEvent& event) override;

  sigc::signal<void(const std::shared_ptr<Menus::Menu>&)>& signal_menu_changed() {
    return signal_menu_changed_;
  }

 protected:
  explicit MenuOverlay(std::shared_ptr<Menus::Menu> menu);

 private:
  void build();
  std::shared_ptr<Menus::MenuSelector> get_selector_for(const std::shared_ptr<Menus::Menu>& menu);
  void update_selector_pos(Menus::MenuSelector& selector);
  void activate_selected();
  void push_menu(const std::shared_ptr<Menus::Menu>& menu);
  void pop_menu();
  void refresh();
  // The browser under the overlay first, then the overlay with a flip.
  void redraw_all();
  void clear_status_message();
  void flip_screen();

  std::shared_ptr<Menus::Menu> menu_;
  std::shared_ptr<Layers::MenuBrowser::MenuHeaderLayer> header_;
  std::shared_ptr<Layers::MenuBrowser::MenuMessageLayer> status_;
  int16_t max_selector_height_ = 0;
  std::shared_ptr<Menus::MenuSelector> selector_;
  // The nearest parent first.
  std::deque<std::shared_ptr<Menus::MenuSelector>> parent_selectors_;
  Point top_left_;
  Point top_right_;
  Point bottom_left_;
  Point bottom_right_;
  int16_t header_bottom_ = 0;
  // To menus and selectors, which may outlive the overlay.
  std::vector<sigc::connection> connections_;
  sigc::signal<void(const std::shared_ptr<Menus::Menu>&)> signal_menu_changed_;
};

}  // namespace Layers::GameBrowser
