#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Lists {

// The character a letter jump takes: an ASCII letter or digit, else 0.
char jump_character(uint16_t unicode);
// The UTF-8 text case-folded, for the letter jumps that ignore case.
std::string casefold(const std::string& text);

// The selection of a scrolling list and every rule that moves it: previous and next, pages,
// first and last, letter jumps and the window of rows on screen. It holds no rows and draws
// nothing: its host says how many rows there are and which one is selected, and makes each move.
// What differs between the lists is in its settings.
class ListEngine {
 public:
  // Inclusive range of rows; empty while last < first.
  struct Range {
    int first;
    int last;
    bool empty() const { return last < first; }
    bool contains(int row) const { return row >= first && row <= last; }
    int size() const { return empty() ? 0 : last - first + 1; }
    bool operator==(const Range&) const = default;
  };

  struct Settings {
    // Previous on the first selectable row goes to the last, next on the last to the first.
    bool wrap = false;
    // A second first (or last) in a row returns to where the selection was before the first.
    bool remember_ends = false;
    // Rows the host calls disabled are stepped over; a move onto one goes on to the next enabled.
    bool skip_disabled = false;
  };

  class Host {
   public:
    virtual ~Host() = default;
    virtual int row_count() = 0;
    // -1 when nothing is selected.
    virtual int selected_row() = 0;
    // Selects row; old is the row selected before (-1: none). False refuses the move.
    virtual bool move_to(int row, int old) = 0;
    // Asked only with skip_disabled.
    virtual bool row_enabled(int /*row*/) { return true; }
    // The rows a move may end on: all of them unless the host keeps its own bounds.
    virtual Range selectable_rows() { return {0, row_count() - 1}; }
  };

  ListEngine(Host& host, Settings settings) : host_(host), settings_(settings) {}
  ListEngine(const ListEngine&) = delete;
  ListEngine& operator=(const ListEngine&) = delete;

  const Settings& get_settings() const { return settings_; }
  void set_wrap(bool wrap) { settings_.wrap = wrap; }
  // Where a second first (last) returns to; -1 when it would go to the first (last) row.
  int get_first_memory() const { return first_memory_; }
  int get_last_memory() const { return last_memory_; }
  void forget_ends() {
    first_memory_ = -1;
    last_memory_ = -1;
  }

  // Each returns whether the host made the move; a move forgets where first and last return to.
  // With skip_disabled the first enabled row at or after row.
  bool select(int row);
  bool select_previous();
  bool select_next();
  // By rows, stopping at the ends; false on the end itself or for a page of no rows.
  bool select_previous_page(int rows);
  bool select_next_page(int rows);
  bool select_first();
  bool select_last();

  // The next selectable row after the selection that matches, going round past the last row;
  // the selection itself comes last when selection_last, else never. -1 when none matches.
  int find_after_selection(const std::function<bool(int)>& matches, bool selection_last);
  // The same over the rows of range, selected clamped into it.
  static int find_after(int selected, const Range& rows, bool selection_last,
                        const std::function<bool(int)>& matches);
  // The (n + 1)-th row of the first unbroken run of matching rows at or after from; -1 when the
  // run is shorter or there is none.
  static int nth_of_first_run(int count, int from, int n, const std::function<bool(int)>& matches);

  // The rows on screen while selected is: it stays in row rows / 2 except near the ends.
  static Range window(int selected, int rows, int count);

 private:
  bool select_backward(int row, const Range& rows);
  bool select_end(int& memory, bool last);
  bool selectable(int row) { return !settings_.skip_disabled || host_.row_enabled(row); }

  Host& host_;
  Settings settings_;
  int first_memory_ = -1;
  int last_memory_ = -1;
};

}  // namespace Lists
