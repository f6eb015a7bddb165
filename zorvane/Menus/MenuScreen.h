#pragma once

#include <SDL.h>
#include <sigc++/signal.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "EventHandler.h"
#include "Keys/KeyTable.h"

namespace Layers {
class LayerBase;
}

namespace Menus {

class Menu;
class MenuHeaderLayer;
class MenuItem;
class MenuMessageLayer;
class MenuSelector;

// What the menu browser screen and the game browser's menu overlay share: a header and a status
// line that follow the menu shown, the menus left by opening one in place, and their keys.
// Each screen places its selectors and shows a switch of menus in its own way.
class MenuScreen : public EventHandler {
 public:
  ~MenuScreen() override;
  MenuScreen(const MenuScreen&) = delete;
  MenuScreen& operator=(const MenuScreen&) = delete;

  const std::shared_ptr<Menus::MenuSelector>& get_selector() const { return selector_; }
  const std::shared_ptr<MenuHeaderLayer>& get_header() const { return header_; }
  const std::shared_ptr<MenuMessageLayer>& get_status() const { return status_; }
  // Menus left by opening one in place.
  std::size_t get_depth() const { return parents_.size(); }

  void on_keydown_event(const SDL_KeyboardEvent& event) override;
  void on_keyup_event(const SDL_KeyboardEvent& event) override;

  sigc::signal<void(const std::shared_ptr<Menus::Menu>&)>& signal_menu_changed() {
    return signal_menu_changed_;
  }

 protected:
  MenuScreen() = default;

  // Adds the header "header" and the status line "status" (made for a 480-high screen) to the
  // screen's layer.
  void add_lines(Layers::LayerBase& screen, bool centered_status);
  // The selector of the top menu; the screen adds it as its child.
  const std::shared_ptr<Menus::MenuSelector>& start_with_menu(
      const std::shared_ptr<Menus::Menu>& menu);
  // Undone with the screen's other connections.
  void keep_connection(sigc::connection connection);

  // Opens menu in place of the current one, keeping the current selector for the way back.
  void open_in_place(const std::shared_ptr<Menus::Menu>& menu);
  // Back to the parent menu with its selection; out of the loop from the top menu.
  void pop();
  void clear_status_message();

  // A selector for menu at this screen's place; the status-line wiring is added to it.
  virtual std::shared_ptr<Menus::MenuSelector> new_selector(
      const std::shared_ptr<Menus::Menu>& menu) = 0;
  // The current selector's menu refreshed; the selector has already rebuilt itself.
  virtual void on_shown_menu_refreshed() = 0;
  // Shows the current selector after a switch: opened into a menu, or back in a parent.
  virtual void show_switched(bool opened) = 0;
  virtual void flip_screen() = 0;
  // Before the current selector gives way to another.
  virtual void on_leaving_shown_menu() {}
  // A Menu item opens in place here; a screen may open more kinds. True when one opened.
  virtual bool open_item_in_place(const std::shared_ptr<Menus::MenuItem>& item);
  // An action only this screen handles, asked before the moves; true when it was taken.
  virtual bool on_screen_key(Keys::MenuAction action);

 private:
  std::shared_ptr<Menus::MenuSelector> selector_for(const std::shared_ptr<Menus::Menu>& menu);
  void activate_selected();
  // Return activates the selected row; Escape goes one level back when the menu lets it.
  void on_accept() override;
  void on_cancel() override;

  std::shared_ptr<MenuHeaderLayer> header_;
  std::shared_ptr<MenuMessageLayer> status_;
  std::shared_ptr<Menus::MenuSelector> selector_;
  // The nearest parent first.
  std::deque<std::shared_ptr<Menus::MenuSelector>> parents_;
  // To menus and selectors, which may outlive the screen.
  std::vector<sigc::connection> connections_;
  sigc::signal<void(const std::shared_ptr<Menus::Menu>&)> signal_menu_changed_;
};

}  // namespace Menus
