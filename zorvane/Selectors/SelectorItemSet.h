#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SdlHandles.h"

namespace Selectors {

// The per-list companion of a selector: one cached rendering per item, the selected rendering on
// request, idle pre-rendering from the middle outwards, and a plain-text image of the list that
// filters and letter jumps search. Items whose names end with "/" are folder-like: their lines
// are empty, so no search for text ever lists them.
class SelectorItemSet {
 public:
  // What the item set needs of its list.
  class Source {
   public:
    virtual ~Source() = default;
    virtual int get_item_count() = 0;
    virtual std::string get_item_name(int index) = 0;
    virtual std::string get_item_full_name(int index) = 0;
  };

  // Makes the renderings: the browser look in the program. Null draws an empty row.
  class Renderer {
   public:
    virtual ~Renderer() = default;
    virtual SurfacePtr render_item(const std::string& name) = 0;
    virtual SurfacePtr render_selected_item(const std::string& full_name) = 0;
  };

  static constexpr const char* IDLE_NAME = "selector_item_set";

  // Reads every name once. Registers the idle pre-rendering when an interface helper exists.
  SelectorItemSet(Source& source, Renderer& renderer);
  ~SelectorItemSet();
  SelectorItemSet(const SelectorItemSet&) = delete;
  SelectorItemSet& operator=(const SelectorItemSet&) = delete;

  int get_item_count() const { return item_count_; }
  const std::string& get_search_text() const { return search_text_; }
  const std::vector<int>& get_line_starts() const { return line_starts_; }
  // Ascending item indexes of the folder-like items.
  const std::vector<int>& get_folder_indexes() const { return folder_indexes_; }

  // Cached; the item set keeps it. Null for an item whose rendering is empty.
  SDL_Surface* get_item_rendering(int index);
  // Fresh each time; the caller owns it.
  SurfacePtr get_item_selected_rendering(int index);
  // Drops every cached rendering (the look changed); missing ones are made on demand.
  void flush_renderings();
  bool get_all_items_rendered() const { return rendered_count_ == item_count_; }

  // Items whose line matches the pattern (caseless, multi-line: "^" starts every line),
  // ascending and each once; nullopt when there are no items or the pattern does not compile.
  std::optional<std::vector<int>> search(const std::string& pattern) const;
  // The items whose lines hold the given match start positions (bytes, ascending), each once.
  static std::vector<int> items_of_matches(const std::vector<int>& line_starts,
                                           const std::vector<int>& match_starts);

  // One idle pass: renders one item above and one below the middle, working outwards. False
  // when nothing was left to render.
  bool prerender_step();

 private:
  void stop_idle_rendering();

  Source& source_;
  Renderer& renderer_;
  int item_count_ = 0;
  std::vector<SurfacePtr> renderings_;
  std::vector<bool> rendered_;
  int rendered_count_ = 0;
  std::string search_text_;
  std::vector<int> line_starts_;
  std::vector<int> folder_indexes_;
  int up_cursor_ = 0;
  int down_cursor_ = 0;
  // Which item set owns the idle registration: a newer one takes it over.
  unsigned idle_ticket_ = 0;
};

}  // namespace Selectors
