/*
 * Keeps a selector's selection as an item index while moves are worked out over display indexes. A
 * request goes to the list engine, which calls back into move_to; there the host may refuse, and
 * otherwise the display index is turned into an item index and stored. A filter replaces the
 * identity mapping between the two kinds of index with a list and its inverse map, which must
 * change together.
 */
#include "Browser/SelectorMoves.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace Browser {

void SelectorMoves::set_selected_index(int index) {
  selected_index_ = index;
  host_.selected_index_changed();
}

int SelectorMoves::get_display_item_count() {
  return display_list_ ? static_cast<int>(display_list_->size()) : host_.moves_item_count();
}

int SelectorMoves::item_index(int d) {
  if (d < 0 || d >= get_display_item_count()) return -1;
  return display_list_ ? (*display_list_)[d] : d;
}

// The map is the inverse of the display list, so a hidden item is simply absent from it.
int SelectorMoves::display_index(int i) {
  if (display_list_) {
    const auto found = display_map_.find(i);
    return found == display_map_.end() ? -1 : found->second;
  }
  return i >= 0 && i < host_.moves_item_count() ? i : -1;
}

int SelectorMoves::selected_display_index() {
  if (selected_index_ < 0) return -1;
  return display_index(selected_index_);
}

bool SelectorMoves::move_to(int d, int old) {
  // Every move tried forgets the ends, one the host refuses too.
  engine_.forget_ends();
  // The host readies the rows while the old selection still stands. A refusal leaves that
  // selection unchanged and sends no notification.
  if (!host_.prepare_move(d, old)) return false;
  set_selected_index(item_index(d));
  return true;
}

bool SelectorMoves::select_display_item(int d) {
  engine_.forget_ends();
  return engine_.select(d);
}

// Under a filter a hidden item becomes display index -1.
bool SelectorMoves::select_item(int i) {
  if (display_list_) return select_display_item(display_index(i));
  return select_display_item(i);
}

bool SelectorMoves::select_previous() { return engine_.select_previous(); }
bool SelectorMoves::select_next() { return engine_.select_next(); }
bool SelectorMoves::select_previous_by(int count) { return engine_.select_previous_page(count); }
bool SelectorMoves::select_next_by(int count) { return engine_.select_next_page(count); }
bool SelectorMoves::select_first() { return engine_.select_first(); }
bool SelectorMoves::select_last() { return engine_.select_last(); }

// The display order may differ from the item order, because a filter lists folders first. Sorting
// by display index makes the n-th match the n-th one seen on screen.
std::vector<int> SelectorMoves::shown_matches(const std::vector<int>& matches) {
  if (!display_list_) return matches;
  std::vector<std::pair<int, int>> shown;  // display index, item index
  for (int item : matches) {
    const int d = display_index(item);
    if (d >= 0) shown.emplace_back(d, item);
  }
  std::sort(shown.begin(), shown.end());
  std::vector<int> result;
  result.reserve(shown.size());
  for (const auto& entry : shown) result.push_back(entry.second);
  return result;
}

bool SelectorMoves::select_match(const std::vector<int>& matches, int n) {
  const auto shown = shown_matches(matches);
  if (n < 0 || n >= static_cast<int>(shown.size())) return false;
  return select_item(shown[n]);
}

// With folder 1, matches 0, 1, 4 and item 3 selected before, the list is 1, 0, 4. The distances 2,
// 3, 1 give position 2. Nothing is selected here; the caller has to select the returned position,
// which is -1 for an empty list.
int SelectorMoves::apply_filter(const std::vector<int>& folder_indexes,
                                const std::vector<int>& matches) {
  const int previous = selected_index_;
  const int item_count = host_.moves_item_count();
  std::vector<int> list = folder_indexes;
  // A pattern that matches empty lines also matches the folders, which are listed already.
  const std::unordered_set<int> folders(folder_indexes.begin(), folder_indexes.end());
  for (int item : matches) {
    if (!folders.count(item)) list.push_back(item);
  }
  const int position = choose_position(list, previous, item_count);
  display_map_.clear();
  // Has to run before the list is moved from on the next statement.
  for (int p = 0; p < static_cast<int>(list.size()); ++p) display_map_[list[p]] = p;
  display_list_ = std::move(list);
  // Comes last, so that a host reading the display list in its notification sees the new one.
  set_selected_index(-1);
  return position;
}

// The selection survives because it is an item index, and without a list it is also its own
// display index.
void SelectorMoves::clear_display_list() {
  display_list_.reset();
  display_map_.clear();
}

void SelectorMoves::reset_selection() {
  engine_.forget_ends();
  set_selected_index(-1);
}

int SelectorMoves::choose_position(const std::vector<int>& entries, int previous, int item_count) {
  if (entries.empty()) return -1;
  if (entries.size() == 1 || previous < 0 || previous >= item_count) return 0;
  int best = 0;
  for (int p = 1; p < static_cast<int>(entries.size()); ++p) {
    // The strict comparison keeps the earlier entry on a tie: entries 2 and 6 with previous 4 give
    // position 0.
    if (std::abs(entries[p] - previous) < std::abs(entries[best] - previous)) best = p;
  }
  return best;
}

}  // namespace Browser
