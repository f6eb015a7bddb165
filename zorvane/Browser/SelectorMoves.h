#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "Lists/ListEngine.h"

namespace Browser {

// The selection of a selector and every rule that moves it: the display list of a filter and its
// map, the moves with the first and last memories, letter jumps and the filter's choice of
// position. It draws nothing; its host readies the rows of a move and redraws. The moves are the
// list engine's over display indexes, without wrapping.
class SelectorMoves : private Lists::ListEngine::Host {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    // The number of items of the list, filter or not.
    virtual int moves_item_count() = 0;
    // Readies the move to display index d from old (-1: none shown); false refuses it.
    virtual bool prepare_move(int d, int old) = 0;
    // The selected item index was set (by a move, a filter or a reset).
    virtual void selected_index_changed() = 0;
  };

  explicit SelectorMoves(Host& host) : host_(host), engine_(*this, {.remember_ends = true}) {}
  SelectorMoves(const SelectorMoves&) = delete;
  SelectorMoves& operator=(const SelectorMoves&) = delete;

  int get_selected_index() const { return selected_index_; }
  // Stores and notifies, nothing more.
  void set_selected_index(int index);
  // The display indexes a second first or last returns to; -1 for none.
  int get_first_memory() const { return engine_.get_first_memory(); }
  int get_last_memory() const { return engine_.get_last_memory(); }

  bool has_display_list() const { return display_list_.has_value(); }
  const std::vector<int>* get_display_list() const {
    return display_list_ ? &*display_list_ : nullptr;
  }
  int get_display_item_count();
  // The item shown at display index d, or -1 when none is.
  int item_index(int d);
  // Where item i is shown, or -1 when it is hidden or out of range.
  int display_index(int i);
  // The selection's display index; -1 when nothing is selected or the selection is hidden.
  int selected_display_index();
  bool has_previous() { return selected_display_index() > 0; }
  bool has_next() { return selected_display_index() < get_display_item_count() - 1; }

  // Every move returns whether the selection changed; none wraps around the ends.
  bool select_display_item(int d);
  bool select_item(int i);
  bool select_previous();
  bool select_next();
  bool select_previous_by(int count);
  bool select_next_by(int count);
  // A second press returns to where the selection was before the first.
  bool select_first();
  bool select_last();
  // The matching items (ascending item indexes) that are shown, in display order.
  std::vector<int> shown_matches(const std::vector<int>& matches);
  // Selects the n-th shown match.
  bool select_match(const std::vector<int>& matches, int n);

  // Shows the folder-like items then the matches (each item once), clears the selection and
  // returns the display index to select: the entry nearest the item selected before.
  int apply_filter(const std::vector<int>& folder_indexes, const std::vector<int>& matches);
  void clear_display_list();
  // Clears the selection and both memories; the display list stays.
  void reset_selection();

  // The position in entries nearest to previous, the first on ties; 0 when previous is
  // outside 0..item_count - 1, -1 when there are no entries.
  static int choose_position(const std::vector<int>& entries, int previous, int item_count);

 private:
  int row_count() override { return get_display_item_count(); }
  int selected_row() override { return selected_display_index(); }
  bool move_to(int d, int old) override;

  Host& host_;
  Lists::ListEngine engine_;
  int selected_index_ = -1;
  std::optional<std::vector<int>> display_list_;
  std::unordered_map<int, int> display_map_;
};

}  // namespace Browser
