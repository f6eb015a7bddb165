/*
 * Checks the list engine against a host written as a string, so an expected row can be read off
 * the picture. Many tests are tables: for moves, run turns an Op into an engine call, and check
 * compares both the return value and the row selected afterwards. Table cases that move the
 * selection build their own Rows and engine, so neither selection nor remembered ends pass from
 * one case to the next; what depends on earlier moves is tested by several calls on one engine.
 */
#include "Lists/ListEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lists::ListEngine;

// Rows drawn as text, one character a row: '.' enabled, 'x' disabled, '*' the selected row.
// Like a menu, only the rows from the first to the last enabled one may be selected.
class Rows : public ListEngine::Host {
 public:
  // With no '*' find returns npos, which becomes -1 as an int: nothing selected.
  explicit Rows(const std::string& rows)
      : rows_(rows), selected_(static_cast<int>(rows.find('*'))) {
    // The mark becomes an enabled row, so later searches for '.' count it as one.
    if (selected_ >= 0) rows_[selected_] = '.';
  }

  int row_count() override { return static_cast<int>(rows_.size()); }
  int selected_row() override { return selected_; }
  bool move_to(int row, int old) override {
    // Recorded before the refusal, so a test sees the moves that were asked for and not only those
    // made.
    moves.push_back({row, old});
    if (refuse) return false;
    selected_ = row;
    return true;
  }
  bool row_enabled(int row) override { return rows_.at(row) == '.'; }
  ListEngine::Range selectable_rows() override {
    const auto first = rows_.find('.');
    // Without this, both npos values would become -1 and the range {-1, -1} would hold one row.
    if (first == std::string::npos) return {0, -1};
    // Disabled rows between these two stay inside the range, which leaves the engine to step over
    // them: ".x*." gives 0 to 3.
    return {static_cast<int>(first), static_cast<int>(rows_.rfind('.'))};
  }

  struct Move {
    int row, old;
    bool operator==(const Move&) const = default;
  };
  std::vector<Move> moves;
  bool refuse = false;

 private:
  std::string rows_;
  int selected_;
};

enum class Op { Previous, Next, PreviousPage, NextPage, First, Last, Select };

bool run(ListEngine& engine, Op op, int arg) {
  switch (op) {
    case Op::Previous:
      return engine.select_previous();
    case Op::Next:
      return engine.select_next();
    case Op::PreviousPage:
      return engine.select_previous_page(arg);
    case Op::NextPage:
      return engine.select_next_page(arg);
    case Op::First:
      return engine.select_first();
    case Op::Last:
      return engine.select_last();
    case Op::Select:
      return engine.select(arg);
  }
  return false;
}

struct Case {
  const char* name;
  const char* rows;
  ListEngine::Settings options;
  Op op;
  int arg;
  bool moved;
  int selected;
};

void check(const Case& c) {
  Rows rows(c.rows);
  ListEngine engine(rows, c.options);
  EXPECT_EQ(run(engine, c.op, c.arg), c.moved) << c.name;
  EXPECT_EQ(rows.selected_row(), c.selected) << c.name;
}

constexpr ListEngine::Settings kStop{};
constexpr ListEngine::Settings kWrap{.wrap = true};
constexpr ListEngine::Settings kSkip{.skip_disabled = true};
constexpr ListEngine::Settings kWrapSkip{.wrap = true, .skip_disabled = true};

TEST(ListEngine, PreviousAndNextGoRoundTheEndsOnlyWhenWrapping) {
  // A single row wraps onto itself, which still counts as a move because the host accepts it. With
  // nothing selected, next goes from -1 to 0, while previous takes -1 for the top edge and needs
  // wrapping.
  const Case cases[] = {
      {"next", "..*..", kStop, Op::Next, 0, true, 3},
      {"previous", "..*..", kStop, Op::Previous, 0, true, 1},
      {"next on the last row", "....*", kStop, Op::Next, 0, false, 4},
      {"previous on the first row", "*....", kStop, Op::Previous, 0, false, 0},
      {"next on the last row, wrapping", "....*", kWrap, Op::Next, 0, true, 0},
      {"previous on the first row, wrapping", "*....", kWrap, Op::Previous, 0, true, 4},
      {"next on a single row, wrapping", "*", kWrap, Op::Next, 0, true, 0},
      {"next with nothing selected", ".....", kStop, Op::Next, 0, true, 0},
      {"previous with nothing selected", ".....", kStop, Op::Previous, 0, false, -1},
      {"previous with nothing selected, wrapping", ".....", kWrap, Op::Previous, 0, true, 4},
  };
  for (const auto& c : cases) check(c);
}

TEST(ListEngine, DisabledRowsAreSteppedOverUpToTheEnds) {
  // The edges are those of the enabled rows: in "x.*xx" the range is 1 to 2, so next on row 2
  // wraps to 1. Select looks forward only, so row 2 of "*.x" is refused and not turned into row 1.
  const Case cases[] = {
      {"next over a disabled row", ".*x.", kSkip, Op::Next, 0, true, 3},
      {"previous over a disabled row", ".x*.", kSkip, Op::Previous, 0, true, 0},
      {"next before disabled rows at the end", "..*xx", kSkip, Op::Next, 0, false, 2},
      {"previous after disabled rows at the start", "xx*..", kSkip, Op::Previous, 0, false, 2},
      {"wrapping past disabled rows at the end", "x.*xx", kWrapSkip, Op::Next, 0, true, 1},
      {"wrapping past disabled rows at the start", "xx*.x", kWrapSkip, Op::Previous, 0, true, 3},
      {"first is the first enabled row", "x.*.x", kSkip, Op::First, 0, true, 1},
      {"last is the last enabled row", "x.*.x", kSkip, Op::Last, 0, true, 3},
      {"a disabled row selects the next enabled one", "*x.", kSkip, Op::Select, 1, true, 2},
      {"past the last enabled row", "*.x", kSkip, Op::Select, 2, false, 0},
      {"without skipping a disabled row is a row", "*x.", kStop, Op::Select, 1, true, 1},
      {"nothing enabled", "xxx", kWrapSkip, Op::Next, 0, false, -1},
      {"nothing enabled, first", "xxx", kWrapSkip, Op::First, 0, false, -1},
  };
  for (const auto& c : cases) check(c);
}

TEST(ListEngine, PagesStopAtTheEnds) {
  // Pages are clamped even under kWrap: five down from row 6 would be 11 and ends on 9. With
  // nothing selected the sum starts from -1, so three down lands on row 2.
  const Case cases[] = {
      {"page down", "*.........", kStop, Op::NextPage, 3, true, 3},
      {"page down to the end", "......*...", kWrap, Op::NextPage, 5, true, 9},
      {"page down on the last row", ".........*", kWrap, Op::NextPage, 3, false, 9},
      {"page up", ".....*....", kStop, Op::PreviousPage, 3, true, 2},
      {"page up to the start", "..*.......", kWrap, Op::PreviousPage, 5, true, 0},
      {"page up on the first row", "*.........", kWrap, Op::PreviousPage, 3, false, 0},
      {"a page of no rows", "..*..", kStop, Op::NextPage, 0, false, 2},
      {"page down with nothing selected", ".....", kStop, Op::NextPage, 3, true, 2},
      {"page up with nothing selected", ".....", kStop, Op::PreviousPage, 3, true, 0},
      {"a page of one row", "*..", kStop, Op::NextPage, 1, true, 1},
  };
  for (const auto& c : cases) check(c);
}

TEST(ListEngine, AnEmptyListRefusesEveryMove) {
  for (Op op : {Op::Previous, Op::Next, Op::PreviousPage, Op::NextPage, Op::First, Op::Last}) {
    for (const auto& options : {kStop, kWrap, kWrapSkip}) {
      Rows rows("");
      ListEngine engine(rows, options);
      EXPECT_FALSE(run(engine, op, 3)) << static_cast<int>(op);
      // The engine must stop before asking the host, not rely on it to refuse.
      EXPECT_TRUE(rows.moves.empty()) << static_cast<int>(op);
    }
  }
  Rows rows("");
  ListEngine engine(rows, kStop);
  EXPECT_FALSE(engine.select(0));
  EXPECT_FALSE(engine.select(-1));
}

TEST(ListEngine, FirstAndLastReturnToWhereTheSelectionWasWhenRemembering) {
  struct Presses {
    const char* rows;
    bool remember;
    Op op;
    std::vector<int> after_each;
  };
  // The first press stores the old row and the second goes back and clears it, so from row 3 last
  // gives 9, 3, 9. With nothing selected the stored row is -1, which means no memory, and first
  // stays on 0.
  const Presses cases[] = {
      {"...*......", true, Op::First, {0, 3, 0, 3}}, {"...*......", true, Op::Last, {9, 3, 9}},
      {"...*......", false, Op::First, {0, 0, 0}},   {"...*......", false, Op::Last, {9, 9}},
      {"*.........", true, Op::First, {0, 0, 0}},  // back to 0, then nothing to go back to
      {"..........", true, Op::First, {0, 0}},     // nothing was selected
      {"x..*....xx", true, Op::Last, {7, 3, 7}},
  };
  for (const auto& c : cases) {
    Rows rows(c.rows);
    ListEngine engine(rows, {.remember_ends = c.remember, .skip_disabled = true});
    for (int expected : c.after_each) {
      EXPECT_TRUE(run(engine, c.op, 0)) << c.rows;
      EXPECT_EQ(rows.selected_row(), expected) << c.rows;
    }
  }
}

TEST(ListEngine, AnyOtherMoveForgetsWhereFirstAndLastReturn) {
  Rows rows(".....*....");
  ListEngine engine(rows, {.remember_ends = true});
  ASSERT_TRUE(engine.select_first());
  EXPECT_EQ(engine.get_first_memory(), 5);
  ASSERT_TRUE(engine.select_next());
  EXPECT_EQ(engine.get_first_memory(), -1);
  ASSERT_TRUE(engine.select_last());
  // next went from 0 to 1, and that row 1 is what last remembers.
  EXPECT_EQ(engine.get_last_memory(), 1);
  ASSERT_TRUE(engine.select_first());
  EXPECT_EQ(engine.get_last_memory(), -1);
  // The move clears both memories before first stores its own, 9, the row last had reached.
  EXPECT_EQ(engine.get_first_memory(), 9);
}

TEST(ListEngine, ARefusedMoveKeepsTheSelectionAndTellsTheOldRow) {
  Rows rows("..*..");
  ListEngine engine(rows, {.remember_ends = true});
  ASSERT_TRUE(engine.select_last());
  rows.refuse = true;
  EXPECT_FALSE(engine.select_previous());
  EXPECT_EQ(rows.selected_row(), 4);
  EXPECT_EQ(engine.get_last_memory(), 2);
  // Both attempts carry the row they started from: 4 from 2, then the refused 3 from 4.
  EXPECT_EQ(rows.moves, (std::vector<Rows::Move>{{4, 2}, {3, 4}}));
}

TEST(ListEngine, LetterJumpGoesRoundFromTheSelection) {
  // Rows named by their letters; the selected row is marked in the rows text.
  struct JumpCase {
    const char* name;
    const char* rows;
    const char* names;
    char letter;
    bool selection_last;
    int found;
  };
  // In "x..*x" only rows 1 to 3 are gone round, so the 'b' of rows 0 and 4 is left out and 2 is
  // found. With nothing selected, -1 is clamped to row 0, the start, so the first row tried is 1.
  const JumpCase cases[] = {
      {"the next match", "*....", "abcab", 'a', false, 3},
      {"going round past the last row", "...*.", "abcab", 'a', false, 0},
      {"the selection itself never", "*....", "abcde", 'a', false, -1},
      {"the selection itself last", "*....", "abcde", 'a', true, 0},
      {"no match", "..*..", "abcde", 'z', true, -1},
      {"a disabled match is passed over", "*x...", "aaxxa", 'a', false, 4},
      {"disabled rows at the ends are never tried", "x..*x", "babab", 'b', true, 2},
      {"nothing selected counts as the first row", ".....", "aabba", 'a', false, 1},
      {"an empty list", "", "", 'a', true, -1},
  };
  for (const auto& c : cases) {
    Rows rows(c.rows);
    ListEngine engine(rows, kSkip);
    const std::string names = c.names;
    const int found = engine.find_after_selection(
        [&](int row) { return names.at(row) == c.letter; }, c.selection_last);
    EXPECT_EQ(found, c.found) << c.name;
  }
}

TEST(ListEngine, NthOfTheFirstRunCountsOnlyTheFirstUnbrokenRun) {
  const std::string names = "xaabxab";
  const auto is_a = [&](int row) { return names[row] == 'a'; };
  const int count = static_cast<int>(names.size());
  struct RunCase {
    int from, n, found;
  };
  // From 0 the run is rows 1 and 2, so n of 2 reaches the "b" in row 3 and fails. From 3 the next
  // run is row 5 alone.
  const RunCase cases[] = {
      {0, 0, 1}, {0, 1, 2},  {0, 2, -1},  // the run ends before the later "a"
      {3, 0, 5}, {3, 1, -1}, {6, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListEngine::nth_of_first_run(count, c.from, c.n, is_a), c.found)
        << "from " << c.from << " n " << c.n;
  }
  EXPECT_EQ(ListEngine::nth_of_first_run(0, 0, 0, is_a), -1);
}

TEST(ListEngine, TheWindowKeepsTheSelectionInItsMiddleAndWithinTheList) {
  struct WindowCase {
    int selected, rows, count;
    ListEngine::Range window;
  };
  // Of four rows the selection takes the third: 10 - 4 / 2 gives 8 to 11. Row 17 of 20 is the last
  // that fits in the middle of five, and 19 shares its window.
  const WindowCase cases[] = {
      {0, 5, 20, {0, 4}},    {2, 5, 20, {0, 4}},    {10, 5, 20, {8, 12}},
      {19, 5, 20, {15, 19}}, {17, 5, 20, {15, 19}}, {3, 5, 3, {0, 2}},      // fewer rows than fit
      {7, 1, 20, {7, 7}},    {0, 1, 1, {0, 0}},     {19, 1, 20, {19, 19}},  // a window of one row
      {10, 4, 20, {8, 11}},  {0, 5, 0, {0, -1}},                            // an empty list
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListEngine::window(c.selected, c.rows, c.count), c.window)
        << c.selected << " of " << c.count << " in " << c.rows;
  }
}

TEST(ListEngine, OnlyAsciiLettersAndDigitsJump) {
  EXPECT_EQ(Lists::jump_character('a'), 'a');
  EXPECT_EQ(Lists::jump_character('Z'), 'Z');
  EXPECT_EQ(Lists::jump_character('7'), '7');
  // The signs from '/' to '{' sit next to the accepted ranges, to catch a limit that is off by
  // one; 0x161 shares its low byte with 'a'.
  const int others[] = {0, ' ', '-', '_', '/', '@', '[', '`', '{', 0xe9, 0x161, 0x3b1};
  for (const int unicode : others) {
    EXPECT_EQ(Lists::jump_character(static_cast<uint16_t>(unicode)), 0) << unicode;
  }
}

TEST(ListEngine, CaselessJumpsFoldUtf8) {
  EXPECT_EQ(Lists::casefold("AbC"), "abc");
  // The capital is two bytes in UTF-8 and only the second changes, so folding ASCII letters alone
  // would miss it.
  EXPECT_EQ(Lists::casefold("\xc3\x84rger"), "\xc3\xa4rger");  // Ä
  EXPECT_EQ(Lists::casefold(""), "");
}

}  // namespace
