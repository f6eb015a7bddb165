/*
 * Shows one folder or category as a scrolling list and keeps track of the selected row. Items are
 * loaded on first need and kept; the first request for a size, a move or a drawing then renders
 * the whole list onto one surface. Drawing copies only the visible rows from it, and moving the
 * selection repaints just two rows. Row 0 is ".." except in a root list, and an optional choose
 * row comes next, so indexes count these extra rows too. Selection requests go through the shared
 * list engine.
 */
#include "Layers/Controls/Chooser/ChooserSelector.h"

#include <algorithm>

#include "InterfaceHelper.h"

namespace Layers::Controls::Chooser {

namespace {

constexpr int kMaxNameLength = 50;

}  // namespace

ChooserSelector::ChooserSelector(std::string id, int16_t xpos, int16_t ypos, int16_t max_height,
                                 bool is_root, std::optional<std::string> choose_text)
    : Layer(std::move(id)),
      xpos_(xpos),
      ypos_(ypos),
      font_(InterfaceHelper::get().get_monospaced_font()),
      font_height_(InterfaceHelper::get().get_monospaced_font_height()),
      spacing_(InterfaceHelper::get().get_monospaced_font_item_spacing()),
      visible_rows_(InterfaceHelper::get().get_monospaced_font_selector_visible_items(max_height)),
      choose_text_(std::move(choose_text)),
      is_root_(is_root) {}

// Both ends are row indexes and bottom is included, as the row count in draw expects.
ChooserSelector::Window ChooserSelector::window_for(int selected, int visible_rows,
                                                    int item_count) {
  const auto window = Lists::ListEngine::window(selected, visible_rows, item_count);
  return Window{window.first, window.last};
}

int ChooserSelector::find_starting_with(const std::vector<std::string>& names,
                                        const std::string& text, int count) {
  // Index 0 is ".." or the choose item, never a name to jump to.
  return Lists::ListEngine::nth_of_first_run(static_cast<int>(names.size()), 1, count, [&](int i) {
    return names[i].compare(0, text.size(), text) == 0;
  });
}

// The height is known only once the surface is built, so asking for it can load the items.
int ChooserSelector::get_height() {
  ensure_surface();
  return height_;
}

int ChooserSelector::get_width() {
  ensure_surface();
  return width_;
}

unsigned ChooserSelector::get_item_count() { return static_cast<unsigned>(get_items().size()); }

bool ChooserSelector::get_is_choose_item_selected() const {
  // With a choose text, its row is 0 in a root list and 1 below the root, where ".." stands first.
  return choose_text_ && selected_index_ == (is_root_ ? 0 : 1);
}

bool ChooserSelector::get_is_go_back_item_selected() const {
  return !is_root_ && selected_index_ == 0;
}

bool ChooserSelector::get_is_folder_selected() {
  // The items are fetched before selected_index_ is read, because the first load may move the
  // selection to the initial item. The other selected-item getters keep the same order. The range
  // check covers an empty list.
  const auto& items = get_items();
  if (selected_index_ < 0 || selected_index_ >= static_cast<int>(items.size())) return false;
  return items[selected_index_]->get_is_folder();
}

const ChooserSelector::ItemList& ChooserSelector::get_items() {
  ensure_items();
  return *items_;
}

std::string ChooserSelector::get_item_name(int index) {
  const auto& items = get_items();
  if (index < 0 || index >= static_cast<int>(items.size())) return {};
  // The choose row's item is stored with an empty name; its visible text comes from here. Code
  // that reads the item directly, such as selected_item, gets the empty name instead.
  if (choose_text_ && index == (is_root_ ? 0 : 1)) return *choose_text_;
  return items[index]->get_name();
}

// Compares stored names, so the choose row is not found by its visible text. Among equal names the
// first wins.
int ChooserSelector::get_index_of_item_named(const std::string& name) {
  const auto& items = get_items();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[i]->get_name() == name) return i;
  }
  return -1;
}

bool ChooserSelector::select_item(int index) { return engine_.select(index); }

// Moves the highlight by repainting the row left and the row entered.
bool ChooserSelector::move_to(int row, int old) {
  // If the surface is first built here, it is painted with the highlight on the old
  // selected_index_, so this must come before that index changes.
  ensure_surface();
  // The old row is cleared first: were row and old the same, the other order would wipe out the
  // highlight.
  update_item(old, false);
  update_item(row, true);
  selected_index_ = row;
  update(true);
  return true;
}

bool ChooserSelector::select_item_named(const std::string& name) {
  const int index = get_index_of_item_named(name);
  // The -1 for an unknown name is stopped here, and the selection stays as it was.
  return index >= 0 && select_item(index);
}

bool ChooserSelector::select_first() { return engine_.select_first(); }
bool ChooserSelector::select_last() { return engine_.select_last(); }
bool ChooserSelector::select_next() { return engine_.select_next(); }
bool ChooserSelector::select_previous() { return engine_.select_previous(); }
bool ChooserSelector::select_next_page() { return engine_.select_next_page(visible_rows_); }
bool ChooserSelector::select_previous_page() { return engine_.select_previous_page(visible_rows_); }

bool ChooserSelector::select_item_starting_with(const std::string& text, int count) {
  std::vector<std::string> names;
  for (const auto& item : get_items()) names.push_back(item->get_name());
  const int index = find_starting_with(names, text, count);
  return index >= 0 && select_item(index);
}

std::string ChooserSelector::selected_item() {
  const auto& items = get_items();
  if (selected_index_ < 0 || selected_index_ >= static_cast<int>(items.size())) return {};
  return items[selected_index_]->get_name();
}

std::string ChooserSelector::selected_item_id() {
  const auto& items = get_items();
  if (selected_index_ < 0 || selected_index_ >= static_cast<int>(items.size())) return {};
  return items[selected_index_]->get_id();
}

std::optional<std::string> ChooserSelector::selected_item_secondary_id() {
  const auto& items = get_items();
  if (selected_index_ < 0 || selected_index_ >= static_cast<int>(items.size())) {
    return std::nullopt;
  }
  return items[selected_index_]->get_secondary_id();
}

// Returns true when there is nothing to pick, so the caller can go on; otherwise the result of the
// item's own pop-up decides.
bool ChooserSelector::choose_selected_item_secondary_id(uint8_t alpha) {
  const auto& items = get_items();
  if (selected_index_ < 0 || selected_index_ >= static_cast<int>(items.size())) return true;
  const auto& item = items[selected_index_];
  const auto* ids = item->get_secondary_ids();
  // One id needs no question, and neither does an item without a list of ids.
  if (!ids || ids->size() <= 1) return true;
  const Window window = window_for(selected_index_, visible_rows_, static_cast<int>(items.size()));
  const auto x = static_cast<int16_t>(xpos_ + get_width());
  // The pop-up opens level with the selected row on screen: row 7 in a window starting at row 5
  // lies two row heights below ypos_, less 5 pixels.
  const auto y = static_cast<int16_t>(ypos_ + (selected_index_ - window.top) * row_height() - 5);
  return item->choose_secondary_id(x, y, alpha);
}

std::shared_ptr<ChooserSelector::Item> ChooserSelector::create_folder_item(std::string name) {
  return Item::new_folder(std::move(name));
}

std::shared_ptr<ChooserSelector::Item> ChooserSelector::create_file_item(
    std::string name, std::optional<std::string> id) {
  return Item::new_file(std::move(name), std::move(id));
}

void ChooserSelector::draw() {
  const int count = static_cast<int>(get_item_count());
  if (count == 0) return;
  ensure_surface();
  const Window window = window_for(selected_index_, visible_rows_, count);
  // The source is the slice of the full surface that is on view. As bottom is included, a window
  // from 3 to 12 copies 12 + 1 - 3 = 10 rows.
  SDL_Rect source{0, static_cast<Sint16>(window.top * row_height()), static_cast<Uint16>(width_),
                  static_cast<Uint16>((window.bottom + 1 - window.top) * row_height())};
  blit_surface(surface_.get(), &source, SDL_Rect{xpos_, ypos_, 0, 0});
}

void ChooserSelector::ensure_items() {
  // Loading happens once; later calls keep the same items, so changes in the source do not appear
  // in this list.
  if (items_) return;
  signal_scanning_.emit();
  scanning();
  ItemList items;
  populate_items(items);
  // Both inserts go to the front, so ".." must come second to end up in row 0 and push the choose
  // row to 1.
  if (choose_text_) items.insert(items.begin(), create_folder_item(""));
  if (!is_root_) items.insert(items.begin(), create_folder_item(".."));
  // Stored before the name search below, which calls back into this function and would otherwise
  // start loading again.
  items_ = std::move(items);
  if (auto name = get_initial_selected_item_name()) {
    const int index = get_index_of_item_named(*name);
    // A missing name (-1) or a match in row 0 leaves the selection unchanged.
    if (index > 0) selected_index_ = index;
  }
  // Sent only once items_ is set, so a handler can read the finished list.
  signal_scanned_.emit();
  scanned();
}

void ChooserSelector::ensure_surface() {
  if (surface_) return;
  // Counting the rows loads the items and may set selected_index_, which the last loop needs for
  // its highlight.
  const int count = static_cast<int>(get_item_count());
  for (int i = 0; i < count; ++i) {
    name_length_ = std::max(name_length_, static_cast<int>(get_item_name(i).size()));
  }
  // The width follows the longest name up to the limit: lengths of 12 and 72 give 50. Longer text
  // is clipped at the edge of the surface.
  name_length_ = std::min(name_length_, kMaxNameLength);
  auto& helper = InterfaceHelper::get();
  height_ = count * row_height() + 2 * spacing_;
  width_ = helper.get_monospaced_font_width(name_length_);
  // SDL makes no surface of width 0; an empty list still gets one to draw nothing from.
  const int surface_width = std::max(width_, 1);
  row_background_ = InterfaceHelper::get_blank_surface(surface_width, font_height_, 0);
  selected_row_background_ =
      InterfaceHelper::get_blank_surface(surface_width, font_height_, helper.get_white_color_rgb());
  surface_ = InterfaceHelper::get_blank_surface(surface_width, std::max(height_, 1), 0);
  for (int i = 0; i < count; ++i) update_item(i, i == selected_index_);
}

void ChooserSelector::update_item(int index, bool selected) {
  // Without a surface there is nothing to repaint, and an index outside the list, such as an old
  // row of -1, is ignored.
  if (!surface_ || index < 0 || index >= static_cast<int>(get_item_count())) return;
  auto& helper = InterfaceHelper::get();
  SDL_Rect dest{0, static_cast<Sint16>(index * row_height()), 0, 0};
  // The background goes down first and covers the full row, or the previous text would show
  // through behind a changed highlight.
  SDL_BlitSurface(selected ? selected_row_background_.get() : row_background_.get(), nullptr,
                  surface_.get(), &dest);
  const std::string name = get_item_name(index);
  if (name.empty()) return;
  const SDL_Color fg = selected ? helper.get_black_color() : helper.get_white_color();
  const SDL_Color bg = selected ? helper.get_white_color() : helper.get_black_color();
  SurfacePtr text(TTF_RenderUTF8_Shaded(font_, name.c_str(), fg, bg));
  // When rendering fails the row keeps its plain background.
  if (!text) return;
  // SDL_BlitSurface writes the clipped rectangle back into dest, so it is set afresh for the
  // second copy.
  dest = SDL_Rect{0, static_cast<Sint16>(index * row_height()), 0, 0};
  SDL_BlitSurface(text.get(), nullptr, surface_.get(), &dest);
}

}  // namespace Layers::Controls::Chooser
