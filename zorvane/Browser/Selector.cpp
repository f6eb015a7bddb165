#include "Browser/Selector.h"

#include <glib.h>

#include <algorithm>
#include <array>

#include "Browser/GameBrowserUI.h"
#include "InterfaceHelper.h"

namespace Browser {

using Range = SelectorGeometry::Range;

namespace {

// Every selector alive, so that a list that makes its rows can take them back from the lists
// that were left.
Selector*& first_selector() {
  static Selector* first = nullptr;
  return first;
}

// A row's surface and how far from its top left anything but the background may show.
struct Row {
  SurfacePtr surface;
  int drawn_width = 0;
  int drawn_height = 0;
};

// Draws source at the row's top left.
void blit_row(SDL_Surface* source, Row& row) {
  if (!source) return;
  SDL_Rect dest{0, 0, 0, 0};
  SDL_BlitSurface(source, nullptr, row.surface.get(), &dest);
  row.drawn_width = std::max(row.drawn_width, std::min<int>(source->w, row.surface->w));
  row.drawn_height = std::max(row.drawn_height, std::min<int>(source->h, row.surface->h));
}

void fill(SDL_Surface* surface, int x, int y, int width, int height, uint32_t rgb) {
  if (width <= 0 || height <= 0) return;
  SDL_Rect rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                static_cast<Uint16>(height)};
  SDL_FillRect(surface, &rect, rgb);
}

// Gives a row that shows other text the background wherever text, drawn next at its top left,
// will not cover what was drawn before. Only text without transparency covers what lies under it.
void clear_for(Row& row, const SDL_Surface* text, uint32_t background) {
  int width = 0;
  int height = 0;
  if (text && (text->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0) {
    width = std::min<int>(text->w, row.surface->w);
    height = std::min<int>(text->h, row.surface->h);
  }
  fill(row.surface.get(), width, 0, row.drawn_width - width, row.drawn_height, background);
  fill(row.surface.get(), 0, height, std::min(width, row.drawn_width), row.drawn_height - height,
       background);
  row.drawn_width = 0;
  row.drawn_height = 0;
}

Range common_rows(const Range& a, const Range& b) {
  const Range both{std::max(a.first, b.first), std::min(a.last, b.last)};
  return both.empty() ? SelectorGeometry::NO_ROWS : both;
}

}  // namespace

// One block of up to 50 rows, of which only those about to be seen have a surface: one each, as
// wide as the list and one row with its spacing high. They always form one contiguous range; a
// row that is no longer wanted gives its surface to the next row that is.
class Selector::Block {
 public:
  Block(BlockSet& set, Range range)
      : set_(set), range_(range), rows_(static_cast<std::size_t>(range.size())) {}
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  const Range& range() const { return range_; }
  const Range& rendered() const { return rendered_; }
  SDL_Surface* row_surface(int d) const {
    return rendered_.contains(d) ? rows_[d - range_.first].surface.get() : nullptr;
  }
  std::size_t bytes() const {
    std::size_t bytes = 0;
    for (const auto& row : rows_) bytes += SelectorItemSet::rendering_size(row.surface.get());
    return bytes;
  }

  void ensure_rows_near(int d);
  void give_rows();
  void draw_selected(int d) { redraw(d, true); }
  void draw_unselected(int d) { redraw(d, false); }

 private:
  SDL_Surface* text_of(int item, bool selected, SurfacePtr& fresh);
  void redraw(int d, bool selected);
  void render_row(int d);

  BlockSet& set_;
  Range range_;
  std::vector<Row> rows_;
  Range rendered_ = SelectorGeometry::NO_ROWS;
};

// The blocks held for one layout and one display list: the block of the selection and its
// neighbours, moved between the upper, middle and lower slot as the selection travels, and the
// row surfaces that change hands between them while they follow it.
class Selector::BlockSet {
 public:
  BlockSet(Selector& selector, SelectorItemSet& items, int16_t item_height, int display_count)
      : selector_(selector),
        items_(items),
        item_height_(item_height),
        display_count_(display_count) {}
  BlockSet(const BlockSet&) = delete;
  BlockSet& operator=(const BlockSet&) = delete;

  Selector& selector() const { return selector_; }
  SelectorItemSet& items() const { return items_; }
  int16_t item_height() const { return item_height_; }

  // A row for text: made, or passed on from a row no longer wanted and cleared for it.
  Row take_row(const SDL_Surface* text) {
    if (spare_.empty()) {
      return Row{selector_.get_ui().get_blank_background_surface(
          SelectorGeometry::ROW_WIDTH, item_height_ + selector_.get_spacing())};
    }
    Row row = std::move(spare_.back());
    spare_.pop_back();
    clear_for(row, text, selector_.get_ui().get_background_color_rgb());
    return row;
  }
  void give_row(Row row) { spare_.push_back(std::move(row)); }

  void ensure(int d) {
    if (d < 0 || d >= display_count_) return;
    const auto target = SelectorGeometry::target_window(display_count_, d);
    if (target != held_) {
      std::array<std::unique_ptr<Block>, 3> slots;
      for (int s = 0; s < 3; ++s) {
        if (target[s] < 0) continue;
        for (int old = 0; old < 3; ++old) {
          if (held_[old] == target[s] && blocks_[old]) slots[s] = std::move(blocks_[old]);
        }
        if (!slots[s]) {
          slots[s] = std::make_unique<Block>(
              *this, SelectorGeometry::block_range(target[s], display_count_));
        }
      }
      // Blocks that left the window hand their rows to those that entered it.
      for (auto& block : blocks_) {
        if (block) block->give_rows();
      }
      blocks_ = std::move(slots);
      held_ = target;
    }
    for (const auto& block : blocks_) {
      if (block) block->ensure_rows_near(d);
    }
    spare_.clear();
  }

  Block* block_for_index(int d) const {
    const int slot = SelectorGeometry::slot_for_index(d, display_count_, held_);
    return slot < 0 ? nullptr : blocks_[slot].get();
  }

  void add_use(RenderingUse& use) const {
    for (const auto& block : blocks_) {
      if (!block) continue;
      ++use.blocks;
      use.block_bytes += block->bytes();
    }
  }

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
  std::vector<Row> spare_;
  std::array<std::unique_ptr<Block>, 3> blocks_;
  SelectorGeometry::BlockWindow held_{-1, -1, -1};
};

void Selector::Block::ensure_rows_near(int d) {
  const Range wanted = SelectorGeometry::rows_near(d, range_, set_.selector().get_rows());
  if (wanted == rendered_) return;
  for (int row = rendered_.first; row <= rendered_.last; ++row) {
    if (!wanted.contains(row)) set_.give_row(std::move(rows_[row - range_.first]));
  }
  rendered_ = common_rows(rendered_, wanted);
  for (const auto& rows : SelectorGeometry::rows_to_render(wanted, rendered_)) {
    for (int row = rows.first; row <= rows.last; ++row) render_row(row);
  }
}

void Selector::Block::give_rows() {
  for (auto& row : rows_) {
    if (row.surface) set_.give_row(std::move(row));
  }
  rendered_ = SelectorGeometry::NO_ROWS;
}

// The selected row's rendering is made fresh, into fresh, each time.
SDL_Surface* Selector::Block::text_of(int item, bool selected, SurfacePtr& fresh) {
  if (!selected) return set_.items().get_item_rendering(item);
  fresh = set_.items().get_item_selected_rendering(item);
  return fresh.get();
}

void Selector::Block::redraw(int d, bool selected) {
  const int item = set_.selector().moves_.item_index(d);
  if (item < 0 || !rendered_.contains(d)) return;
  Row& row = rows_[d - range_.first];
  SDL_Surface* blank = set_.selector().get_ui().get_blank_item_surface();
  blit_row(blank, row);
  // The blank row covers the old text.
  if (blank && row.drawn_height <= blank->h && row.drawn_width <= blank->w) {
    row.drawn_width = 0;
    row.drawn_height = 0;
  }
  SurfacePtr fresh;
  blit_row(text_of(item, selected, fresh), row);
}

void Selector::Block::render_row(int d) {
  const int item = set_.selector().moves_.item_index(d);
  SurfacePtr fresh;
  SDL_Surface* text =
      item < 0 ? nullptr : text_of(item, item == set_.selector().get_selected_index(), fresh);
  Row& row = rows_[d - range_.first];
  row = set_.take_row(text);
  blit_row(text, row);
}

SurfacePtr Selector::LookRenderer::render_item(const std::string& name) {
  return ui_.render_text(name);
}

SurfacePtr Selector::LookRenderer::render_selected_item(const std::string& full_name) {
  return ui_.render_text_selected(full_name);
}

Selector::Selector(std::string id, int16_t xpos, int16_t ypos, std::shared_ptr<GameBrowserUI> ui)
    : Layers::Layer(std::move(id)),
      held_ui_(std::move(ui)),
      ui_(held_ui_ ? held_ui_.get() : &InterfaceHelper::get().get_game_browser_ui()),
      renderer_(*ui_),
      moves_(*this),
      xpos_(xpos),
      ypos_(ypos) {
  next_selector_ = first_selector();
  if (next_selector_) next_selector_->previous_selector_ = this;
  first_selector() = this;
  moves_.set_selected_index(-1);
  update_font();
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
  font_connection_.disconnect();
  colors_connection_.disconnect();
  // Blocks refer to the item set.
  block_set_.reset();
  if (previous_selector_) {
    previous_selector_->next_selector_ = next_selector_;
  } else {
    first_selector() = next_selector_;
  }
  if (next_selector_) next_selector_->previous_selector_ = previous_selector_;
}

int Selector::get_item_count() {
  if (item_count_ < 0) item_count_ = get_itemcount();
  return item_count_;
}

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

void Selector::give_back_rows_of_left_lists() {
  for (Selector* other = first_selector(); other; other = other->next_selector_) {
    if (other != this && other->block_set_ && !other->get_owning_screen())
      other->block_set_.reset();
  }
}

void Selector::ensure_surfaces(int d) {
  auto& items = ensure_item_set();
  if (!block_set_) {
    // A list that is not on a screen draws nothing until it is back, when it makes its rows again.
    give_back_rows_of_left_lists();
    block_set_ =
        std::make_unique<BlockSet>(*this, items, ui_->get_font_height(), get_display_item_count());
  }
  // Before the blocks render, so that the budget keeps what lies near d.
  if (d >= 0 && d < get_display_item_count()) items.set_focus(d);
  block_set_->ensure(d);
}

bool Selector::prepare_move(int d, int old) {
  ensure_surfaces(d);
  Block* block = block_set_->block_for_index(d);
  if (!block || !block->range().contains(d)) return false;
  block->ensure_rows_near(d);
  block->draw_selected(d);
  if (old >= 0 && old != d) {
    Block* old_block = block_set_->block_for_index(old);
    if (old_block && old_block->rendered().contains(old)) old_block->draw_unselected(old);
  }
  return true;
}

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
  const int position =
      moves_.apply_filter(items.get_folder_indexes(), matched ? *matches : std::vector<int>{});
  block_set_.reset();
  if (position >= 0) select_display_item(position, flip);
  signal_rebuilt_.emit();
  return matched;
}

bool Selector::filter(const std::string& pattern) { return apply_filter(pattern, true); }

void Selector::clear_filter() {
  filter_pattern_.reset();
  moves_.clear_display_list();
  rebuild();
}

void Selector::rebuild() {
  block_set_.reset();
  item_set_.reset();
  const int previous = get_selected_index();
  moves_.reset_selection();
  item_count_ = -1;
  // The display list holds indexes of the old items: the new ones are filtered afresh.
  moves_.clear_display_list();
  rebuild_items(previous);
  if (filter_pattern_) {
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
  if (d < 0) d = 0;
  ensure_surfaces(d);
  const auto visible = SelectorGeometry::visible_range(d, rows_, n);
  const auto parts =
      SelectorGeometry::window_parts(visible, n, block_set_->item_height(), spacing_);
  draw_part(parts.first, ypos_);
  if (parts.second) draw_part(*parts.second, ypos_ + parts.first.height);
}

void Selector::draw_part(const SelectorGeometry::WindowPart& part, int y) {
  Block* block = block_set_->block_number(part.block);
  auto target = get_target_layer();
  if (!block || !target) return;
  const int row_height = block_set_->item_height() + spacing_;
  const int first = block->range().first + (part.source_y - spacing_) / row_height;
  const int count = part.height / row_height;
  for (int row = 0; row < count; ++row) {
    target->blit_surface(block->row_surface(first + row), nullptr,
                         SDL_Rect{xpos_, static_cast<Sint16>(y + row * row_height), 0, 0});
  }
}

}  // namespace Browser
