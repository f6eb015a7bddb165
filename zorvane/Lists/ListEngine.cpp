/*
 * Works out the row each move should end on and asks the host to make it; the engine keeps no
 * selection itself, only the rows that first and last return to. Previous, next, pages and ends
 * all finish in select, which passes over disabled rows going down, calls move_to and forgets the
 * ends on success. The letter-jump searches and window move nothing and only return a row or a
 * range.
 */
#include "Lists/ListEngine.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace Lists {

// The range tests run on all sixteen bits before the cast: 0x161 cut to eight bits would be 'a'.
char jump_character(uint16_t unicode) {
  const bool letter_or_digit = (unicode >= 'a' && unicode <= 'z') ||
                               (unicode >= 'A' && unicode <= 'Z') ||
                               (unicode >= '0' && unicode <= '9');
  return letter_or_digit ? static_cast<char>(unicode) : 0;
}

std::string casefold(const std::string& text) {
  std::unique_ptr<gchar, decltype(&g_free)> folded(
      g_utf8_casefold(text.c_str(), static_cast<gssize>(text.size())), &g_free);
  return folded ? std::string(folded.get()) : std::string();
}

bool ListEngine::select(int row) {
  if (row < 0) return false;
  const int last = host_.selectable_rows().last;
  int target = row;
  while (target <= last && !selectable(target)) ++target;
  if (target > last) return false;
  if (!host_.move_to(target, host_.selected_row())) return false;
  // Reached only after an accepted move, so a refused one keeps both memories.
  forget_ends();
  return true;
}

bool ListEngine::select_backward(int row, const Range& rows) {
  int target = std::min(row, rows.last);
  while (target >= rows.first && !selectable(target)) --target;
  return target >= rows.first && select(target);
}

bool ListEngine::select_previous() {
  const Range rows = host_.selectable_rows();
  if (rows.empty()) return false;
  const int selected = host_.selected_row();
  // No selection, -1, takes this branch too: previous then does nothing unless wrapping, while
  // next tries row 0.
  if (selected <= rows.first) return settings_.wrap && select_backward(rows.last, rows);
  return select_backward(selected - 1, rows);
}

bool ListEngine::select_next() {
  const Range rows = host_.selectable_rows();
  if (rows.empty()) return false;
  const int selected = host_.selected_row();
  if (selected >= rows.last) return settings_.wrap && select(rows.first);
  return select(selected + 1);
}

bool ListEngine::select_previous_page(int rows) {
  const Range selectable_rows = host_.selectable_rows();
  const int selected = host_.selected_row();
  if (rows <= 0 || selectable_rows.empty() || selected == selectable_rows.first) return false;
  return select(std::max(selected - rows, selectable_rows.first));
}

bool ListEngine::select_next_page(int rows) {
  const Range selectable_rows = host_.selectable_rows();
  const int selected = host_.selected_row();
  if (rows <= 0 || selectable_rows.empty() || selected >= selectable_rows.last) return false;
  return select(std::min(selected + rows, selectable_rows.last));
}

bool ListEngine::select_end(int& memory, bool last) {
  // select takes the row by value, so its forget_ends clears memory without changing the target,
  // and the press after this one starts afresh.
  if (settings_.remember_ends && memory >= 0) return select(memory);
  // Read before the rows are counted: a host may only then find its rows and its selection.
  const int remembered = host_.selected_row();
  const Range rows = host_.selectable_rows();
  if (rows.empty() || !select(last ? rows.last : rows.first)) return false;
  // Stored after select, whose forget_ends would otherwise wipe it.
  if (settings_.remember_ends) memory = remembered;
  return true;
}

bool ListEngine::select_first() { return select_end(first_memory_, false); }
bool ListEngine::select_last() { return select_end(last_memory_, true); }

int ListEngine::find_after_selection(const std::function<bool(int)>& matches, bool selection_last) {
  return find_after(host_.selected_row(), host_.selectable_rows(), selection_last,
                    [&](int row) { return selectable(row) && matches(row); });
}

int ListEngine::find_after(int selected, const Range& rows, bool selection_last,
                           const std::function<bool(int)>& matches) {
  if (rows.empty()) return -1;
  int row = std::clamp(selected, rows.first, rows.last);
  // With rows 0 to 4 and row 2 selected, four steps try 3, 4, 0 and 1; a fifth comes back to 2.
  const int steps = selection_last ? rows.size() : rows.size() - 1;
  for (int n = 0; n < steps; ++n) {
    row = row >= rows.last ? rows.first : row + 1;
    if (matches(row)) return row;
  }
  return -1;
}

int ListEngine::nth_of_first_run(int count, int from, int n,
                                 const std::function<bool(int)>& matches) {
  int start = from;
  while (start < count && !matches(start)) ++start;
  if (start >= count) return -1;
  for (int row = start; row <= start + n; ++row) {
    if (row >= count || !matches(row)) return -1;
  }
  return start + n;
}

ListEngine::Range ListEngine::window(int selected, int rows, int count) {
  int top = std::max(selected - rows / 2, 0);
  const int bottom = std::min(top + rows - 1, count - 1);
  // Near the end the window slides up: row 19 of 20 with five rows gives 17 to 19, then 15 to 19.
  // In a list of three, top goes negative here and the next line sets it back to 0.
  if (bottom - top < rows - 1) top = bottom - rows + 1;
  if (bottom < rows - 1) top = 0;
  return {top, bottom};
}

}  // namespace Lists
