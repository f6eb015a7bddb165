#include "Menus/MenuBrowser.h"

#include <glib.h>

#include "InterfaceHelper.h"
#include "Layers/Layer.h"
#include "Layers/MenuBrowser/MenuHeaderLayer.h"
#include "Layers/MenuBrowser/MenuMessageLayer.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuSelector.h"

namespace Menus {

namespace {

constexpr int SCREEN_HEIGHT = 480;

}  // namespace

MenuBrowser::MenuBrowser(std::shared_ptr<Menu> menu)
    : Layers::ScreenLayer("menubrowser", 0), menu_(std::move(menu)) {}

MenuBrowser::~MenuBrowser() {
  for (auto& connection : connections_) connection.disconnect();
}

std::shared_ptr<MenuBrowser> MenuBrowser::create(std::shared_ptr<Menu> menu) {
  g_return_val_if_fail(menu != nullptr, nullptr);
  if (menu->get_items()->size() == 0) {
    g_error("MenuBrowser:26: Menu '%s' has no items.", menu->get_name().c_str());
  }
  struct Made : MenuBrowser {
    explicit Made(std::shared_ptr<Menu> m) : MenuBrowser(std::move(m)) {}
  };
  auto browser = std::make_shared<Made>(std::move(menu));
  browser->build();
  return browser;
}

void MenuBrowser::build() {
  header_ = Layers::MenuBrowser::MenuHeaderLayer::create("header");
  add_layer(header_);
  status_ = Layers::MenuBrowser::MenuMessageLayer::create("status", SCREEN_HEIGHT);
  add_layer(status_);
  const int fh = InterfaceHelper::get().get_monospaced_font_height();
  selector_y_ = static_cast<int16_t>(header_->get_ypos() + header_->get_height() + fh);
  selector_height_ = static_cast<int16_t>(status_->get_ypos() - selector_y_);
  selector_ = make_selector(menu_);
  add_layer(selector_);
}

std::shared_ptr<MenuSelector> MenuBrowser::make_selector(const std::shared_ptr<Menu>& menu) {
  auto selector = std::make_shared<MenuSelector>("selector", SELECTOR_XPOS, selector_y_, menu,
                                                 selector_height_, MAX_NAME_CHARS, MAX_VALUE_CHARS);
  // Undone with the others: a caller may keep the selector past the browser.
  MenuSelector* raw = selector.get();
  connections_.push_back(selector->signal_changed().connect([this, raw] {
    auto item = raw->selected_item();
    status_->set_help(item ? item->get_help() : std::nullopt);
  }));
  connections_.push_back(menu->signal_message().connect(
      [this](const std::string& text) { status_->set_message(text); }));
  connections_.push_back(
      menu->signal_error().connect([this](const std::string& text) { status_->set_error(text); }));
  // The first field error of a validation stays visible.
  connections_.push_back(menu->signal_field_error().connect(
      [this](const std::shared_ptr<Fields::MenuItemField>&, int, const std::string& text) {
        if (!status_->get_error()) status_->set_error(text);
      }));
  connections_.push_back(
      menu->signal_clear_error().connect([this] { status_->set_error(std::nullopt); }));
  Menu* menu_raw = menu.get();
  connections_.push_back(menu->signal_refreshed().connect([this, menu_raw](unsigned) {
    if (selector_->get_menu().get() != menu_raw) return;
    status_->reset(true);
    update(true);
  }));
  return selector;
}

void MenuBrowser::run() {
  auto self = std::static_pointer_cast<MenuBrowser>(shared_from_this());
  InterfaceHelper::get().push_screen_layer(self, true);
  header_->set_text(std::nullopt, selector_->get_menu_title(), std::nullopt, false);
  add_additional_layer();
  selector_->select_first(true);
  process_events();
  InterfaceHelper::get().pop_screen_layer();
}

SDL_Rect MenuBrowser::get_selector_rect() {
  return SDL_Rect{SELECTOR_XPOS, selector_y_, static_cast<Uint16>(selector_->get_width()), 0};
}

void MenuBrowser::add_additional_layer() {
  additional_layer_ = selector_->get_menu()->get_additional_menu_browser_layer();
  if (!additional_layer_) return;
  push_layer(additional_layer_);
  additional_layer_->update(false);
}

void MenuBrowser::remove_additional_layer() {
  if (!additional_layer_) return;
  remove_layer(additional_layer_->get_id());
  additional_layer_.reset();
}

void MenuBrowser::clear_status_message() { status_->set_message(std::nullopt); }

void MenuBrowser::on_keydown_event(const SDL_KeyboardEvent& event) {
  const uint16_t unicode = event.keysym.unicode;
  // Before everything else, so letters and digits never reach the item.
  if (unicode <= 255 && selector_->select_for_character(unicode)) {
    clear_status_message();
    return;
  }
  if (auto item = selector_->selected_item(); item && item->process_keydown_event(event)) {
    selector_->update_selected_item_value();
    flip();
    return;
  }
  if (event.keysym.mod != KMOD_NONE) return;
  // Held while the step runs: activation may open a menu in place or end the browser.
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
      go_back();
      drain_events();
      break;
    default:
      if (selector->move_for_key(event.keysym.sym)) clear_status_message();
      break;
  }
}

void MenuBrowser::on_keyup_event(const SDL_KeyboardEvent& event) {
  if (auto item = selector_->selected_item(); item && item->process_keyup_event(event)) {
    selector_->update_selected_item_value();
    flip();
  }
}

void MenuBrowser::activate_selected() {
  clear_status_message();
  auto selector = selector_;
  auto item = selector->selected_item();
  if (!item) return;
  if (auto menu = std::dynamic_pointer_cast<Menu>(item)) {
    open_in_place(menu);
    return;
  }
  status_->set_error(std::nullopt);
  Menu& menu = *selector->get_menu();
  switch (item->get_action()) {
    case MenuItemActionType::CANCEL:
      if (menu.cancel()) pop();
      break;
    case MenuItemActionType::SAVE:
      if (menu.save()) pop();
      break;
    case MenuItemActionType::QUIT:
      if (menu.cancel()) signal_quit_event_loop().emit();
      break;
    case MenuItemActionType::SAVE_AND_QUIT:
      if (menu.save()) signal_quit_event_loop().emit();
      break;
    case MenuItemActionType::NONE:
      item->activate(*selector);
      // A field rebuilt by a refresh has no repaint connection of the selector's.
      if (std::dynamic_pointer_cast<Fields::MenuItemField>(item) && selector == selector_) {
        selector->update_selected_item_value();
        flip();
      }
      break;
  }
}

void MenuBrowser::open_in_place(const std::shared_ptr<Menu>& menu) {
  remove_additional_layer();
  stack_.push_front(selector_);
  selector_ = make_selector(menu);
  replace_layer("selector", selector_);
  clear();
  header_->set_text(std::nullopt, selector_->get_menu_title(), std::nullopt, false);
  status_->reset(true);
  add_additional_layer();
  selector_->select_first(true);
  signal_menu_changed_.emit(menu);
}

void MenuBrowser::go_back() {
  if (selector_->get_menu()->cancel()) pop();
}

void MenuBrowser::pop() {
  if (stack_.empty()) {
    signal_quit_event_loop().emit();
    return;
  }
  remove_additional_layer();
  selector_ = stack_.front();
  stack_.pop_front();
  replace_layer("selector", selector_);
  clear();
  header_->set_text(std::nullopt, selector_->get_menu_title(), std::nullopt, false);
  status_->reset(true);
  add_additional_layer();
  selector_->update(true);
  signal_menu_changed_.emit(selector_->get_menu());
}

}  // namespace Menus
