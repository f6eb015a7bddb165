/*
 * Draws a scrolling list by rendering rows into block surfaces and copying the visible window of
 * them to the screen. Selection calls go through moves_ and then after_move, which asks for an
 * update on a change; prepare_move repaints the rows concerned. draw works out the visible range
 * and copies it from one or two blocks. Blocks refer to the item set, and the block set keeps the
 * display count, so a change of items, filter, font or colours drops the block set and the next
 * ensure_surfaces builds it anew.
 */
#include "Selectors/Selector.h"

#include <glib.h>

#include <array>
#include <cstdio>

#include "GameBrowserUI.h"
#include "InterfaceHelper.h"

namespace Selectors {

using Range = SelectorGeometry::Range;

namespace {

// Block idle functions are named from a counter so that two blocks never share a name.
std::string next_block_idle_name() {
  // Incremented before use, so the first name is "selector-1".
  static unsigned counter = 0;
  char name[32];
  std::snprintf(name, sizeof name, "selector-%u", ++counter);
  return name;
}

void blit_row(SDL_Surface* source, SDL_Surface* target, int y) {
  // Null stands for an empty rendering: the row keeps what it already shows.
  if (!source) return;
  // The cast narrows y to 16 bits, so a row offset within a block has to stay at or below 32767.
  SDL_Rect dest{0, static_cast<Sint16>(y), 0, 0};
  SDL_BlitSurface(source, nullptr, target, &dest);
}

}  // namespace

// One block of up to 50 pre-rendered rows. Its rendered rows always form one contiguous range;
// the rest follows in idle time, a row above and a row below per pass.
class Selector::Block {
 public:
  // The surface starts as blank background with room for the whole range, so rows can be painted
  // in any order. Without an interface helper there is no idle rendering, and rows are painted
  // only when ensure_rows_near or one of the draw functions asks.
  Block(Selector& selector, SelectorItemSet& items, int16_t item_height, Range range)
      : selector_(selector),
        items_(items),
        item_height_(item_height),
        range_(range),
        surface_(selector.get_ui().get_blank_background_surface(
            SelectorGeometry::ROW_WIDTH,
            SelectorGeometry::block_height(range, item_height, selector.get_spacing()))),
        idle_name_(next_block_idle_name()) {
    if (auto* helper = InterfaceHelper::get_if_exists()) {
      helper->connect_idle_function(idle_name_, [this] { idle_pass(); });
      idle_connected_ = true;
    }
  }
  // The idle function captures this, so it must be disconnected before the block goes. Copies are
  // barred for the same reason.
  ~Block() { stop_idle(); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  const Range& range() const { return range_; }
  const Range& rendered() const { return rendered_; }
  SDL_Surface* surface() const { return surface_.get(); }

  void ensure_rows_near(int d) {
    if (done_) return;
    if (rendered_ == range_) {
      done_ = true;
      return;
    }
    const Range wanted = SelectorGeometry::rows_near(d, range_, selector_.get_rows());
    for (const auto& rows : SelectorGeometry::rows_to_render(wanted, rendered_)) {
      for (int row = rows.first; row <= rows.last; ++row) render_row(row);
    }
  }

  // Repaints a row that may already hold the other look. The blank item surface goes first, or the
  // old text would show around the new. d is a position in the display list; item_index turns it
  // into an item index, negative when there is none.
  void draw_selected(int d) {
    const int item = selector_.moves_.item_index(d);
    if (item < 0) return;
    const int y = row_y(d);
    blit_row(selector_.get_ui().get_blank_item_surface(), surface_.get(), y);
    blit_row(items_.get_item_selected_rendering(item).get(), surface_.get(), y);
  }

  void draw_unselected(int d) {
    const int item = selector_.moves_.item_index(d);
    if (item < 0) return;
    const int y = row_y(d);
    blit_row(selector_.get_ui().get_blank_item_surface(), surface_.get(), y);
    blit_row(items_.get_item_rendering(item), surface_.get(), y);
  }

 private:
  int row_y(int d) const {
    return SelectorGeometry::row_offset(d, range_.first, item_height_, selector_.get_spacing());
  }

  // Lays no blank first, unlike the two draw functions, so it suits a row that still shows bare
  // background.
  void render_row(int d) {
    const int item = selector_.moves_.item_index(d);
    if (item < 0) return;
    if (item == selector_.get_selected_index()) {
      blit_row(items_.get_item_selected_rendering(item).get(), surface_.get(), row_y(d));
    } else {
      blit_row(items_.get_item_rendering(item), surface_.get(), row_y(d));
    }
  }

  void idle_pass() {
    const auto rows = SelectorGeometry::idle_rows(range_, rendered_);
    for (int row : rows) render_row(row);
    if (rows.empty()) {
      done_ = true;
      stop_idle();
    }
  }

  void stop_idle() {
    // The flag makes a second call do nothing, so both idle_pass and the destructor may call this.
    if (!idle_connected_) return;
    idle_connected_ = false;
    if (auto* helper = InterfaceHelper::get_if_exists())
      helper->disconnect_idle_function(idle_name_);
  }

  Selector& selector_;
  SelectorItemSet& items_;
  int16_t item_height_;
  Range range_;
  SurfacePtr surface_;
  Range rendered_ = SelectorGeometry::NO_ROWS;
  bool done_ = false;
  std::string idle_name_;
  bool idle_connected_ = false;
};

// The blocks held for one layout and one display list: the block of the selection and its
// neighbours, moved between the upper, middle and lower slot as the selection travels.
class Selector::BlockSet {
 public:
  // The display count is fixed for the life of the set and the block ranges are computed from it,
  // so a changed display list needs a new set.
  BlockSet(Selector& selector, SelectorItemSet& items, int16_t item_height, int display_count)
      : selector_(selector),
        items_(items),
        item_height_(item_height),
        display_count_(display_count) {}
  BlockSet(const BlockSet&) = delete;
  BlockSet& operator=(const BlockSet&) = delete;

  int16_t item_height() const { return item_height_; }

  void ensure(int d) {
    if (d < 0 || d >= display_count_) return;
    // Blocks that stay in the window are moved, not rendered again. When {0, 1, 2} becomes {1, 2,
    // 3}, blocks 1 and 2 move to slots 0 and 1, block 3 is made, and block 0 is left behind in
    // blocks_ until the assignment below destroys it.
    const auto target = SelectorGeometry::target_window(display_count_, d);
    if (target != held_) {
      std::array<std::unique_ptr<Block>, 3> slots;
      for (int s = 0; s < 3; ++s) {
        if (target[s] < 0) continue;
        for (int old = 0; old < 3; ++old) {
          if (held_[old] == target[s] && blocks_[old]) slots[s] = std::move(blocks_[old]);
        }
        if (!slots[s]) {
          slots[s] =
              std::make_unique<Block>(selector_, items_, item_height_,
                                      SelectorGeometry::block_range(target[s], display_count_));
        }
      }
      // Blocks that left the window go here, which ends their idle rendering.
      blocks_ = std::move(slots);
      held_ = target;
    }
    for (const auto& block : blocks_) {
      if (block) block->ensure_rows_near(d);
    }
  }

  // Looks up by display index; null when no held slot covers it, which prepare_move answers with
  // false.
  Block* block_for_index(int d) const {
    const int slot = SelectorGeometry::slot_for_index(d, display_count_, held_);
    return slot < 0 ? nullptr : blocks_[slot].get();
  }

  void add_use(RenderingUse& use) const {
    for (const auto& block : blocks_) {
      if (!block) continue;
      ++use.blocks;
      use.block_bytes += SelectorItemSet::rendering_size(block->surface());
    }
  }

  // Looks up by block number, as the window parts in draw_part give it. Null when that block is
  // not held.
  Block* block_number(int number) const {
    for (int s = 0; s < 3; ++s) {
      if (held_[s] == number) return blocks_[s].get();
    }
    return nullptr;
  }

 private:
  Selector& selector_;
  SelectorItemSet& items_;
  int16_t item_height_;
  int display_count_;
  std::array<std::unique_ptr<Block>, 3> blocks_;
  // The block number in each slot of blocks_, -1 for an empty slot. Both arrays must change
  // together.
  SelectorGeometry::BlockWindow held_{-1, -1, -1};
};

SurfacePtr Selector::LookRenderer::render_item(const std::string& name) {
  return ui_.render_text(name);
}

SurfacePtr Selector::LookRenderer::render_selected_item(const std::string& full_name) {
  return ui_.render_text_selected(full_name);
}

// A ui passed in is kept alive by held_ui_; otherwise the interface helper's own is used by plain
// pointer. update_font runs in the body because it needs ui_ and ypos_.
Selector::Selector(std::string id, int16_t xpos, int16_t ypos, std::shared_ptr<GameBrowserUI> ui)
    : Layers::Layer(std::move(id)),
      held_ui_(std::move(ui)),
      ui_(held_ui_ ? held_ui_.get() : &InterfaceHelper::get().get_game_browser_ui()),
      renderer_(*ui_),
      moves_(*this),
      xpos_(xpos),
      ypos_(ypos) {
  moves_.set_selected_index(-1);
  update_font();
  // Both handlers drop the blocks as well as the cached renderings: block surfaces hold copied
  // pixels, so flushing the item set alone would leave the old look on screen.
  font_connection_ = ui_->signal_font_updated().connect([this] {
    update_font();
    if (item_set_) item_set_->flush_renderings();
  });
  colors_connection_ = ui_->signal_colors_updated().connect([this] {
    reset_surface();
    if (item_set_) item_set_->flush_renderings();
  });
}

Selector::~Selector() {
  // The handlers capture this, and the ui can outlive the selector.
  font_connection_.disconnect();
  colors_connection_.disconnect();
  // Blocks refer to the item set.
  block_set_.reset();
}

int Selector::get_item_count() {
  // A negative count means not yet asked; rebuild sets it back to -1 so that the next call asks
  // the subclass again.
  if (item_count_ < 0) item_count_ = get_itemcount();
  return item_count_;
}

// Row spacing and the number of visible rows follow from font height, screen height and ypos_.
// Blocks laid out with the old values cannot be used further.
void Selector::update_font() {
  const int screen_height = InterfaceHelper::get().get_screen_height();
  const auto layout = SelectorGeometry::layout(ui_->get_font_height(), screen_height, ypos_);
  spacing_ = layout.spacing;
  rows_ = layout.rows;
  reset_surface();
}

void Selector::reset_surface() { block_set_.reset(); }

SelectorItemSet& Selector::ensure_item_set() {
  if (!item_set_)
    item_set_ = std::make_unique<SelectorItemSet>(*this, renderer_, rendering_budget_);
  return *item_set_;
}

void Selector::set_rendering_budget(std::size_t bytes) {
  // Stored here too, because rebuild drops the item set and the next one is made with this value.
  rendering_budget_ = bytes;
  if (item_set_) item_set_->set_rendering_budget(bytes);
}

Selector::RenderingUse Selector::get_rendering_use() const {
  RenderingUse use;
  if (block_set_) block_set_->add_use(use);
  if (item_set_) {
    use.renderings = item_set_->get_held_rendering_count();
    use.rendering_bytes = item_set_->get_held_rendering_bytes();
  }
  return use;
}

void Selector::ensure_surfaces(int d) {
  // The item set has to exist first, since the block set keeps a reference to it.
  auto& items = ensure_item_set();
  if (!block_set_) {
    block_set_ =
        std::make_unique<BlockSet>(*this, items, ui_->get_font_height(), get_display_item_count());
  }
  // Before the blocks render, so that the budget keeps what lies near d.
  if (d >= 0 && d < get_display_item_count()) items.set_focus(d);
  block_set_->ensure(d);
}

// Repaints the newly selected row d and gives the row old its normal look back. False when no held
// block covers d; nothing is repainted then.
bool Selector::prepare_move(int d, int old) {
  ensure_surfaces(d);
  Block* block = block_set_->block_for_index(d);
  if (!block || !block->range().contains(d)) return false;
  block->ensure_rows_near(d);
  block->draw_selected(d);
  // A negative old means nothing was selected before. When old equals d, repainting it would wipe
  // out the selected look just drawn.
  if (old >= 0 && old != d) {
    Block* old_block = block_set_->block_for_index(old);
    if (old_block && old_block->rendered().contains(old)) old_block->draw_unselected(old);
  }
  return true;
}

// The select functions end here, so an update is requested only when the selection really changed.
bool Selector::after_move(bool changed, bool flip) {
  if (changed) update(flip);
  return changed;
}

bool Selector::select_item(int index, bool flip) {
  return after_move(moves_.select_item(index), flip);
}

bool Selector::select_display_item(int display_index, bool flip) {
  return after_move(moves_.select_display_item(display_index), flip);
}

bool Selector::select_previous() { return after_move(moves_.select_previous(), true); }
bool Selector::select_next() { return after_move(moves_.select_next(), true); }
bool Selector::select_previous_by(int count) {
  return after_move(moves_.select_previous_by(count), true);
}
bool Selector::select_next_by(int count) { return after_move(moves_.select_next_by(count), true); }
bool Selector::select_first() { return after_move(moves_.select_first(), true); }
bool Selector::select_last() { return after_move(moves_.select_last(), true); }

bool Selector::select_item_starting_with(const std::string& text, int n) {
  // The text becomes part of a regular expression anchored at line starts. A pattern that does not
  // compile gives nullopt and, like no match, leaves the selection alone.
  const auto matches = ensure_item_set().search("^" + text);
  if (!matches || matches->empty()) return false;
  return after_move(moves_.select_match(*matches, n), true);
}

void Selector::ensure_selection(bool flip) {
  // The first shown item: with a filter, item 0 may be hidden.
  if (get_selected_index() < 0 && get_display_item_count() != 0 && select_display_item(0, flip)) {
    return;
  }
  update(flip);
}

bool Selector::apply_filter(const std::string& pattern, bool flip) {
  filter_pattern_ = pattern;
  auto& items = ensure_item_set();
  const auto matches = items.search(pattern);
  const bool matched = matches && !matches->empty();
  // Folder-like items have empty lines that a text search does not list, so their indexes are
  // handed over separately. No match and a bad pattern both arrive as an empty list.
  const int position =
      moves_.apply_filter(items.get_folder_indexes(), matched ? *matches : std::vector<int>{});
  // The display list has changed, so the old blocks show the wrong rows. They must go before the
  // selection below can render anything.
  block_set_.reset();
  if (position >= 0) select_display_item(position, flip);
  signal_rebuilt_.emit();
  return matched;
}

bool Selector::filter(const std::string& pattern) { return apply_filter(pattern, true); }

void Selector::clear_filter() {
  // Forgotten before rebuild, which would otherwise apply the same pattern again.
  filter_pattern_.reset();
  moves_.clear_display_list();
  rebuild();
}

void Selector::rebuild() {
  // Blocks refer to the item set, so they go first. The new item set is made on demand, after
  // rebuild_items has run.
  block_set_.reset();
  item_set_.reset();
  // Read before the selection is reset, so that rebuild_items can find its way back to the old
  // position.
  const int previous = get_selected_index();
  moves_.reset_selection();
  item_count_ = -1;
  // The display list holds indexes of the old items: the new ones are filtered afresh.
  moves_.clear_display_list();
  rebuild_items(previous);
  if (filter_pattern_) {
    // apply_filter emits signal_rebuilt_ itself, so each path emits it once.
    apply_filter(*filter_pattern_, false);
  } else {
    signal_rebuilt_.emit();
  }
}

void Selector::draw() {
  const int n = get_display_item_count();
  if (n == 0) {
    auto text = ui_->render_text("(no items)");
    blit_surface(text.get(), nullptr, SDL_Rect{xpos_, ypos_, 0, 0});
    return;
  }
  int d = selected_display_index();
  // With nothing selected the list is drawn from its first row.
  if (d < 0) d = 0;
  ensure_surfaces(d);
  const auto visible = SelectorGeometry::visible_range(d, rows_, n);
  // The visible rows may straddle two blocks. The second part then starts right below the first:
  // with ypos_ 100 and a first part 120 high, it goes to y 220.
  const auto parts =
      SelectorGeometry::window_parts(visible, n, block_set_->item_height(), spacing_);
  draw_part(parts.first, ypos_);
  if (parts.second) draw_part(*parts.second, ypos_ + parts.first.height);
}

void Selector::draw_part(const SelectorGeometry::WindowPart& part, int y) {
  Block* block = block_set_->block_number(part.block);
  if (!block) return;
  SDL_Rect source{0, static_cast<Sint16>(part.source_y), SelectorGeometry::ROW_WIDTH,
                  static_cast<Uint16>(part.height)};
  blit_surface(block->surface(), &source, SDL_Rect{xpos_, static_cast<Sint16>(y), 0, 0});
}

}  // namespace Selectors
