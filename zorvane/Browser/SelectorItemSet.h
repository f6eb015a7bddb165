#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Browser/SelectorGeometry.h"
#include "SdlHandles.h"

namespace Browser {

// The per-list companion of a selector: the renderings of the items near what is shown, kept
// within a fixed budget and made again on demand, the selected rendering on request, idle
// pre-rendering outwards from the shown item, and a plain-text image of the list that filters
// and letter jumps search, made at the first search. Items whose names end with "/" are
// folder-like: their lines are empty, so no search for text ever lists them.
class SelectorItemSet {
 public:
  // What the item set needs of its list.
  class Source {
   public:
    virtual ~Source() = default;
    virtual int get_item_count() = 0;
    virtual std::string get_item_name(int index) = 0;
    virtual std::string get_item_full_name(int index) = 0;
    // The order in which the items are shown, which pre-rendering and the budget follow. Without
    // a filter every item is shown at its own index.
    virtual int get_display_item_count() { return get_item_count(); }
    // The item shown at display index d, or -1 when none is.
    virtual int get_index_from_display_index(int d) {
      return d >= 0 && d < get_item_count() ? d : -1;
    }
    // Where item i is shown, or -1 when it is hidden.
    virtual int get_display_index_from_index(int i) { return i; }
  };

  // Makes the renderings: the browser look in the program. Null draws an empty row.
  class Renderer {
   public:
    virtual ~Renderer() = default;
    virtual SurfacePtr render_item(const std::string& name) = 0;
    virtual SurfacePtr render_selected_item(const std::string& full_name) = 0;
  };

  static constexpr const char* IDLE_NAME = "selector_item_set";
  // Bytes of renderings kept, whatever the list's length: about 200 rows of long names.
  static constexpr std::size_t RENDERING_BUDGET = 4 * 1024 * 1024;
  // Display rows on either side of the focus that idle time pre-renders: the next block to enter
  // a selector's window lies within two blocks of the selection.
  static constexpr int PRERENDER_RADIUS = 2 * SelectorGeometry::BLOCK_SIZE;

  // Registers the idle pre-rendering when an interface helper exists; it starts from the middle
  // of the list until a focus is set. No name is read before one is rendered or searched.
  SelectorItemSet(Source& source, Renderer& renderer, std::size_t budget = RENDERING_BUDGET);
  ~SelectorItemSet();
  SelectorItemSet(const SelectorItemSet&) = delete;
  SelectorItemSet& operator=(const SelectorItemSet&) = delete;

  int get_item_count() const { return item_count_; }
  // Each of these reads every name once, on the first use of any of them.
  const std::string& get_search_text();
  const std::vector<int>& get_line_starts();
  // Ascending item indexes of the folder-like items.
  const std::vector<int>& get_folder_indexes();

  // The display index shown: idle time pre-renders outwards from it, and when the budget is
  // full the renderings farthest from it are dropped first.
  void set_focus(int display_index);
  int get_focus() const { return focus_; }

  // Kept by the item set until the next rendering is asked for, when the budget may drop it.
  // Null for an item whose rendering is empty.
  SDL_Surface* get_item_rendering(int index);
  // Fresh each time; the caller owns it and the budget does not count it.
  SurfacePtr get_item_selected_rendering(int index);
  // Drops every kept rendering (the look changed); missing ones are made on demand.
  void flush_renderings();
  bool get_all_items_rendered() const { return static_cast<int>(held_.size()) == item_count_; }

  int get_held_rendering_count() const { return static_cast<int>(held_.size()); }
  std::size_t get_held_rendering_bytes() const { return held_bytes_; }
  bool is_rendering_held(int index) const { return held_.count(index) > 0; }
  std::size_t get_rendering_budget() const { return budget_; }
  // Drops the renderings farthest from the focus until the rest fit.
  void set_rendering_budget(std::size_t bytes);
  // What a surface costs: its pixels, palette and headers.
  static std::size_t rendering_size(const SDL_Surface* surface);

  // Items whose line matches the pattern (caseless, multi-line: "^" starts every line),
  // ascending and each once; nullopt when there are no items or the pattern does not compile.
  std::optional<std::vector<int>> search(const std::string& pattern);
  // The items whose lines hold the given match start positions (bytes, ascending), each once.
  static std::vector<int> items_of_matches(const std::vector<int>& line_starts,
                                           const std::vector<int>& match_starts);

  // One idle pass: renders one shown item above and one below the focus, working outwards up to
  // PRERENDER_RADIUS rows away and while the budget has room. False when nothing was left.
  bool prerender_step();

 private:
  struct Held {
    SurfacePtr surface;
    std::size_t bytes;
  };
  // A limit of make_room below every distance.
  static constexpr long ANY_DISTANCE = -1;

  void ensure_search_text();
  void start_idle_rendering();
  void stop_idle_rendering();
  long distance(int index);
  int next_missing_above();
  int next_missing_below();
  SDL_Surface* hold(int index);
  // Drops kept renderings other than keep that lie farther from the focus than `beyond`,
  // farthest first, until the budget has room; false when it still has none.
  bool make_room(int keep, long beyond);
  void drop(int index);

  Source& source_;
  Renderer& renderer_;
  int item_count_ = 0;
  std::unordered_map<int, Held> held_;
  std::size_t held_bytes_ = 0;
  std::size_t budget_;
  bool searchable_ = false;
  std::string search_text_;
  std::vector<int> line_starts_;
  std::vector<int> folder_indexes_;
  int focus_ = 0;
  // Display indexes of idle pre-rendering's progress around the focus.
  int up_cursor_ = 0;
  int down_cursor_ = 0;
  // The budget holds no more near the focus.
  bool window_full_ = false;
  // Which item set owns the idle registration: a newer one takes it over.
  unsigned idle_ticket_ = 0;
};

}  // namespace Browser
