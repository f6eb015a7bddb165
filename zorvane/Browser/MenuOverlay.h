#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "Layers/Layer.h"
#include "Menus/MenuScreen.h"

namespace Browser {

// A menu shown in a framed box at the right of the browser, over its list and without a
// backdrop. Sub-menus open in place; Space closes the whole overlay.
class MenuOverlay : public Layers::Layer, public Menus::MenuScreen {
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

  // Pushes the overlay onto the current screen and runs its loop until it closes.
  void run();

  // At the selector's top left, as wide as the selector, height 0.
  SDL_Rect get_selector_rect();

  int16_t get_max_selector_height() const { return max_selector_height_; }
  // The outline's corners: top left, top right, bottom left, bottom right.
  Point get_top_left() const { return top_left_; }
  Point get_top_right() const { return top_right_; }
  Point get_bottom_left() const { return bottom_left_; }
  Point get_bottom_right() const { return bottom_right_; }

  void draw() override;

 protected:
  explicit MenuOverlay(std::shared_ptr<Menus::Menu> menu);

 private:
  void build();
  std::shared_ptr<Menus::MenuSelector> new_selector(
      const std::shared_ptr<Menus::Menu>& menu) override;
  void update_selector_pos(Menus::MenuSelector& selector);
  void on_shown_menu_refreshed() override;
  void show_switched(bool opened) override;
  void flip_screen() override;
  // A sub-menu item's own menu opens in place too.
  bool open_item_in_place(const std::shared_ptr<Menus::MenuItem>& item) override;
  // Space closes the whole overlay.
  bool on_screen_key(Keys::MenuAction action) override;
  // The browser under the overlay first, then the overlay with a flip.
  void redraw_all();

  std::shared_ptr<Menus::Menu> menu_;
  int16_t max_selector_height_ = 0;
  Point top_left_;
  Point top_right_;
  Point bottom_left_;
  Point bottom_right_;
  int16_t header_bottom_ = 0;
};

}  // namespace Browser
