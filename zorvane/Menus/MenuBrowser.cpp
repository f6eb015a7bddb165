/*
 * Builds the menu screen, runs it as a modal loop and swaps the selector when a nested menu opens
 * or closes. The header and status line stay in place, and the selector fills the room between
 * them. A menu may bring one extra layer, which is added when the menu is shown and taken off when
 * it is left.
 */
#include "Menus/MenuBrowser.h"

#include <glib.h>

#include <optional>

#include "InterfaceHelper.h"
#include "Layers/Layer.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"

namespace Menus {

MenuBrowser::MenuBrowser(std::shared_ptr<Menu> menu)
    : Layers::ScreenLayer("menubrowser", 0), menu_(std::move(menu)) {}

std::shared_ptr<MenuBrowser> MenuBrowser::create(std::shared_ptr<Menu> menu) {
  g_return_val_if_fail(menu != nullptr, nullptr);
  if (menu->get_items()->size() == 0) {
    // g_error ends the program, so no browser is ever built on an empty menu.
    g_error("MenuBrowser:26: Menu '%s' has no items.", menu->get_name().c_str());
  }
  // make_shared cannot call the protected constructor; this local subclass can.
  struct Made : MenuBrowser {
    explicit Made(std::shared_ptr<Menu> m) : MenuBrowser(std::move(m)) {}
  };
  auto browser = std::make_shared<Made>(std::move(menu));
  browser->build();
  return browser;
}

void MenuBrowser::build() {
  // Comes first because the header and status line it adds are measured below. With a header from
  // 0 to 40, a font height of 20 and the status line at 440, the selector starts at 60 and is 380
  // high.
  add_lines(*this, false);
  const auto& header = *get_header();
  const int fh = InterfaceHelper::get().get_monospaced_font_height();
  selector_y_ = static_cast<int16_t>(header.get_ypos() + header.get_height() + fh);
  selector_height_ = static_cast<int16_t>(get_status()->get_ypos() - selector_y_);
  // Both measurements must be set by now, since new_selector reads them.
  add_layer(start_with_menu(menu_));
}

std::shared_ptr<MenuSelector> MenuBrowser::new_selector(const std::shared_ptr<Menu>& menu) {
  return std::make_shared<MenuSelector>("selector", SELECTOR_XPOS, selector_y_, menu,
                                        selector_height_, MAX_NAME_CHARS, MAX_VALUE_CHARS);
}

void MenuBrowser::run() {
  auto self = std::static_pointer_cast<MenuBrowser>(shared_from_this());
  InterfaceHelper::get().push_screen_layer(self, true);
  get_header()->set_text(std::nullopt, get_selector()->get_menu_title(), std::nullopt, false);
  add_additional_layer();
  get_selector()->select_first(true);
  // Blocks until the menu is finished; only then is the screen popped.
  process_events();
  InterfaceHelper::get().pop_screen_layer();
}

SDL_Rect MenuBrowser::get_selector_rect() {
  return SDL_Rect{SELECTOR_XPOS, selector_y_, static_cast<Uint16>(get_selector()->get_width()), 0};
}

void MenuBrowser::add_additional_layer() {
  additional_layer_ = get_selector()->get_menu()->get_additional_menu_browser_layer();
  if (!additional_layer_) return;
  push_layer(additional_layer_);
  additional_layer_->update(false);
}

void MenuBrowser::on_leaving_shown_menu() {
  if (!additional_layer_) return;
  // Uses the remembered layer and not the selector's menu, so it works whichever selector is
  // current. The menu keeps its own pointer and can show the layer again.
  remove_layer(additional_layer_->get_id());
  additional_layer_.reset();
}

void MenuBrowser::flip_screen() { flip(); }

void MenuBrowser::on_shown_menu_refreshed() {
  get_status()->reset(true);
  update(true);
}

void MenuBrowser::show_switched(bool opened) {
  const auto& selector = get_selector();
  // Selectors all carry the id "selector", so the new one takes the old one's place.
  replace_layer("selector", selector);
  clear();
  get_header()->set_text(std::nullopt, selector->get_menu_title(), std::nullopt, false);
  get_status()->reset(true);
  add_additional_layer();
  // The menu returned to keeps the selection it had.
  if (opened) {
    selector->select_first(true);
  } else {
    selector->update(true);
  }
}

}  // namespace Menus
