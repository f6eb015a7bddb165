#pragma once

#include <SDL.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EventHandler.h"
#include "Layers/Controls/ListEditorParts/ListItemActionType.h"
#include "Layers/Controls/ListEditorParts/ListItemBase.h"
#include "Layers/Controls/ListEditorParts/ListItemSelector.h"
#include "Layers/Controls/StringSelector.h"
#include "Layers/ScreenLayer.h"
#include "Lists/Jump.h"
#include "Lists/ListEngine.h"

namespace Menus {
class MenuHeaderLayer;
class MenuMessageLayer;
}  // namespace Menus
namespace Menus {
class Menu;
class MenuSelector;
}  // namespace Menus

namespace Layers::Controls::ListEditorParts {

// The screen of a list editor without its value type: the title, the entries, the Cancel/Save
// menu and the status line, the keys and the actions on entries. ListEditorBase<G> joins it to
// the caller's list and to the value-typed operations of its subclasses.
class ListEditorCore : public ScreenLayer, public EventHandler {
 public:
  using ItemList = ListItemSelector::ItemList;

  // The pop-up that asks before an entry is deleted; only its eighth row confirms.
  class DeleteConfirmation : public StringSelector {
   public:
    static constexpr int16_t WIDTH = 200;
    static constexpr const char* CONFIRM = "!! Confirm";
    static constexpr const char* CANCEL = ".. cancel";

    DeleteConfirmation(std::string id, int16_t x, int16_t y);
    // True when "!! Confirm" was accepted.
    bool run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);
  };

  static constexpr int16_t ITEM_SELECTOR_XPOS = 100;
  static constexpr int16_t MENU_SELECTOR_XPOS = 80;

  ~ListEditorCore() override;

  // Shows the editor modally; true when the user saved, and the caller's list then holds the
  // edited values. Until then the caller's list is left as it was.
  bool run();

  bool get_save_on_return() const { return save_on_return_; }
  // Leaving with Escape or Home then saves too.
  void set_save_on_return(bool flag);
  // At the selected entry; subclasses place their pop-ups by it.
  SDL_Rect get_selected_item_rect();
  void set_header(std::optional<std::string> left, std::optional<std::string> center,
                  std::optional<std::string> right);

  const std::shared_ptr<ItemList>& get_items() const { return items_; }
  const std::shared_ptr<ListItemSelector>& get_item_selector() const { return item_selector_; }
  const std::shared_ptr<Menus::MenuSelector>& get_menu_selector();
  const std::shared_ptr<Menus::MenuHeaderLayer>& get_header() const { return header_; }
  const std::shared_ptr<Menus::MenuMessageLayer>& get_status() const { return status_; }
  int16_t get_list_ypos() const { return list_y_; }
  int16_t get_menu_ypos();
  bool get_menu_focused() const { return menu_focused_; }
  bool get_moving() const { return moving_; }

  virtual bool confirm_deletion() { return false; }
  virtual bool can_insert() { return true; }
  // None leaves the item out of the menu.
  virtual std::optional<std::string> get_cancel_item_text();
  virtual std::optional<std::string> get_save_item_text();

  void on_keydown_event(const SDL_KeyboardEvent& event) override;

  sigc::signal<void()>& signal_save_on_return_changed() { return signal_save_on_return_changed_; }

 protected:
  // A null help shows no help text.
  ListEditorCore(std::string id, std::string title, std::optional<std::string> help);

  // The value-typed side, which ListEditorBase<G> provides.
  virtual void build_items(ItemList& items) = 0;
  virtual void store_items(const ItemList& items) = 0;
  // A new entry, or null when none was made.
  virtual std::shared_ptr<ListItemBase> make_new_item(const SDL_Rect& selected_item_rect) = 0;
  virtual bool edit_item(ListItemBase& item, unsigned index) = 0;
  virtual bool item_can_be_edited(ListItemBase& item) = 0;
  virtual bool item_can_be_deleted(ListItemBase& item) = 0;
  virtual bool item_deleted(ListItemBase& item) = 0;

 private:
  // The menu asks the subclass for its texts, which a constructor cannot.
  void ensure_menu();
  void focus_entries();
  void focus_menu();
  void leave();
  // Return ends a move, runs the selected menu row or acts on the selected entry.
  void on_accept() override;
  // Escape cancels a move, or leaves.
  void on_cancel() override;
  void activate_entry();
  void insert(bool above);

  std::shared_ptr<ItemList> items_ = std::make_shared<ItemList>();
  bool items_built_ = false;
  std::shared_ptr<Menus::MenuHeaderLayer> header_;
  std::shared_ptr<Menus::MenuMessageLayer> status_;
  int16_t list_y_ = 0;
  int16_t menu_y_ = 0;
  std::shared_ptr<Menus::Menu> menu_;
  std::shared_ptr<ListItemSelector> item_selector_;
  std::shared_ptr<Menus::MenuSelector> menu_selector_;
  bool menu_focused_ = false;
  bool moving_ = false;
  bool saved_ = false;
  bool save_on_return_ = false;
  Lists::Jump jump_;
  sigc::signal<void()> signal_save_on_return_changed_;
};

}  // namespace Layers::Controls::ListEditorParts
