#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Layers/Controls/ListEditorParts/ListItemBase.h"
#include "Layers/Layer.h"
#include "Lists/ListEngine.h"
#include "SdlHandles.h"

namespace Layers::Controls::ListEditorParts {

// The entries of a list editor: a scrolling window of rows around the selection, a move mode in
// which the selected entry travels with the cursor, and type-to-select. It shares the editor's
// item list, so what it inserts, removes and moves is the editor's.
//
// Only the rows of the visible window are drawn, from renderings made when a row first shows:
// a list of a thousand entries opens as fast as a short one, and no surface grows with the list
// (SDL's 16-bit coordinates could not reach the rows of a long one on a single surface).
class ListItemSelector : public Layer, private Lists::ListEngine::Host {
 public:
  using ItemList = std::vector<std::shared_ptr<ListItemBase>>;

  static constexpr const char* EMPTY_LIST_TEXT = "(Empty List): Insert Item";
  static constexpr int EMPTY_LIST_CHARACTERS = 25;
  static constexpr int MAX_CHARACTERS = 50;

  ListItemSelector(std::string id, int16_t x, int16_t y, int16_t height,
                   std::shared_ptr<ItemList> items);
  ~ListItemSelector() override;

  int16_t get_xpos() const { return x_; }
  int16_t get_ypos() const { return y_; }
  // Of the whole list: 2 spacings and a row per entry (one for an empty list).
  int get_height();
  int get_width();
  int get_max_characters();
  int get_visible_items() const { return visible_items_; }
  int get_row_height() const { return font_height_ + item_spacing_; }
  unsigned get_item_count() const { return static_cast<unsigned>(items_->size()); }
  const std::shared_ptr<ItemList>& get_items() const { return items_; }
  unsigned get_selected_index() const { return selected_index_; }
  bool get_moving() const { return moving_; }
  // -1 when not moving.
  int get_move_origin() const { return move_origin_; }
  bool get_selection_shown() const { return selection_shown_; }

  // False at or past the end, and while moving onto the moved entry's own place. While moving the
  // selected entry goes to index.
  bool select_item(unsigned index, bool flip = true);
  bool select_first(bool flip = true);
  bool select_last(bool flip = true);
  // Wrap at the ends except while moving.
  bool select_next(bool flip = true);
  bool select_previous(bool flip = true);
  bool select_next_page(bool flip = true);
  bool select_previous_page(bool flip = true);
  // Selects the (occurrence + 1)-th entry of the first unbroken run of entries whose names start
  // with prefix (case-sensitive), scanning from the first entry; false while moving.
  bool select_item_starting_with(const std::string& prefix, unsigned occurrence);
  bool select_item_named(const std::string& name);
  // Null for an empty list.
  std::shared_ptr<ListItemBase> selected_item() const;

  void add_item(std::shared_ptr<ListItemBase> item);
  // After the selected entry (appended to an empty list); the new entry is then selected.
  void insert_item_after_selected(std::shared_ptr<ListItemBase> item);
  // At the selected index, so the new entry is selected.
  void insert_item_before_selected(std::shared_ptr<ListItemBase> item);
  // Fatal on an empty list. Removing the last entry selects the one above it.
  std::shared_ptr<ListItemBase> remove_selected_item();
  // Forgets every rendering, so that rows are drawn anew from their names.
  void reset();

  void show_selection(bool flip = true);
  void hide_selection(bool flip = true);
  void move_start();
  void move_finish();
  // Puts the moved entry back where it started.
  void move_cancel();

  // At the selected row on the screen: (x, row top - 5, width, 0).
  SDL_Rect get_selected_item_rect();

  // Renderings held now; tests check that they stay bounded.
  std::size_t get_rendered_row_count() const { return rendered_rows_.size(); }

  void draw() override;

  sigc::signal<void()>& signal_selected_index_changed() { return signal_selected_index_changed_; }

 private:
  enum class RowStyle { NORMAL, SELECTED, MOVING };

  int row_count() override { return static_cast<int>(get_item_count()); }
  int selected_row() override { return static_cast<int>(selected_index_); }
  // Sets the selection, carrying the moved entry along while moving; no redraw.
  bool move_to(int row, int old) override;
  // Redraws after a move that was made.
  bool moved(bool made, bool flip);

  void ensure_metrics();
  // Drops the renderings; the metrics follow the entries' names again on the next draw.
  void invalidate();
  void set_selected_index(unsigned index);
  // First and last row of the window (0 and 0 for an empty list).
  std::pair<int, int> window() const;
  RowStyle style_of(unsigned index) const;
  SurfacePtr render_row(const std::string& name, RowStyle style) const;
  SDL_Surface* rendering(unsigned index, RowStyle style);
  void drop_renderings_away_from(unsigned index);
  void move_selected_entry_to(unsigned index);

  std::shared_ptr<ItemList> items_;
  int16_t x_;
  int16_t y_;
  TTF_Font* font_;
  int16_t font_height_;
  int16_t item_spacing_;
  int visible_items_;
  bool metrics_valid_ = false;
  int max_characters_ = 0;
  int width_ = 0;
  int list_height_ = 0;
  SurfacePtr black_background_;
  SurfacePtr white_background_;
  SurfacePtr highlight_background_;
  // Unselected rows by index, and the one selected row with its style.
  std::unordered_map<unsigned, SurfacePtr> rendered_rows_;
  SurfacePtr selected_rendering_;
  int selected_rendering_index_ = -1;
  RowStyle selected_rendering_style_ = RowStyle::NORMAL;
  unsigned selected_index_ = 0;
  bool selection_shown_ = true;
  bool moving_ = false;
  int move_origin_ = -1;
  Lists::ListEngine engine_{*this, {.wrap = true}};
  sigc::signal<void()> signal_selected_index_changed_;
};

}  // namespace Layers::Controls::ListEditorParts
