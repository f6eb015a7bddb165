/*
 * Runs a stack of menus on one screen: the current selector, the parents it was opened from, and a
 * header and status line around them. A key is offered first to the jump by character, then to the
 * selected item, then to the action table. Activating a row opens a submenu or asks the menu to
 * cancel or save, and its answer decides whether the screen moves on. Every selector is wired to
 * the status line, so add_lines has to run before any of those signals fire.
 */
#include "Menus/MenuScreen.h"

#include <optional>
#include <string>
#include <utility>

#include "Layers/LayerBase.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"

namespace Menus {

namespace {

constexpr int SCREEN_HEIGHT = 480;

}  // namespace

MenuScreen::~MenuScreen() {
  // The slots capture this, so one left connected to a longer-lived menu would call into a
  // destroyed screen.
  for (auto& connection : connections_) connection.disconnect();
}

void MenuScreen::add_lines(Layers::LayerBase& screen, bool centered_status) {
  header_ = MenuHeaderLayer::create("header");
  screen.add_layer(header_);
  status_ = MenuMessageLayer::create("status", SCREEN_HEIGHT);
  if (centered_status) status_->set_centered(true);
  screen.add_layer(status_);
}

const std::shared_ptr<Menus::MenuSelector>& MenuScreen::start_with_menu(
    const std::shared_ptr<Menus::Menu>& menu) {
  selector_ = selector_for(menu);
  return selector_;
}

void MenuScreen::keep_connection(sigc::connection connection) {
  connections_.push_back(std::move(connection));
}

std::shared_ptr<Menus::MenuSelector> MenuScreen::selector_for(
    const std::shared_ptr<Menus::Menu>& menu) {
  auto selector = new_selector(menu);
  // A raw pointer, because a slot that owned the selector would sit inside the selector's own
  // signal and keep it alive forever.
  Menus::MenuSelector* raw = selector.get();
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
      [this](const std::shared_ptr<Menus::Fields::MenuItemField>&, int, const std::string& text) {
        if (!status_->get_error()) status_->set_error(text);
      }));
  connections_.push_back(
      menu->signal_clear_error().connect([this] { status_->set_error(std::nullopt); }));
  Menus::Menu* menu_raw = menu.get();
  // Connected after the selector was made, and sigc++ calls slots in order of connection, so the
  // selector has rebuilt itself by then. The pointer is only compared: a refresh of a parent menu,
  // or of one already left, is ignored.
  connections_.push_back(menu->signal_refreshed().connect([this, menu_raw](unsigned) {
    if (selector_ && selector_->get_menu().get() == menu_raw) on_shown_menu_refreshed();
  }));
  return selector;
}

void MenuScreen::open_in_place(const std::shared_ptr<Menus::Menu>& menu) {
  on_leaving_shown_menu();
  // The parent's selector is kept whole, so its selection is still there when pop brings it back.
  parents_.push_front(selector_);
  selector_ = selector_for(menu);
  // The new selector must be current by now, since show_switched shows whatever selector_ holds.
  show_switched(true);
  signal_menu_changed_.emit(menu);
}

void MenuScreen::pop() {
  if (parents_.empty()) {
    signal_quit_event_loop().emit();
    return;
  }
  on_leaving_shown_menu();
  selector_ = parents_.front();
  parents_.pop_front();
  show_switched(false);
  signal_menu_changed_.emit(selector_->get_menu());
}

void MenuScreen::clear_status_message() { status_->set_message(std::nullopt); }

void MenuScreen::on_keydown_event(const SDL_KeyboardEvent& event) {
  const uint16_t unicode = event.keysym.unicode;
  // Before everything else, so letters and digits never reach the item.
  if (unicode <= 255 && selector_->select_for_character(unicode)) {
    clear_status_message();
    return;
  }
  // The item comes before the action table, so a key that it takes for itself never moves the
  // selection.
  if (auto item = selector_->selected_item(); item && item->process_keydown_event(event)) {
    selector_->update_selected_item_value();
    flip_screen();
    return;
  }
  const Keys::MenuAction action = Keys::menu_action(event.keysym.sym, event.keysym.mod);
  if (action == Keys::MenuAction::NONE || take_answer(Keys::answer_of(action))) return;
  // Held while the step runs: a screen's own key may end the screen.
  auto selector = selector_;
  if (on_screen_key(action)) return;
  if (selector->move_for(action)) clear_status_message();
}

void MenuScreen::on_accept() {
  // Held while the step runs: activation may open a menu in place or end the screen.
  auto selector = selector_;
  activate_selected();
  drain_events();
}

void MenuScreen::on_cancel() {
  auto selector = selector_;
  // A menu that answers false refuses to be left, and the screen stays on it.
  if (selector->get_menu()->cancel()) pop();
  drain_events();
}

void MenuScreen::on_keyup_event(const SDL_KeyboardEvent& event) {
  if (auto item = selector_->selected_item(); item && item->process_keyup_event(event)) {
    selector_->update_selected_item_value();
    flip_screen();
  }
}

bool MenuScreen::open_item_in_place(const std::shared_ptr<Menus::MenuItem>& item) {
  auto menu = std::dynamic_pointer_cast<Menus::Menu>(item);
  if (!menu) return false;
  open_in_place(menu);
  return true;
}

bool MenuScreen::on_screen_key(Keys::MenuAction) { return false; }

void MenuScreen::activate_selected() {
  clear_status_message();
  auto selector = selector_;
  auto item = selector->selected_item();
  if (!item || open_item_in_place(item)) return;
  // Cleared before the action runs, so an error raised by this attempt stays visible. It also
  // makes room for the next field error, which gives way to one already set.
  status_->set_error(std::nullopt);
  Menus::Menu& menu = *selector->get_menu();
  // CANCEL and SAVE go back one level; QUIT and SAVE_AND_QUIT leave the event loop from any depth.
  // Each does so only if the menu answers true.
  switch (item->get_action()) {
    case Menus::MenuItemActionType::CANCEL:
      if (menu.cancel()) pop();
      break;
    case Menus::MenuItemActionType::SAVE:
      if (menu.save()) pop();
      break;
    case Menus::MenuItemActionType::QUIT:
      if (menu.cancel()) signal_quit_event_loop().emit();
      break;
    case Menus::MenuItemActionType::SAVE_AND_QUIT:
      if (menu.save()) signal_quit_event_loop().emit();
      break;
    case Menus::MenuItemActionType::NONE:
      // Activation may switch menus; selector then differs from selector_ and the repaint below is
      // skipped.
      item->activate(*selector);
      // A field rebuilt by a refresh has no repaint connection of the selector's.
      if (std::dynamic_pointer_cast<Menus::Fields::MenuItemField>(item) && selector == selector_) {
        selector->update_selected_item_value();
        flip_screen();
      }
      break;
  }
}

}  // namespace Menus
