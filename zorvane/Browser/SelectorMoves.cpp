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

bool SelectorMoves::select_display_item(int d) {
  first_memory_ = -1;
  last_memory_ = -1;
  if (d < 0 || d >= get_display_item_count()) return false;
  const int old = selected_display_index();
  if (!host_.prepare_move(d, old)) return false;
  set_selected_index(item_index(d));
  return true;
}

bool SelectorMoves::select_item(int i) {
  if (display_list_) return select_display_item(display_index(i));
  return select_display_item(i);
}

bool SelectorMoves::select_previous() {
  const int current = selected_display_index();
  if (current <= 0) return false;
  return select_display_item(current - 1);
}

bool SelectorMoves::select_next() {
  const int current = selected_display_index();
  if (current >= get_display_item_count() - 1) return false;
  return select_display_item(current + 1);
}

bool SelectorMoves::select_previous_by(int count) {
  const int current = selected_display_index();
  if (count == 0 || current == 0) return false;
  return select_display_item(std::max(current - count, 0));
}

bool SelectorMoves::select_next_by(int count) {
  const int current = selected_display_index();
  const int n = get_display_item_count();
  if (count == 0 || current == n - 1) return false;
  return select_display_item(std::min(current + count, n - 1));
}

bool SelectorMoves::select_remembered(int& memory, int end_display_index) {
  if (memory < 0) {
    const int remembered = selected_index_;
    if (!select_display_item(end_display_index)) return false;
    memory = remembered;
    return true;
  }
  return select_display_item(display_index(memory));
}

bool SelectorMoves::select_first() { return select_remembered(first_memory_, 0); }

bool SelectorMoves::select_last() {
  return select_remembered(last_memory_, get_display_item_count() - 1);
}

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
  for (int p = 0; p < static_cast<int>(list.size()); ++p) display_map_[list[p]] = p;
  display_list_ = std::move(list);
  set_selected_index(-1);
  return position;
}

void SelectorMoves::clear_display_list() {
  display_list_.reset();
  display_map_.clear();
}

void SelectorMoves::reset_selection() {
  first_memory_ = -1;
  last_memory_ = -1;
  set_selected_index(-1);
}

int SelectorMoves::choose_position(const std::vector<int>& entries, int previous, int item_count) {
  if (entries.empty()) return -1;
  if (entries.size() == 1 || previous < 0 || previous >= item_count) return 0;
  int best = 0;
  for (int p = 1; p < static_cast<int>(entries.size()); ++p) {
    if (std::abs(entries[p] - previous) < std::abs(entries[best] - previous)) best = p;
  }
  return best;
}

}  // namespace Browser
