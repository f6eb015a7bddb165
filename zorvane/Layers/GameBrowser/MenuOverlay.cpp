/*
 * Shows a menu as a header, a selector and a status line inside one outline, and runs it as a
 * modal layer. A key is offered first to type-to-select, then to the selected item, and then,
 * without modifiers, to the closing, activating and moving keys. Opening a sub-menu saves the
 * current selector in parent_selectors_ and puts a new one into the same child slot; closing takes
 * the nearest parent back, or ends the loop when none is left. Signals of the menus and selectors
 * update the status line, the selector's position and the display.
 */
#include "Layers/GameBrowser/MenuOverlay.h"

#include <glib.h>

#include <algorithm>
#include <optional>
#include <string>

#include "InterfaceHelper.h"
#include "Layers/MenuBrowser/MenuHeaderLayer.h"
#include "Layers/MenuBrowser/MenuMessageLayer.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuSelector.h"
#include "Menus/SubMenuItem.h"

namespace Layers::GameBrowser {

namespace {

constexpr int STATUS_SCREEN_HEIGHT = 480;
constexpr SDL_Color BLACK{0, 0, 0, 0};
constexpr SDL_Color WHITE{0xFF, 0xFF, 0xFF, 0};

}  // namespace

MenuOverlay::MenuOverlay(std::shared_ptr<Menus::Menu> menu)
    : Layers::Layer("menubrowser"), menu_(std::move(menu)) {}

// The handlers capture this, so a signal sent after the overlay is gone would reach a destroyed
// object if they stayed connected.
MenuOverlay::~MenuOverlay() {
  for (auto& connection : connections_) connection.disconnect();
}

std::shared_ptr<MenuOverlay> MenuOverlay::create(std::shared_ptr<Menus::Menu> menu) {
  g_return_val_if_fail(menu != nullptr, nullptr);
  if (menu->get_items()->size() == 0) {
    g_error("MenuOverlay:31: Menu '%s' has no items.", menu->get_name().c_str());
  }
  // make_shared cannot reach the protected constructor, so a local subclass opens it up.
  struct Made : MenuOverlay {
    explicit Made(std::shared_ptr<Menus::Menu> m) : MenuOverlay(std::move(m)) {}
  };
  auto overlay = std::make_shared<Made>(std::move(menu));
  // build() is apart from the constructor because add_layer() calls shared_from_this(), which
  // works only once a shared_ptr owns the overlay.
  overlay->build();
  return overlay;
}

void MenuOverlay::build() {
  header_ = Layers::MenuBrowser::MenuHeaderLayer::create("header");
  add_layer(header_);
  status_ = Layers::MenuBrowser::MenuMessageLayer::create("status", STATUS_SCREEN_HEIGHT);
  status_->set_centered(true);
  add_layer(status_);
  const int screen_height = InterfaceHelper::get().get_screen_height();
  // Computed after the status layer, whose height it needs, and before get_selector_for(), which
  // passes it on: a 480-pixel screen with a 60-pixel status leaves 480 - 110 - 60 = 310.
  max_selector_height_ = static_cast<int16_t>(screen_height - 110 - status_->get_height());
  selector_ = get_selector_for(menu_);
  add_layer(selector_);

  const int16_t hx = header_->get_xpos();
  const int16_t hy = header_->get_ypos();
  const int16_t sx = status_->get_xpos();
  const int16_t sy = status_->get_ypos();
  const int sw = status_->get_width();
  const int sh = status_->get_height();
  // The corners lie one pixel outside the header and the status: a header at x 20 and 600 wide
  // gives left 19 and right 621.
  top_left_ = {static_cast<int16_t>(hx - 1), static_cast<int16_t>(hy - 1)};
  top_right_ = {static_cast<int16_t>(hx + header_->get_width() + 1), static_cast<int16_t>(hy - 1)};
  bottom_left_ = {static_cast<int16_t>(sx - 1), static_cast<int16_t>(sy + sh + 1)};
  bottom_right_ = {static_cast<int16_t>(sx + sw + 1), static_cast<int16_t>(sy + sh + 1)};
  header_bottom_ = static_cast<int16_t>(hy + header_->get_height());
}

std::shared_ptr<Menus::MenuSelector> MenuOverlay::get_selector_for(
    const std::shared_ptr<Menus::Menu>& menu) {
  auto selector = std::make_shared<Menus::MenuSelector>(
      "overlay_selector", 0, 0, menu, max_selector_height_, MAX_NAME_CHARS, MAX_VALUE_CHARS);
  update_selector_pos(*selector);
  // A plain pointer, as a shared_ptr held by a slot in the selector's own signal would keep the
  // selector alive for as long as the slot is connected.
  Menus::MenuSelector* raw = selector.get();
  connections_.push_back(selector->signal_changed().connect([this, raw] {
    auto item = raw->selected_item();
    status_->set_help(item ? item->get_help() : std::nullopt);
  }));
  // A refresh may change the selector's width.
  connections_.push_back(
      selector->signal_refreshed().connect([this, raw] { update_selector_pos(*raw); }));
  connections_.push_back(menu->signal_message().connect(
      [this](const std::string& text) { status_->set_message(text); }));
  connections_.push_back(
      menu->signal_error().connect([this](const std::string& text) { status_->set_error(text); }));
  // The first error stays visible.
  connections_.push_back(menu->signal_field_error().connect(
      [this](const std::shared_ptr<Menus::Fields::MenuItemField>&, int, const std::string& text) {
        if (!status_->get_error()) status_->set_error(text);
      }));
  connections_.push_back(
      menu->signal_clear_error().connect([this] { status_->set_error(std::nullopt); }));
  Menus::Menu* menu_raw = menu.get();
  connections_.push_back(menu->signal_refreshed().connect([this, menu_raw](unsigned) {
    // Just the menu on show redraws here; a parent waiting below may refresh without a repaint.
    // selector_ is still null while build() makes the first selector.
    if (selector_ && selector_->get_menu().get() == menu_raw) refresh();
  }));
  return selector;
}

void MenuOverlay::update_selector_pos(Menus::MenuSelector& selector) {
  // On a 640-pixel screen a selector 100 wide counts as 150 and starts at 640 - 150 - 25 = 465,
  // while one 300 wide starts at 315.
  const int width = std::max(selector.get_width(), MIN_SELECTOR_WIDTH);
  selector.set_xpos(static_cast<int16_t>(InterfaceHelper::get().get_screen_width() - width - 25));
  selector.set_ypos(SELECTOR_YPOS);
}

void MenuOverlay::run() {
  auto self = std::static_pointer_cast<MenuOverlay>(shared_from_this());
  InterfaceHelper::get().push_layer(self, 0);
  header_->set_text(std::nullopt, selector_->get_menu_title(), std::nullopt, false);
  selector_->select_first(true);
  process_events();
  InterfaceHelper::get().pop_layer();
}

SDL_Rect MenuOverlay::get_selector_rect() {
  return SDL_Rect{selector_->get_xpos(), selector_->get_ypos(),
                  static_cast<Uint16>(selector_->get_width()), 0};
}

void MenuOverlay::draw() {
  auto& helper = InterfaceHelper::get();
  const int16_t sx = selector_->get_xpos();
  const auto box_x = static_cast<int16_t>(sx - 20);
  const int16_t status_y = status_->get_ypos();
  // The fill ends 20 pixels short of the right edge: with sx at 465 on 640 pixels it runs from 445
  // for 175 to 620. LayerBase::update() calls draw() before the children, so the selector lands on
  // top of it.
  draw_rectangle_fill(box_x, 20, static_cast<int16_t>(helper.get_screen_width() - sx),
                      static_cast<int16_t>(helper.get_screen_height() - header_->get_height() -
                                           status_->get_height()),
                      BLACK, 255);
  const auto under_header = static_cast<int16_t>(header_bottom_ + 1);
  const auto over_status = static_cast<int16_t>(status_y - 1);
  draw_horizontal_line(top_left_.x, top_right_.x, top_left_.y, WHITE, 255);
  draw_vertical_line(top_left_.x, top_left_.y, under_header, WHITE, 255);
  // From here the outline steps in to the box and back out, so the area left of the box between
  // header and status stays open.
  draw_horizontal_line(top_left_.x, box_x, under_header, WHITE, 255);
  draw_vertical_line(box_x, under_header, over_status, WHITE, 255);
  draw_vertical_line(top_right_.x, top_right_.y, bottom_right_.y, WHITE, 255);
  draw_horizontal_line(bottom_left_.x, box_x, over_status, WHITE, 255);
  draw_vertical_line(bottom_left_.x, over_status, bottom_left_.y, WHITE, 255);
  draw_horizontal_line(bottom_left_.x, bottom_right_.x, bottom_left_.y, WHITE, 255);
}

void MenuOverlay::clear_status_message() { status_->set_message(std::nullopt); }

void MenuOverlay::flip_screen() {
  if (auto screen = get_screen()) screen->flip();
}

void MenuOverlay::on_keydown_event(const SDL_KeyboardEvent& event) {
  const uint16_t unicode = event.keysym.unicode;
  // Before the item sees it: letters and digits always select.
  if (unicode <= 255 && selector_->select_for_character(unicode)) {
    clear_status_message();
    return;
  }
  if (auto item = selector_->selected_item(); item && item->process_keydown_event(event)) {
    selector_->update_selected_item_value();
    flip_screen();
    return;
  }
  if (event.keysym.mod != KMOD_NONE) return;
  // Held while the step runs: activation may replace the current selector.
  auto selector = selector_;
  switch (event.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_END:
      activate_selected();
      drain_events();
      break;
    case SDLK_ESCAPE:
    case SDLK_HOME:
      // cancel() and save() can refuse by returning false, and the menu then stays open.
      if (selector->get_menu()->cancel()) pop_menu();
      drain_events();
      break;
    case SDLK_SPACE:
      // Space ends the loop directly from a sub-menu too, where Escape goes back one level.
      if (selector->get_menu()->cancel()) signal_quit_event_loop().emit();
      break;
    default:
      if (selector->move_for_key(event.keysym.sym)) clear_status_message();
      break;
  }
}

void MenuOverlay::on_keyup_event(const SDL_KeyboardEvent& event) {
  if (auto item = selector_->selected_item(); item && item->process_keyup_event(event)) {
    selector_->update_selected_item_value();
    flip_screen();
  }
}

void MenuOverlay::activate_selected() {
  clear_status_message();
  auto selector = selector_;
  auto item = selector->selected_item();
  if (!item) return;
  // Items that open a menu are settled by type before any action is looked at; a SubMenuItem
  // without a menu does nothing.
  if (auto menu = std::dynamic_pointer_cast<Menus::Menu>(item)) {
    push_menu(menu);
    return;
  }
  if (auto owner = std::dynamic_pointer_cast<Menus::SubMenuItem>(item)) {
    if (auto menu = owner->get_menu()) push_menu(menu);
    return;
  }
  // Field errors are shown only while no error is set, so an old one must go before this step can
  // report its own.
  status_->set_error(std::nullopt);
  Menus::Menu& menu = *selector->get_menu();
  switch (item->get_action()) {
    case Menus::MenuItemActionType::CANCEL:
      if (menu.cancel()) pop_menu();
      break;
    case Menus::MenuItemActionType::SAVE:
      if (menu.save()) pop_menu();
      break;
    case Menus::MenuItemActionType::QUIT:
      if (menu.cancel()) signal_quit_event_loop().emit();
      break;
    case Menus::MenuItemActionType::SAVE_AND_QUIT:
      if (menu.save()) signal_quit_event_loop().emit();
      break;
    case Menus::MenuItemActionType::NONE:
      item->activate(*selector);
      // A field rebuilt by a refresh has no repaint connection of the selector's.
      if (std::dynamic_pointer_cast<Menus::Fields::MenuItemField>(item) && selector == selector_) {
        selector->update_selected_item_value();
        flip_screen();
      }
      break;
  }
}

void MenuOverlay::redraw_all() {
  // The overlay has no surface of its own, so what a change of menu uncovers has to be repainted
  // by the screen. Just the second update flips, which keeps the half-drawn state off the display.
  if (auto screen = get_screen()) screen->update(false);
  update(true);
}

void MenuOverlay::push_menu(const std::shared_ptr<Menus::Menu>& menu) {
  // Saved first, since the replacement below drops the old selector from the children. With A, B
  // and C opened in turn, the list is B, A.
  parent_selectors_.push_front(selector_);
  selector_ = get_selector_for(menu);
  replace_layer("overlay_selector", selector_);
  header_->set_text(std::nullopt, selector_->get_menu_title(), std::nullopt, false);
  status_->reset(true);
  // Done after the reset, because choosing an item can emit changed, whose handler sets the help
  // text.
  selector_->select_first(true);
  redraw_all();
  signal_menu_changed_.emit(menu);
}

void MenuOverlay::pop_menu() {
  if (parent_selectors_.empty()) {
    signal_quit_event_loop().emit();
    return;
  }
  selector_ = parent_selectors_.front();
  parent_selectors_.pop_front();
  replace_layer("overlay_selector", selector_);
  // The left and right texts are passed back as they are, so just the title changes. The parent's
  // selector returns with its own selection, and nothing is selected anew.
  header_->set_text(header_->get_left(), selector_->get_menu_title(), header_->get_right(), false);
  status_->reset(true);
  redraw_all();
  signal_menu_changed_.emit(selector_->get_menu());
}

void MenuOverlay::refresh() {
  header_->set_text(header_->get_left(), selector_->get_menu_title(), header_->get_right(), false);
  status_->reset(true);
  redraw_all();
}

}  // namespace Layers::GameBrowser
