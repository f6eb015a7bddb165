/*
 * Runs a modal list-editing screen on a working set of entries that it shares with its entry
 * selector. Keys go either to the entries or to the Cancel/Save menu, depending on menu_focused_,
 * while moving_ changes what accept and cancel mean. Entry actions change the shared vector at
 * once; the caller's list is written after the event loop, and only if saved_ was set. The menu
 * must exist before a run, because its position sets the height left for the entries.
 */
#include "Layers/Controls/ListEditorParts/ListEditorCore.h"

#include "InterfaceHelper.h"
#include "Keys/KeyTable.h"
#include "Layers/Controls/ListEditorParts/ListItemActionSelector.h"
#include "Menus/Menu.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuItemActionType.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"

namespace Layers::Controls::ListEditorParts {

namespace {

constexpr int kScreenHeight = 480;
constexpr uint8_t kBackdropAlpha = 128;
constexpr uint8_t kMenuNameCharacters = 100;

// Seven cancel rows come first, so the confirming row has index 7 and cannot be reached by a
// single step down from the top row.
std::vector<std::string> confirmation_rows() {
  std::vector<std::string> rows(7, ListEditorCore::DeleteConfirmation::CANCEL);
  rows.emplace_back(ListEditorCore::DeleteConfirmation::CONFIRM);
  rows.emplace_back(ListEditorCore::DeleteConfirmation::CANCEL);
  rows.emplace_back(ListEditorCore::DeleteConfirmation::CANCEL);
  return rows;
}

}  // namespace

ListEditorCore::DeleteConfirmation::DeleteConfirmation(std::string id, int16_t x, int16_t y)
    : StringSelector(std::move(id), x, y, WIDTH, confirmation_rows(), 0) {}

bool ListEditorCore::DeleteConfirmation::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  StringSelector::run(backdrop_alpha, backdrop_rgb);
  return selected_item() == CONFIRM;
}

// The entries start one text line below the header: a header at y 20 with height 36 and a font
// height of 18 gives list_y_ 74. The menu is left to ensure_menu().
ListEditorCore::ListEditorCore(std::string id, std::string title, std::optional<std::string> help)
    : ScreenLayer(std::move(id), 0),
      header_(Menus::MenuHeaderLayer::create("header")),
      status_(Menus::MenuMessageLayer::create("status", kScreenHeight)) {
  header_->set_text(std::nullopt, std::move(title), std::nullopt, false);
  if (help) status_->set_help(std::move(help));
  list_y_ = static_cast<int16_t>(header_->get_ypos() + header_->get_height() +
                                 InterfaceHelper::get().get_monospaced_font_height());
}

ListEditorCore::~ListEditorCore() = default;

std::optional<std::string> ListEditorCore::get_cancel_item_text() {
  return Menus::menu_item_action_type_name(Menus::MenuItemActionType::CANCEL);
}

std::optional<std::string> ListEditorCore::get_save_item_text() {
  return Menus::menu_item_action_type_name(Menus::MenuItemActionType::SAVE);
}

// Does its work once; later calls return at the first line, so the item texts and the layout are
// fixed from then on. The menu is stacked upward from the status line: two rows of height 20 above
// a status line at y 440 put menu_y_ at 400. A subclass that returns no text for a row makes the
// menu shorter and leaves more room for entries.
void ListEditorCore::ensure_menu() {
  if (menu_) return;
  menu_ = std::make_shared<Menus::Menu>("");
  if (auto text = get_cancel_item_text())
    menu_->add_item(Menus::MenuItem::create_cancel_item(text));
  if (auto text = get_save_item_text()) menu_->add_item(Menus::MenuItem::create_save_item(text));
  InterfaceHelper& helper = InterfaceHelper::get();
  const int row_height =
      helper.get_monospaced_font_height() + helper.get_monospaced_font_item_spacing();
  const int menu_height = menu_->get_items()->size() * row_height;
  menu_y_ = static_cast<int16_t>(status_->get_ypos() - menu_height);
  menu_selector_ = std::make_shared<Menus::MenuSelector>(
      "list_menu_selector", MENU_SELECTOR_XPOS, menu_y_, menu_, static_cast<int16_t>(menu_height),
      kMenuNameCharacters, 0);
  menu_selector_->set_wrap_selector(false);
  add_layer(header_);
  add_layer(status_);
  add_layer(menu_selector_);
}

const std::shared_ptr<Menus::MenuSelector>& ListEditorCore::get_menu_selector() {
  ensure_menu();
  return menu_selector_;
}

int16_t ListEditorCore::get_menu_ypos() {
  ensure_menu();
  return menu_y_;
}

// The editor must be owned by a shared_ptr, since shared_from_this() is used to push it on the
// screen stack.
bool ListEditorCore::run() {
  ensure_menu();
  // Entries are built once per editor, not once per run. A later run therefore starts from the
  // entries as the previous one left them, including changes that were not saved.
  if (!items_built_) {
    build_items(*items_);
    items_built_ = true;
  }
  const bool ran_before = static_cast<bool>(item_selector_);
  // The old selector has to leave the layer list before its successor with the same id is added.
  // The new one gets the same items_ vector, so its insertions, removals and moves are what
  // store_items() later reads.
  if (item_selector_) remove_layer(item_selector_->get_id());
  item_selector_ =
      std::make_shared<ListItemSelector>("list_item_selector", ITEM_SELECTOR_XPOS, list_y_,
                                         static_cast<int16_t>(menu_y_ - list_y_), items_);
  add_layer(item_selector_);
  saved_ = false;
  moving_ = false;
  menu_focused_ = false;
  jump_ = {};

  InterfaceHelper& helper = InterfaceHelper::get();
  helper.push_screen_layer(std::static_pointer_cast<ScreenLayer>(shared_from_this()), true);
  // The menu selector survives from run to run and may still show the highlight from the last one,
  // although focus has just been given back to the entries.
  if (ran_before) menu_selector_->hide_selection(true);
  item_selector_->select_first();
  process_events();
  helper.pop_screen_layer();
  if (!saved_) return false;
  store_items(*items_);
  return true;
}

void ListEditorCore::set_save_on_return(bool flag) {
  save_on_return_ = flag;
  signal_save_on_return_changed_.emit();
}

// Before the first run there is no selector, so an empty rectangle at the top of the list is
// returned, using the same 5 pixel upward offset as the selector's own rectangle.
SDL_Rect ListEditorCore::get_selected_item_rect() {
  if (item_selector_) return item_selector_->get_selected_item_rect();
  return SDL_Rect{ITEM_SELECTOR_XPOS, static_cast<Sint16>(list_y_ - 5), 0, 0};
}

void ListEditorCore::set_header(std::optional<std::string> left, std::optional<std::string> center,
                                std::optional<std::string> right) {
  header_->set_text(std::move(left), std::move(center), std::move(right), true);
}

void ListEditorCore::on_keydown_event(const SDL_KeyboardEvent& event) {
  const uint16_t unicode = event.keysym.unicode;
  // Typed characters are tried before the key table, but only while the entries have focus. With
  // the menu focused, or when the character is 0, the key goes on to the action lookup.
  if (const char c = Lists::jump_character(unicode); !menu_focused_ && c) {
    jump_.select_in(*item_selector_, c);
    return;
  }
  using Keys::ListAction;
  const ListAction action = Keys::list_action(event.keysym.sym, event.keysym.mod);
  // Accept and cancel keys are used up here and do not reach the switch.
  if (take_answer(Keys::answer_of(action))) return;
  switch (action) {
    case ListAction::PREVIOUS:
      if (menu_focused_) {
        menu_selector_->select_previous(true);
      } else {
        item_selector_->select_previous(true);
      }
      break;
    case ListAction::NEXT:
      if (menu_focused_) {
        menu_selector_->select_next(true);
      } else {
        item_selector_->select_next(true);
      }
      break;
    case ListAction::PREVIOUS_PAGE:
      // Paging is ignored while the menu has focus.
      if (!menu_focused_) item_selector_->select_previous_page(true);
      break;
    case ListAction::NEXT_PAGE:
      if (!menu_focused_) item_selector_->select_next_page(true);
      break;
    // The entries lie above the menu.
    case ListAction::FIRST:
      focus_entries();
      drain_events();
      break;
    case ListAction::LAST:
      focus_menu();
      drain_events();
      break;
    case ListAction::SWITCH_FOCUS:
      if (menu_focused_) {
        focus_entries();
      } else {
        focus_menu();
      }
      drain_events();
      break;
    default:
      break;
  }
}

// During a move this only puts the entry back and the editor stays open; a second cancel is needed
// to leave.
void ListEditorCore::on_cancel() {
  if (moving_) {
    item_selector_->move_cancel();
    moving_ = false;
  } else {
    leave();
  }
}

// Returns early when the entries already have focus, which spares a redraw. The menu is hidden
// without a flip and the entries shown with one, so both changes appear together; focus_menu()
// mirrors this.
void ListEditorCore::focus_entries() {
  if (!menu_focused_) return;
  menu_focused_ = false;
  menu_selector_->hide_selection(false);
  item_selector_->show_selection(true);
}

void ListEditorCore::focus_menu() {
  if (menu_focused_) return;
  menu_focused_ = true;
  item_selector_->hide_selection(false);
  menu_selector_->show_selection(true);
}

void ListEditorCore::leave() {
  if (save_on_return_) saved_ = true;
  signal_quit_event_loop().emit();
}

void ListEditorCore::on_accept() {
  drain_events();
  // Accepting during a move drops the entry where it is and must return here, or the same key
  // press would also open the action pop-up.
  if (moving_) {
    item_selector_->move_finish();
    moving_ = false;
    return;
  }
  if (menu_focused_) {
    if (auto item = menu_selector_->selected_item()) {
      switch (item->get_action()) {
        case Menus::MenuItemActionType::CANCEL:
          // saved_ stays false, so this row discards the changes even when save_on_return_ is set;
          // that flag acts only through leave().
          signal_quit_event_loop().emit();
          break;
        case Menus::MenuItemActionType::SAVE:
          saved_ = true;
          signal_quit_event_loop().emit();
          break;
        default:
          break;
      }
    }
  } else if (items_->empty()) {
    // The "(Empty List): Insert Item" row inserts whatever can_insert() says.
    insert(false);
  } else {
    activate_entry();
  }
  drain_events();
}

// The local shared_ptr keeps the entry alive through the action, even after the selector has
// removed it from the list.
void ListEditorCore::activate_entry() {
  auto entry = item_selector_->selected_item();
  if (!entry) return;
  const SDL_Rect rect = item_selector_->get_selected_item_rect();
  // Pop-ups open at the right edge of the entries: x 100 with a list width of 240 gives 340.
  const auto x = static_cast<int16_t>(rect.x + rect.w);
  const int16_t y = rect.y;
  auto actions = std::make_shared<ListItemActionSelector>(
      "item_action_selector", x, y, item_can_be_edited(*entry), item_can_be_deleted(*entry),
      items_->size() > 1, can_insert());
  switch (actions->run(kBackdropAlpha, 0)) {
    case ListItemActionType::EDIT:
      if (edit_item(*entry, item_selector_->get_selected_index())) {
        // An edit may have changed the name, so cached row pictures and the list width must be
        // dropped before the redraw.
        item_selector_->reset();
        update(true);
      }
      break;
    case ListItemActionType::INSERT_ABOVE:
      insert(true);
      break;
    case ListItemActionType::INSERT_BELOW:
      insert(false);
      break;
    case ListItemActionType::DELETE:
      if (confirm_deletion()) {
        auto confirmation = std::make_shared<DeleteConfirmation>("delete_confirmation", x, y);
        if (!confirmation->run(kBackdropAlpha, 0)) break;
      }
      // The subclass has the last word, after any confirmation; false leaves the entry in the
      // list.
      if (item_deleted(*entry)) {
        item_selector_->remove_selected_item();
        update(true);
      }
      break;
    case ListItemActionType::MOVE:
      item_selector_->move_start();
      // The move itself happens in later key events; selection steps carry the entry along until
      // accept or cancel.
      moving_ = true;
      break;
    case ListItemActionType::NONE:
      break;
  }
}

// The entry goes into the list and is shown before it is edited, so the editor pop-up can be
// placed by its row. If it cannot be edited it stays as made; if the edit returns false it is
// taken out again. When inserting above index 2 the new entry takes index 2, and removing it
// brings the old entry back under that index.
void ListEditorCore::insert(bool above) {
  auto item = make_new_item(item_selector_->get_selected_item_rect());
  if (!item) return;
  if (above) {
    item_selector_->insert_item_before_selected(item);
  } else {
    item_selector_->insert_item_after_selected(item);
  }
  update(true);
  if (!item_can_be_edited(*item)) return;
  const unsigned index = item_selector_->get_selected_index();
  if (edit_item(*item, index)) {
    item_selector_->reset();
  } else {
    item_selector_->remove_selected_item();
    if (!above && index < item_selector_->get_item_count())
      item_selector_->select_item(index, false);
  }
  update(true);
}

}  // namespace Layers::Controls::ListEditorParts
