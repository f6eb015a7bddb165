/*
 * Exercises the selection rules of SelectorMoves without a screen: a small host supplies the item
 * count, records each announced move and can refuse it. Selections are checked as item indexes,
 * while moves travel along display indexes, which equal the item indexes until a filter puts a
 * shorter list in their place. Applying a filter drops the selection and returns a position, which
 * the caller must then select itself.
 */
#include "Browser/SelectorMoves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Browser::SelectorMoves;

// A list of `count` items whose host accepts every move unless told to refuse.
class MovesHost : public SelectorMoves::Host {
 public:
  explicit MovesHost(int count) : count_(count) {}
  int moves_item_count() override { return count_; }
  // Records the request before answering, so that a refused move can be inspected too. Both
  // arguments are display indexes; old is -1 when nothing was selected.
  bool prepare_move(int d, int old) override {
    prepared.push_back({d, old});
    return !refuse;
  }
  void selected_index_changed() override { ++notifications; }

  struct Move {
    int d, old;
    // Lets EXPECT_EQ compare single moves and whole vectors of them.
    bool operator==(const Move&) const = default;
  };
  std::vector<Move> prepared;
  bool refuse = false;
  int notifications = 0;

 private:
  int count_;
};

enum class Op { Previous, Next, PreviousBy, NextBy, First, Last, Item, Display };

// Turns a table entry into a call. The argument is ignored by Previous, Next, First and Last.
bool run(SelectorMoves& moves, Op op, int arg) {
  switch (op) {
    case Op::Previous:
      return moves.select_previous();
    case Op::Next:
      return moves.select_next();
    case Op::PreviousBy:
      return moves.select_previous_by(arg);
    case Op::NextBy:
      return moves.select_next_by(arg);
    case Op::First:
      return moves.select_first();
    case Op::Last:
      return moves.select_last();
    case Op::Item:
      return moves.select_item(arg);
    case Op::Display:
      return moves.select_display_item(arg);
  }
  // Reached only by a value outside the enumerators.
  return false;
}

// Steps beyond an end are clamped: ten down from item 3 of 8 lands on 7 and succeeds, while the
// same step from 7 fails. Indexes given directly are not clamped but refused.
TEST(SelectorMoves, MovesStopAtTheEndsOfTheList) {
  struct Case {
    const char* name;
    int count, start;
    Op op;
    int arg;
    // The move's return value. True does not mean that the index differs: selecting item 2 while
    // it is selected succeeds as well.
    bool changed;
    int selected;
  };
  const Case cases[] = {
      {"previous on the first item", 10, 0, Op::Previous, 0, false, 0},
      {"previous", 10, 4, Op::Previous, 0, true, 3},
      {"next on the last item", 10, 9, Op::Next, 0, false, 9},
      {"next with nothing selected", 10, -1, Op::Next, 0, true, 0},
      {"previous with nothing selected", 10, -1, Op::Previous, 0, false, -1},
      {"next on an empty list", 0, -1, Op::Next, 0, false, -1},
      {"first on an empty list", 0, -1, Op::First, 0, false, -1},
      {"last on an empty list", 0, -1, Op::Last, 0, false, -1},
      {"page down to the end", 8, 3, Op::NextBy, 10, true, 7},
      {"page down at the end", 8, 7, Op::NextBy, 10, false, 7},
      {"page up to the start", 8, 4, Op::PreviousBy, 10, true, 0},
      {"page up at the start", 8, 0, Op::PreviousBy, 10, false, 0},
      {"a move by nothing", 8, 4, Op::NextBy, 0, false, 4},
      {"page down", 500, 3, Op::NextBy, 10, true, 13},
      {"an item out of range", 10, 2, Op::Item, 10, false, 2},
      {"a display index out of range", 10, 2, Op::Display, -1, false, 2},
      {"the item already selected", 10, 2, Op::Item, 2, true, 2},
  };
  for (const auto& c : cases) {
    MovesHost host(c.count);
    SelectorMoves moves(host);
    // A start of -1 needs no call, since a new SelectorMoves has nothing selected.
    if (c.start >= 0) {
      ASSERT_TRUE(moves.select_item(c.start)) << c.name;
    }
    EXPECT_EQ(run(moves, c.op, c.arg), c.changed) << c.name;
    EXPECT_EQ(moves.get_selected_index(), c.selected) << c.name;
  }
}

// First and Last work as toggles. From 30, First goes to 0 and remembers 30, the second press goes
// back to 30, and the third starts over.
TEST(SelectorMoves, FirstAndLastReturnToWhereTheSelectionWas) {
  struct Case {
    Op op;
    int start;
    std::vector<int> after_each_press;
  };
  const Case cases[] = {
      {Op::First, 30, {0, 30, 0, 30}}, {Op::Last, 30, {99, 30, 99}},
      {Op::First, 0, {0, 0, 0}},  // item 0 stays selected and highlighted
      {Op::Last, 99, {99, 99}},        {Op::First, -1, {0, 0}},  // nothing to return to
  };
  for (const auto& c : cases) {
    MovesHost host(100);
    SelectorMoves moves(host);
    if (c.start >= 0) {
      moves.select_item(c.start);
    }
    // The presses share one SelectorMoves, because the memory has to last from one to the next.
    for (int expected : c.after_each_press) {
      EXPECT_TRUE(run(moves, c.op, 0));
      EXPECT_EQ(moves.get_selected_index(), expected) << "from " << c.start;
    }
  }
}

TEST(SelectorMoves, AnyOtherMoveForgetsTheMemories) {
  MovesHost host(100);
  SelectorMoves moves(host);
  moves.select_item(30);
  moves.select_first();
  // Forgets the 30 remembered by select_first(). The next select_first() therefore goes from 1 to
  // 0 instead of back to 30.
  moves.select_next();
  moves.select_first();
  EXPECT_EQ(moves.get_selected_index(), 0);
  moves.select_last();
  // A memory of item 0 is a real one; -1 stands for none.
  EXPECT_EQ(moves.get_last_memory(), 0);
  EXPECT_FALSE(moves.select_item(100));  // refused, yet it clears the memories
  EXPECT_EQ(moves.get_last_memory(), -1);
  // With the memory cleared, the selection stays at 99 instead of returning to 0.
  EXPECT_TRUE(moves.select_last());
  EXPECT_EQ(moves.get_selected_index(), 99);
}

TEST(SelectorMoves, RefusedMoveLeavesTheSelection) {
  MovesHost host(10);
  SelectorMoves moves(host);
  moves.select_item(4);
  // Set only now, because the host has to accept the selection of item 4 first.
  host.refuse = true;
  EXPECT_FALSE(moves.select_next());
  EXPECT_EQ(moves.get_selected_index(), 4);
  EXPECT_EQ(host.prepared.back(), (MovesHost::Move{5, 4}));
}

TEST(SelectorMoves, HostIsToldTheOldDisplayIndex) {
  MovesHost host(10);
  SelectorMoves moves(host);
  moves.select_next();
  moves.select_next_by(3);
  // The step from no selection reports -1 as the old index; the step by three then goes from 0 to
  // 3.
  EXPECT_EQ(host.prepared, (std::vector<MovesHost::Move>{{0, -1}, {3, 0}}));
  EXPECT_EQ(host.notifications, 2);
}

// The result is a position in the entries, not an item. From 40, both 37 and 43 are 3 away, so the
// earlier entry wins; 42 is only 2 away and beats 37. A previous selection outside the items gives
// position 0.
TEST(SelectorMovesFilter, NearestEntryWinsAndTiesGoToTheFirst) {
  struct Case {
    const char* name;
    std::vector<int> entries;
    int previous, count, position;
  };
  const Case cases[] = {
      {"tie between 37 and 43 from 40", {37, 43}, 40, 100, 0},
      {"nearer above", {37, 42}, 40, 100, 1},
      {"nothing left", {}, 40, 100, -1},
      {"one entry", {90}, 5, 100, 0},
      {"nothing selected before", {3, 7}, -1, 100, 0},
      {"selection beyond the items", {3, 7}, 100, 100, 0},
      {"folders come first", {2, 5, 60, 61}, 59, 100, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectorMoves::choose_position(c.entries, c.previous, c.count), c.position) << c.name;
  }
}

TEST(SelectorMovesFilter, FilterSelectsTheNearestMatch) {
  MovesHost host(100);
  SelectorMoves moves(host);
  moves.select_item(40);
  const int position = moves.apply_filter({}, {37, 43});
  // Filtering has only proposed a position; nothing is selected until the next call.
  EXPECT_EQ(moves.get_selected_index(), -1);
  ASSERT_TRUE(moves.select_display_item(position));
  EXPECT_EQ(moves.get_selected_index(), 37);
  EXPECT_EQ(moves.get_display_item_count(), 2);
  // Steps follow the display list, so the move goes from 37 straight to 43 and ends there.
  EXPECT_TRUE(moves.select_next());
  EXPECT_EQ(moves.get_selected_index(), 43);
  EXPECT_FALSE(moves.select_next());
}

TEST(SelectorMovesFilter, NoMatchLeavesTheFolders) {
  MovesHost host(10);
  SelectorMoves moves(host);
  moves.select_item(7);
  // Of the two folders, 5 is nearer to the old selection 7 than 2 is, so the position is 1.
  const int position = moves.apply_filter({2, 5}, {});
  EXPECT_EQ(*moves.get_display_list(), (std::vector<int>{2, 5}));
  ASSERT_TRUE(moves.select_display_item(position));
  EXPECT_EQ(moves.get_selected_index(), 5);
  EXPECT_EQ(moves.display_index(7), -1);
  // A hidden item has no display index and cannot be selected, though it is within the item count.
  EXPECT_FALSE(moves.select_item(7));
}

TEST(SelectorMovesFilter, NoMatchAndNoFoldersLeavesNothingToSelect) {
  MovesHost host(10);
  SelectorMoves moves(host);
  moves.select_item(3);
  EXPECT_EQ(moves.apply_filter({}, {}), -1);
  EXPECT_EQ(moves.get_display_item_count(), 0);
  EXPECT_EQ(moves.get_selected_index(), -1);
  EXPECT_FALSE(moves.select_next());
  EXPECT_FALSE(moves.select_first());
  EXPECT_FALSE(moves.select_last());
}

// Folder 2 is also among the matches. It keeps its place at the front and is left out of the
// matches that follow, which gives 2, 0, 1, 3.
TEST(SelectorMovesFilter, PatternMatchingEmptyLinesListsFoldersOnce) {
  MovesHost host(4);
  SelectorMoves moves(host);
  moves.apply_filter({2}, {0, 1, 2, 3});
  EXPECT_EQ(*moves.get_display_list(), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_EQ(moves.display_index(2), 0);
  EXPECT_EQ(moves.display_index(3), 3);
}

// The display list is 1, 4, 8, so display index 2 is item 8 and index 3 is out of range.
TEST(SelectorMovesFilter, DisplayIndexesMapBothWays) {
  MovesHost host(10);
  SelectorMoves moves(host);
  moves.apply_filter({1}, {4, 8});
  EXPECT_EQ(moves.item_index(0), 1);
  EXPECT_EQ(moves.item_index(2), 8);
  EXPECT_EQ(moves.item_index(3), -1);
  EXPECT_EQ(moves.item_index(-1), -1);
  EXPECT_EQ(moves.display_index(8), 2);
  moves.select_item(4);
  EXPECT_EQ(moves.selected_display_index(), 1);
  EXPECT_TRUE(moves.has_previous());
  EXPECT_TRUE(moves.has_next());
  moves.clear_display_list();
  // Clearing the list keeps item 4 selected; only its display index changes, from 1 to 4.
  EXPECT_EQ(moves.selected_display_index(), 4);
  EXPECT_EQ(moves.item_index(9), 9);
}

TEST(SelectorMovesJump, UnderAFilterOnlyShownItemsCountInDisplayOrder) {
  MovesHost host(10);
  SelectorMoves moves(host);
  // Shown: folder 5, then matches 1 and 9; item 3 is hidden.
  moves.apply_filter({5}, {1, 9});
  const std::vector<int> letter_matches{3, 5, 9};
  EXPECT_EQ(moves.shown_matches(letter_matches), (std::vector<int>{5, 9}));
  EXPECT_TRUE(moves.select_match({3, 9}, 0));  // the hidden first match does not block the jump
  EXPECT_EQ(moves.get_selected_index(), 9);
  EXPECT_FALSE(moves.select_match({3, 9}, 1));
}

// The second argument counts from zero, so 1 picks the second match, and a number past the last
// match selects nothing.
TEST(SelectorMovesJump, WithoutAFilterTheNthMatchIsSelected) {
  MovesHost host(10);
  SelectorMoves moves(host);
  EXPECT_TRUE(moves.select_match({2, 6}, 1));
  EXPECT_EQ(moves.get_selected_index(), 6);
  EXPECT_FALSE(moves.select_match({2, 6}, 2));
  EXPECT_FALSE(moves.select_match({}, 0));
}

}  // namespace
