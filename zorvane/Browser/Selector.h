#pragma once

#include <sigc++/signal.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Browser/SelectorGeometry.h"
#include "Browser/SelectorItemSet.h"
#include "Browser/SelectorMoves.h"
#include "Layers/Layer.h"

namespace Browser {

class GameBrowserUI;

// The game browser's scrolling list: one column of named items in the browser look with the
// selection highlighted. Items are rendered into blocks of 50, at most three held at a time, of
// which only the rows about to be seen have surfaces; the visible rows are copied from one or two
// blocks. The renderings of the items near the selection are made in idle time. A list that is
// left gives its rows back when another list makes its own. Subclasses supply the items.
class Selector : public Layers::Layer, public SelectorItemSet::Source, private SelectorMoves::Host {
 public:
  ~Selector() override;

  // Reloads the items; previous is the item index selected before (-1: none). A subclass that
  // finds the same item again selects it with select_item(index, false).
  virtual void rebuild_items(int previous) = 0;
  virtual int get_itemcount() = 0;
  // A name ending with "/" marks a folder-like item.
  std::string get_item_name(int index) override = 0;
  // Shown while the item is selected.
  std::string get_item_full_name(int index) override = 0;

  int16_t get_xpos() const { return xpos_; }
  void set_xpos(int16_t x) { xpos_ = x; }
  int16_t get_ypos() const { return ypos_; }
  void set_ypos(int16_t y) { ypos_ = y; }
  int get_rows() const { return rows_; }
  int16_t get_spacing() const { return spacing_; }
  GameBrowserUI& get_ui() const { return *ui_; }

  int get_selected_index() const { return moves_.get_selected_index(); }
  // Stores and notifies, nothing more: no check, no redraw.
  void set_selected_index(int index) { moves_.set_selected_index(index); }
  // The cached item count.
  int get_item_count() override;
  int get_display_item_count() override { return moves_.get_display_item_count(); }
  // The item shown at display index d, or -1 when none is.
  int get_index_from_display_index(int d) override { return moves_.item_index(d); }
  // Where item i is shown, or -1 when it is hidden.
  int get_display_index_from_index(int i) override { return moves_.display_index(i); }
  int selected_display_index() { return moves_.selected_display_index(); }
  bool get_has_previous() { return moves_.has_previous(); }
  bool get_has_next() { return moves_.has_next(); }
  const std::optional<std::string>& get_filter_pattern() const { return filter_pattern_; }

  // Reloads the items. A filter in force is applied again to the new items.
  void rebuild();
  // Shows the folder-like items and the items matching pattern; false when nothing matched.
  bool filter(const std::string& pattern);
  void clear_filter();
  // Selects the first shown item when nothing is selected; redraws either way.
  void ensure_selection(bool flip);

  // Each returns whether the selection changed; all but the first two flip the screen.
  bool select_item(int index, bool flip);
  bool select_display_item(int display_index, bool flip);
  bool select_previous();
  bool select_next();
  bool select_previous_by(int count);
  bool select_next_by(int count);
  bool select_previous_page() { return select_previous_by(rows_); }
  bool select_next_page() { return select_next_by(rows_); }
  bool select_first();
  bool select_last();
  // The n-th shown item whose name starts with text (a regular expression).
  bool select_item_starting_with(const std::string& text, int n);

  void draw() override;

  // What the renderings held cost: the blocks, and the item set's renderings within its budget.
  struct RenderingUse {
    int blocks = 0;
    std::size_t block_bytes = 0;
    int renderings = 0;
    std::size_t rendering_bytes = 0;
  };
  RenderingUse get_rendering_use() const;

  sigc::signal<void()>& signal_loading() { return signal_loading_; }
  sigc::signal<void()>& signal_rebuilt() { return signal_rebuilt_; }
  // The selected-index property changed.
  sigc::signal<void()>& signal_selected_index_changed() { return signal_selected_index_changed_; }

 protected:
  // ui may be null: the interface helper's shared look.
  Selector(std::string id, int16_t xpos, int16_t ypos, std::shared_ptr<GameBrowserUI> ui = nullptr);

  SelectorItemSet& ensure_item_set();
  // The budget of the item set's renderings, for this one and those made after it.
  void set_rendering_budget(std::size_t bytes);

 private:
  class Block;
  class BlockSet;
  class LookRenderer : public SelectorItemSet::Renderer {
   public:
    explicit LookRenderer(GameBrowserUI& ui) : ui_(ui) {}
    SurfacePtr render_item(const std::string& name) override;
    SurfacePtr render_selected_item(const std::string& full_name) override;

   private:
    GameBrowserUI& ui_;
  };

  int moves_item_count() override { return get_item_count(); }
  bool prepare_move(int d, int old) override;
  void selected_index_changed() override { signal_selected_index_changed_.emit(); }

  void update_font();
  void reset_surface();
  void give_back_rows_of_left_lists();
  void ensure_surfaces(int d);
  bool apply_filter(const std::string& pattern, bool flip);
  bool after_move(bool changed, bool flip);
  void draw_part(const SelectorGeometry::WindowPart& part, int y);

  std::shared_ptr<GameBrowserUI> held_ui_;
  GameBrowserUI* ui_;
  LookRenderer renderer_;
  std::unique_ptr<BlockSet> block_set_;
  SelectorMoves moves_;
  int rows_ = 1;
  int16_t spacing_ = 0;
  std::optional<std::string> filter_pattern_;
  int16_t xpos_;
  int16_t ypos_;
  std::unique_ptr<SelectorItemSet> item_set_;
  std::size_t rendering_budget_ = SelectorItemSet::RENDERING_BUDGET;
  int item_count_ = -1;
  sigc::signal<void()> signal_loading_;
  sigc::signal<void()> signal_rebuilt_;
  sigc::signal<void()> signal_selected_index_changed_;
  sigc::connection font_connection_;
  sigc::connection colors_connection_;
  Selector* previous_selector_ = nullptr;
  Selector* next_selector_ = nullptr;
};

}  // namespace Browser
