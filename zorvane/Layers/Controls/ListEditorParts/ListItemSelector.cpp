/*
 * Draws a scrolling window of named entries and edits the vector it shares with its owner.
 * Selection requests pass through engine_, and move_to() applies a new row, dragging the entry
 * along while a move is in progress. Sizes and row pictures are cached: operations that change
 * entries must call invalidate(), and ensure_metrics() must run before rows are rendered because
 * it makes their backgrounds. Unselected rows are kept by index, while the highlighted row has a
 * single slot of its own.
 */
#include "Layers/Controls/ListEditorParts/ListItemSelector.h"

#include <glib.h>

#include <algorithm>
#include <iterator>

#include "InterfaceHelper.h"

namespace Layers::Controls::ListEditorParts {

namespace {

// Renderings of unselected rows kept, in windows' worth; past that they are dropped and made
// again as rows show.
constexpr std::size_t kRenderedWindows = 3;

}  // namespace

// The vector is shared, not copied. A null one is replaced by a private empty list so that the
// other methods need no null check. The given height only decides how many rows fit in the window.
ListItemSelector::ListItemSelector(std::string id, int16_t x, int16_t y, int16_t height,
                                   std::shared_ptr<ItemList> items)
    : Layer(std::move(id)), items_(std::move(items)), x_(x), y_(y) {
  if (!items_) {
    g_critical("ListItemSelector: assertion 'items != NULL' failed");
    items_ = std::make_shared<ItemList>();
  }
  InterfaceHelper& helper = InterfaceHelper::get();
  font_ = helper.get_monospaced_font();
  font_height_ = helper.get_monospaced_font_height();
  item_spacing_ = helper.get_monospaced_font_item_spacing();
  visible_items_ = helper.get_monospaced_font_selector_visible_items(height);
}

ListItemSelector::~ListItemSelector() = default;

int ListItemSelector::get_height() {
  ensure_metrics();
  return list_height_;
}

int ListItemSelector::get_width() {
  ensure_metrics();
  return width_;
}

int ListItemSelector::get_max_characters() {
  ensure_metrics();
  return max_characters_;
}

// Recomputes sizes only after invalidate(). The width follows the longest name, capped at
// MAX_CHARACTERS. The height covers all entries, not just the visible ones: spacing 2, row height
// 20 and 5 entries give 2 * 2 + 20 * 5 = 104. An empty list counts as one row, for its placeholder
// text.
void ListItemSelector::ensure_metrics() {
  if (metrics_valid_) return;
  metrics_valid_ = true;
  InterfaceHelper& helper = InterfaceHelper::get();
  const unsigned count = get_item_count();
  if (count == 0) {
    max_characters_ = EMPTY_LIST_CHARACTERS;
  } else {
    int longest = 0;
    for (const auto& item : *items_) {
      longest = std::max(longest, InterfaceHelper::count_chars(item->get_name()));
    }
    max_characters_ = std::min(longest, MAX_CHARACTERS);
  }
  const int old_width = width_;
  width_ = helper.get_monospaced_font_width(max_characters_);
  list_height_ = 2 * item_spacing_ + get_row_height() * static_cast<int>(std::max(count, 1u));
  // The backgrounds depend only on the width, so they are kept when it has not changed.
  if (black_background_ && old_width == width_) return;
  // SDL makes no surface of width 0; a list of empty names still gets one to draw nothing from.
  const int surface_width = std::max(width_, 1);
  black_background_ =
      helper.get_blank_surface_color(surface_width, font_height_, helper.get_black_color());
  white_background_ =
      helper.get_blank_surface_color(surface_width, font_height_, helper.get_white_color());
  highlight_background_ =
      helper.get_blank_surface_color(surface_width, font_height_, helper.get_highlight_color());
}

// Needed after an insertion, removal or rename: pictures are stored by index, so after an
// insertion at row 2 the old picture of row 2 would show the wrong name. The longest name may have
// changed as well.
void ListItemSelector::invalidate() {
  metrics_valid_ = false;
  rendered_rows_.clear();
  selected_rendering_.reset();
  selected_rendering_index_ = -1;
}

void ListItemSelector::set_selected_index(unsigned index) {
  selected_index_ = index;
  signal_selected_index_changed_.emit();
}

// Both ends are inclusive. An empty list returns {0, 0}, so draw() still makes one pass and shows
// the placeholder.
std::pair<int, int> ListItemSelector::window() const {
  const int count = static_cast<int>(get_item_count());
  if (count == 0) return {0, 0};
  const auto shown =
      Lists::ListEngine::window(static_cast<int>(selected_index_), visible_items_, count);
  return {shown.first, shown.last};
}

// The placeholder of an empty list is highlighted even when the selection is hidden. Otherwise a
// hidden selection makes its row look like the rest.
ListItemSelector::RowStyle ListItemSelector::style_of(unsigned index) const {
  if (items_->empty()) return RowStyle::SELECTED;
  if (index != selected_index_ || !selection_shown_) return RowStyle::NORMAL;
  return moving_ ? RowStyle::MOVING : RowStyle::SELECTED;
}

SurfacePtr ListItemSelector::render_row(const std::string& name, RowStyle style) const {
  InterfaceHelper& helper = InterfaceHelper::get();
  SDL_Surface* background = style == RowStyle::NORMAL     ? black_background_.get()
                            : style == RowStyle::SELECTED ? white_background_.get()
                                                          : highlight_background_.get();
  // A row of the screen's format, background and name together, so that drawing it is one
  // plain copy.
  SurfacePtr row(SDL_DisplayFormat(background));
  // If the conversion fails, a plain surface of the same size takes its place and the background
  // is still copied onto it below.
  if (!row) row = helper.get_blank_surface_color(background->w, background->h, SDL_Color{});
  SDL_BlitSurface(background, nullptr, row.get(), nullptr);
  // SDL_ttf makes no surface for empty text, so the bare background is the finished row.
  if (name.empty()) return row;
  const SDL_Color foreground =
      style == RowStyle::SELECTED ? helper.get_black_color() : helper.get_white_color();
  // Shaded text comes with a solid box in this colour, which must equal the row's background or a
  // patch would show around the name.
  const SDL_Color back = style == RowStyle::NORMAL     ? helper.get_black_color()
                         : style == RowStyle::SELECTED ? helper.get_white_color()
                                                       : helper.get_highlight_color();
  SurfacePtr text(TTF_RenderUTF8_Shaded(font_, name.c_str(), foreground, back));
  // The row is the list's width, which cuts long names at max characters.
  if (text) SDL_BlitSurface(text.get(), nullptr, row.get(), nullptr);
  return row;
}

// With 10 visible rows and index 50, rows 40 to 60 stay. The limits are written as sums because
// index - reach would wrap around for an unsigned index below reach. If the cache is still at its
// limit afterwards, it is emptied.
void ListItemSelector::drop_renderings_away_from(unsigned index) {
  // Rows more than a window away; the ones around the selection are likely to show again.
  const unsigned reach = static_cast<unsigned>(visible_items_);
  for (auto it = rendered_rows_.begin(); it != rendered_rows_.end();) {
    const unsigned row = it->first;
    const bool near = row + reach >= index && row <= index + reach;
    it = near ? std::next(it) : rendered_rows_.erase(it);
  }
  if (rendered_rows_.size() >= kRenderedWindows * static_cast<std::size_t>(visible_items_)) {
    rendered_rows_.clear();
  }
}

// The returned surface belongs to a cache and may be freed by a later call, so it should be drawn
// at once, as draw() does. For an empty list style_of() gives SELECTED, which keeps this call out
// of the branch that reads an entry by index without a check.
SDL_Surface* ListItemSelector::rendering(unsigned index, RowStyle style) {
  if (style == RowStyle::NORMAL) {
    if (auto found = rendered_rows_.find(index); found != rendered_rows_.end()) {
      return found->second.get();
    }
    // Room is made before the new picture is stored, so the row just asked for cannot be dropped.
    if (rendered_rows_.size() >= kRenderedWindows * static_cast<std::size_t>(visible_items_)) {
      drop_renderings_away_from(index);
    }
    SurfacePtr made = render_row((*items_)[index]->get_name(), style);
    SDL_Surface* raw = made.get();
    rendered_rows_.emplace(index, std::move(made));
    return raw;
  }
  if (selected_rendering_index_ != static_cast<int>(index) || selected_rendering_style_ != style) {
    selected_rendering_ =
        render_row(items_->empty() ? EMPTY_LIST_TEXT : (*items_)[index]->get_name(), style);
    selected_rendering_index_ = static_cast<int>(index);
    selected_rendering_style_ = style;
  }
  return selected_rendering_.get();
}

// Rows are placed relative to the first one shown: with the window starting at 4, y_ 60 and a row
// height of 20, row 6 is drawn at y 100.
void ListItemSelector::draw() {
  ensure_metrics();
  const auto [first, last] = window();
  const int row_height = get_row_height();
  // Row by row straight into the target: the gaps between rows are the screen's own black.
  for (int i = first; i <= last; ++i) {
    const SDL_Rect at{x_, static_cast<Sint16>(y_ + (i - first) * row_height), 0, 0};
    blit_surface(rendering(static_cast<unsigned>(i), style_of(static_cast<unsigned>(i))), nullptr,
                 at);
  }
}

bool ListItemSelector::move_to(int row, int /*old*/) {
  const auto index = static_cast<unsigned>(row);
  if (moving_) {
    if (index == selected_index_) return false;
    // This must come before set_selected_index(), because it takes the entry from the old
    // selected_index_. In the other order it would remove and reinsert the entry at the target,
    // and nothing would move.
    move_selected_entry_to(index);
  }
  set_selected_index(index);
  return true;
}

// Redraws only when the selection really changed, and passes that result on to the caller.
bool ListItemSelector::moved(bool made, bool flip) {
  if (made) update(flip);
  return made;
}

bool ListItemSelector::select_item(unsigned index, bool flip) {
  if (index >= get_item_count()) return false;
  return moved(engine_.select(static_cast<int>(index)), flip);
}

// The target index counts after the entry has been taken out. In A B C D, moving B from 1 to 3
// leaves A C D and then gives A C D B. The width stays valid, and the caller updates
// selected_index_ itself.
void ListItemSelector::move_selected_entry_to(unsigned index) {
  auto entry = (*items_)[selected_index_];
  items_->erase(items_->begin() + selected_index_);
  items_->insert(items_->begin() + std::min<std::size_t>(index, items_->size()), std::move(entry));
  // The names are the same, so only the renderings by index are wrong now.
  rendered_rows_.clear();
  selected_rendering_index_ = -1;
}

bool ListItemSelector::select_first(bool flip) { return moved(engine_.select_first(), flip); }
bool ListItemSelector::select_last(bool flip) { return moved(engine_.select_last(), flip); }
bool ListItemSelector::select_next(bool flip) { return moved(engine_.select_next(), flip); }
bool ListItemSelector::select_previous(bool flip) { return moved(engine_.select_previous(), flip); }

bool ListItemSelector::select_next_page(bool flip) {
  return moved(engine_.select_next_page(visible_items_), flip);
}

bool ListItemSelector::select_previous_page(bool flip) {
  return moved(engine_.select_previous_page(visible_items_), flip);
}

// Refused during a move, since a jump would carry the moved entry with it. Without a match the
// index is negative and the selection stays.
bool ListItemSelector::select_item_starting_with(const std::string& prefix, unsigned occurrence) {
  if (moving_ || items_->empty()) return false;
  const int index = Lists::ListEngine::nth_of_first_run(
      static_cast<int>(items_->size()), 0, static_cast<int>(occurrence),
      [&](int i) { return (*items_)[i]->get_name().starts_with(prefix); });
  return index >= 0 && select_item(static_cast<unsigned>(index));
}

// The comparison is exact, and among entries with equal names the first is selected.
bool ListItemSelector::select_item_named(const std::string& name) {
  for (std::size_t i = 0; i < items_->size(); ++i) {
    if ((*items_)[i]->get_name() == name) return select_item(static_cast<unsigned>(i));
  }
  return false;
}

// Null for an empty list, where index 0 is already past the end.
std::shared_ptr<ListItemBase> ListItemSelector::selected_item() const {
  if (selected_index_ >= items_->size()) return nullptr;
  return (*items_)[selected_index_];
}

void ListItemSelector::add_item(std::shared_ptr<ListItemBase> item) {
  items_->push_back(std::move(item));
  invalidate();
}

// The new entry ends up selected. With 3 entries and index 1 selected it goes in at 2, and the
// selection follows. In an empty list it lands at 0, where the selection already is, so the index
// must not advance.
void ListItemSelector::insert_item_after_selected(std::shared_ptr<ListItemBase> item) {
  if (items_->empty() || selected_index_ + 1 >= items_->size()) {
    items_->push_back(std::move(item));
  } else {
    items_->insert(items_->begin() + selected_index_ + 1, std::move(item));
  }
  invalidate();
  if (items_->size() >= 2) set_selected_index(selected_index_ + 1);
}

// The index stays the same and now names the new entry, while the previously selected one moves
// down a row. The bound matters for an empty list.
void ListItemSelector::insert_item_before_selected(std::shared_ptr<ListItemBase> item) {
  items_->insert(items_->begin() + std::min<std::size_t>(selected_index_, items_->size()),
                 std::move(item));
  invalidate();
}

// Calling this on an empty list ends the program, as g_error() is fatal. The next entry normally
// slides under the selection; removing the last of 3 moves the selection from 2 to 1. Removing the
// sole entry leaves it at 0.
std::shared_ptr<ListItemBase> ListItemSelector::remove_selected_item() {
  if (items_->empty()) g_error("ListItemSelector:76: List is empty.");
  auto removed = (*items_)[selected_index_];
  items_->erase(items_->begin() + selected_index_);
  invalidate();
  if (selected_index_ > 0 && selected_index_ >= items_->size()) {
    set_selected_index(selected_index_ - 1);
  }
  return removed;
}

// For use after an entry's name changed in place. It does not redraw, so the caller follows it
// with update().
void ListItemSelector::reset() { invalidate(); }

void ListItemSelector::show_selection(bool flip) {
  selection_shown_ = true;
  update(flip);
}

void ListItemSelector::hide_selection(bool flip) {
  selection_shown_ = false;
  update(flip);
}

// The starting index is remembered so that move_cancel() can restore the order.
void ListItemSelector::move_start() {
  move_origin_ = static_cast<int>(selected_index_);
  moving_ = true;
  // The moved entry stops at the ends.
  engine_.set_wrap(false);
  update(true);
}

// The entry has been shifted at each step, so the list is already in its final order and only the
// move state is cleared.
void ListItemSelector::move_finish() {
  moving_ = false;
  engine_.set_wrap(true);
  move_origin_ = -1;
  update(true);
}

// Taking the entry out and putting it back at its origin restores the old order, because the
// others never changed order among themselves. An entry moved from 1 to 4 is taken from 4 and
// inserted at 1. An entry that has not moved needs only the redraw.
void ListItemSelector::move_cancel() {
  moving_ = false;
  engine_.set_wrap(true);
  if (move_origin_ >= 0 && static_cast<unsigned>(move_origin_) != selected_index_) {
    move_selected_entry_to(static_cast<unsigned>(move_origin_));
    set_selected_index(static_cast<unsigned>(move_origin_));
  }
  move_origin_ = -1;
  update(true);
}

// An anchor for pop-ups, with zero height and 5 pixels above the row. With y_ 60, a window
// starting at 4, row 6 selected and a row height of 20, y is 60 - 5 + 40 = 95.
SDL_Rect ListItemSelector::get_selected_item_rect() {
  ensure_metrics();
  const int first = window().first;
  SDL_Rect rect;
  rect.x = x_;
  rect.y =
      static_cast<Sint16>(y_ - 5 + (static_cast<int>(selected_index_) - first) * get_row_height());
  rect.w = static_cast<Uint16>(width_);
  rect.h = 0;
  return rect;
}

}  // namespace Layers::Controls::ListEditorParts
