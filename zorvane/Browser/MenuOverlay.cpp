/*
 * Shows a menu as a panel at the right of the screen, between a header and a status line, over
 * whatever is already displayed. create makes the overlay and builds its layers, and run then
 * pushes it, processes events until the loop ends and pops it. Submenus open inside the same
 * overlay: the selector layer is swapped, the header and status are refreshed, and everything is
 * redrawn. The frame corners are computed once in build, while the panel's left edge follows the
 * current selector at each draw.
 */
#include "Browser/MenuOverlay.h"

#include <glib.h>

#include <algorithm>
#include <optional>

#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"
#include "Menus/SubMenuItem.h"

namespace Browser {

namespace {

constexpr SDL_Color BLACK{0, 0, 0, 0};
constexpr SDL_Color WHITE{0xFF, 0xFF, 0xFF, 0};

}  // namespace

MenuOverlay::MenuOverlay(std::shared_ptr<Menus::Menu> menu)
    : Layers::Layer("menubrowser"), menu_(std::move(menu)) {}

std::shared_ptr<MenuOverlay> MenuOverlay::create(std::shared_ptr<Menus::Menu> menu) {
  g_return_val_if_fail(menu != nullptr, nullptr);
  if (menu->get_items()->size() == 0) {
    // g_error aborts the program, so build never runs with an empty menu.
    g_error("MenuOverlay:31: Menu '%s' has no items.", menu->get_name().c_str());
  }
  // Gives make_shared a public constructor to call. The layers are added by build afterwards, once
  // a shared pointer owns the overlay.
  struct Made : MenuOverlay {
    explicit Made(std::shared_ptr<Menus::Menu> m) : MenuOverlay(std::move(m)) {}
  };
  auto overlay = std::make_shared<Made>(std::move(menu));
  overlay->build();
  return overlay;
}

void MenuOverlay::build() {
  add_lines(*this, true);
  const auto& header = *get_header();
  const auto& status = *get_status();
  const int screen_height = InterfaceHelper::get().get_screen_height();
  // Set before the first selector is made, because new_selector passes this limit on. With a
  // screen 600 high and a status line of 20, it is 470.
  max_selector_height_ = static_cast<int16_t>(screen_height - 110 - status.get_height());
  add_layer(start_with_menu(menu_));

  const int16_t hx = header.get_xpos();
  const int16_t hy = header.get_ypos();
  const int16_t sx = status.get_xpos();
  const int16_t sy = status.get_ypos();
  const int sw = status.get_width();
  const int sh = status.get_height();
  // The frame runs just outside the two bars: a header at x 20 and 760 wide gives a left edge of
  // 19 and a right edge of 781.
  top_left_ = {static_cast<int16_t>(hx - 1), static_cast<int16_t>(hy - 1)};
  top_right_ = {static_cast<int16_t>(hx + header.get_width() + 1), static_cast<int16_t>(hy - 1)};
  bottom_left_ = {static_cast<int16_t>(sx - 1), static_cast<int16_t>(sy + sh + 1)};
  bottom_right_ = {static_cast<int16_t>(sx + sw + 1), static_cast<int16_t>(sy + sh + 1)};
  header_bottom_ = static_cast<int16_t>(hy + header.get_height());
}

std::shared_ptr<Menus::MenuSelector> MenuOverlay::new_selector(
    const std::shared_ptr<Menus::Menu>& menu) {
  auto selector = std::make_shared<Menus::MenuSelector>(
      "overlay_selector", 0, 0, menu, max_selector_height_, MAX_NAME_CHARS, MAX_VALUE_CHARS);
  update_selector_pos(*selector);
  // A refresh may change the selector's width.
  Menus::MenuSelector* raw = selector.get();
  // The handler holds a raw pointer because a shared one, stored in the selector's own signal,
  // would keep the selector alive for good.
  keep_connection(selector->signal_refreshed().connect([this, raw] { update_selector_pos(*raw); }));
  return selector;
}

void MenuOverlay::update_selector_pos(Menus::MenuSelector& selector) {
  // The minimum affects only the position, not the selector's own width. An effective width of 300
  // on a screen 800 wide puts x at 475, which leaves 25 pixels at the right.
  const int width = std::max(selector.get_width(), MIN_SELECTOR_WIDTH);
  selector.set_xpos(static_cast<int16_t>(InterfaceHelper::get().get_screen_width() - width - 25));
  selector.set_ypos(SELECTOR_YPOS);
}

void MenuOverlay::run() {
  // Requires the overlay to be owned by a shared pointer, as create arranges.
  auto self = std::static_pointer_cast<MenuOverlay>(shared_from_this());
  InterfaceHelper::get().push_layer(self, 0);
  get_header()->set_text(std::nullopt, get_selector()->get_menu_title(), std::nullopt, false);
  get_selector()->select_first(true);
  process_events();
  InterfaceHelper::get().pop_layer();
}

SDL_Rect MenuOverlay::get_selector_rect() {
  auto& selector = *get_selector();
  return SDL_Rect{selector.get_xpos(), selector.get_ypos(),
                  static_cast<Uint16>(selector.get_width()), 0};
}

void MenuOverlay::draw() {
  auto& helper = InterfaceHelper::get();
  const int16_t sx = get_selector()->get_xpos();
  const auto box_x = static_cast<int16_t>(sx - 20);
  const auto& status = *get_status();
  const int16_t status_y = status.get_ypos();
  // The opaque fill hides the screen behind the menu. With the selector at x 475 on a screen 800
  // wide, it starts at 455 and is 325 wide, so it ends at 780.
  draw_rectangle_fill(box_x, 20, static_cast<int16_t>(helper.get_screen_width() - sx),
                      static_cast<int16_t>(helper.get_screen_height() - get_header()->get_height() -
                                           status.get_height()),
                      BLACK, 255);
  const auto under_header = static_cast<int16_t>(header_bottom_ + 1);
  const auto over_status = static_cast<int16_t>(status_y - 1);
  // The lines trace one closed outline: full width around the header, stepping in to box_x along
  // the panel, and out again around the status line. The right side is a single straight line.
  draw_horizontal_line(top_left_.x, top_right_.x, top_left_.y, WHITE, 255);
  draw_vertical_line(top_left_.x, top_left_.y, under_header, WHITE, 255);
  draw_horizontal_line(top_left_.x, box_x, under_header, WHITE, 255);
  draw_vertical_line(box_x, under_header, over_status, WHITE, 255);
  draw_vertical_line(top_right_.x, top_right_.y, bottom_right_.y, WHITE, 255);
  draw_horizontal_line(bottom_left_.x, box_x, over_status, WHITE, 255);
  draw_vertical_line(bottom_left_.x, over_status, bottom_left_.y, WHITE, 255);
  draw_horizontal_line(bottom_left_.x, bottom_right_.x, bottom_left_.y, WHITE, 255);
}

void MenuOverlay::flip_screen() {
  if (auto screen = get_screen()) screen->flip();
}

bool MenuOverlay::on_screen_key(Keys::MenuAction action) {
  if (action != Keys::MenuAction::CLOSE) return false;
  // The menu can refuse to close by returning false from cancel. The key counts as handled either
  // way.
  if (get_selector()->get_menu()->cancel()) signal_quit_event_loop().emit();
  return true;
}

bool MenuOverlay::open_item_in_place(const std::shared_ptr<Menus::MenuItem>& item) {
  if (MenuScreen::open_item_in_place(item)) return true;
  auto owner = std::dynamic_pointer_cast<Menus::SubMenuItem>(item);
  if (!owner) return false;
  // A submenu item without a menu opens nothing but is still reported as handled.
  if (auto menu = owner->get_menu()) open_in_place(menu);
  return true;
}

void MenuOverlay::redraw_all() {
  // The screen underneath is redrawn first, so the overlay lands on top. A narrower selector moves
  // the panel to the right, and the strip it uncovers would otherwise keep old pixels.
  if (auto screen = get_screen()) screen->update(false);
  update(true);
}

void MenuOverlay::show_switched(bool opened) {
  const auto& selector = get_selector();
  auto& header = *get_header();
  // The id must match the one new_selector gives its selectors, as it names the layer to replace.
  replace_layer("overlay_selector", selector);
  if (opened) {
    header.set_text(std::nullopt, selector->get_menu_title(), std::nullopt, false);
    get_status()->reset(true);
    selector->select_first(true);
  } else {
    // Without a newly opened menu, the header's side texts are kept and the selection is left
    // alone, so the user returns to the same item.
    header.set_text(header.get_left(), selector->get_menu_title(), header.get_right(), false);
    get_status()->reset(true);
  }
  redraw_all();
}

void MenuOverlay::on_shown_menu_refreshed() {
  auto& header = *get_header();
  // A refresh may change the title, so it is read again while the side texts stay.
  header.set_text(header.get_left(), get_selector()->get_menu_title(), header.get_right(), false);
  get_status()->reset(true);
  redraw_all();
}

}  // namespace Browser
