/*
 * Checks the layout, navigation and search arithmetic of ValueSelectorBase by calling its static
 * functions with plain numbers and strings, so no selector or screen is built. Larger tests loop
 * over a table of inputs and expected results. A failed EXPECT does not stop the loop, and its
 * message names the inputs because the line number alone would not tell which row failed. Empty
 * lists and zero sizes are covered beside the ordinary values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/ValueSelectorBase.h"

using Layers::Controls::ValueSelectorBase;

namespace {

// On a screen 480 high, y 333 with height 148 ends at 481, so the popup moves up one row of 28 to
// 305. From 460 it is 128 over, which takes five rows, or 140, giving 320. Moving by whole rows
// keeps it in line with the row grid it started from.
TEST(ValueSelectorLogicTest, PopupNearTheBottomMovesUpByWholeRows) {
  struct Case {
    int16_t y;
    int popup_height;
    int row_height;
    int16_t expected;
  };
  const Case cases[] = {
      {100, 148, 28, 100},  // fits
      {332, 148, 28, 332},  // ends exactly on the bottom edge
      {333, 148, 28, 305},  // one pixel over: a whole row up
      {460, 148, 28, 320},  // several rows up
      {470, 36, 28, 442},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueSelectorBase::place_y(c.y, c.popup_height, c.row_height, 480), c.expected)
        << "y " << c.y << ", height " << c.popup_height;
  }
}

// Half of 480 is 240, which holds 8 whole rows of 28. A row of 300 would leave none, and so would
// a count of 0; both are raised to 1.
TEST(ValueSelectorLogicTest, VisibleRowsAreHalfAScreenAtMostTheCountAndAtLeastOne) {
  struct Case {
    int row_height;
    unsigned count;
    int expected;
  };
  const Case cases[] = {{28, 20, 8}, {28, 3, 3}, {28, 8, 8}, {28, 1, 1}, {28, 0, 1}, {300, 5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ValueSelectorBase::visible_rows(480, c.row_height, c.count), c.expected)
        << "row height " << c.row_height << ", count " << c.count;
  }
}

// Both ends of the window are inclusive. Half the visible rows go before the selection: for 10
// with 8 visible, 10 - 4 = 6, giving 6..13. Selection 3 would start at -1 and is held at 0, while
// 19 would start at 15 and is held at 12 so that the last row is 19.
TEST(ValueSelectorLogicTest, WindowCentresTheSelectionWithoutRunningPastEitherEnd) {
  struct Case {
    int selected, visible, count;
    ValueSelectorBase::Window expected;
  };
  const Case cases[] = {
      {0, 8, 20, {0, 7}},   {3, 8, 20, {0, 7}},    {5, 8, 20, {1, 8}},
      {10, 8, 20, {6, 13}}, {16, 8, 20, {12, 19}}, {19, 8, 20, {12, 19}},
      {2, 3, 3, {0, 2}},    {0, 1, 1, {0, 0}},     {7, 8, 8, {0, 7}},
  };
  for (const Case& c : cases) {
    const auto window = ValueSelectorBase::visible_window(c.selected, c.visible, c.count);
    EXPECT_EQ(window, c.expected) << "selected " << c.selected << " of " << c.count << ": "
                                  << window.first << ".." << window.last;
  }
}

// The result is the smaller argument, but at least 1.
TEST(ValueSelectorLogicTest, RowsAreAsWideAsTheLongestNameWithinTheMaximumAndNeverEmpty) {
  EXPECT_EQ(ValueSelectorBase::fit_characters(20, 5), 5);
  EXPECT_EQ(ValueSelectorBase::fit_characters(5, 20), 5);
  EXPECT_EQ(ValueSelectorBase::fit_characters(20, 0), 1);
  EXPECT_EQ(ValueSelectorBase::fit_characters(0, 3), 1);
}

// With 20 items and 8 visible rows, Up and Down wrap at the ends, while Left and Right move by 8
// and stop there: 5 - 8 gives 0 and 15 + 8 gives 19. Page Up and Page Down go straight to the
// first and last item. Other keys give no value, which differs from returning index 0.
TEST(ValueSelectorLogicTest, NavigationKeysWrapAndPageByTheVisibleRows) {
  struct Case {
    SDLKey key;
    unsigned selected;
    std::optional<unsigned> expected;
  };
  const Case cases[] = {
      {SDLK_UP, 4, 3u},          {SDLK_UP, 0, 19u},           {SDLK_DOWN, 4, 5u},
      {SDLK_DOWN, 19, 0u},       {SDLK_LEFT, 5, 0u},          {SDLK_LEFT, 12, 4u},
      {SDLK_LEFT, 8, 0u},        {SDLK_RIGHT, 5, 13u},        {SDLK_RIGHT, 15, 19u},
      {SDLK_RIGHT, 11, 19u},     {SDLK_PAGEUP, 7, 0u},        {SDLK_PAGEDOWN, 3, 19u},
      {SDLK_a, 3, std::nullopt}, {SDLK_TAB, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueSelectorBase::navigate(c.key, c.selected, 20, 8), c.expected)
        << "key " << c.key << " at " << c.selected;
  }
  // An empty list has no index to return, so even a navigation key gives nothing.
  EXPECT_EQ(ValueSelectorBase::navigate(SDLK_DOWN, 0, 0, 8), std::nullopt);
}

// The search starts after the selected item and ends before coming back to it. From Berry at 2 it
// passes 3, 4 and 0 before finding banana at 1, so it must also cope with the empty name at 4.
TEST(ValueSelectorLogicTest, TypeToSelectTriesTheFollowingItemsCaselesslyAndWraps) {
  const std::vector<std::string> names = {"Apple", "banana", "Berry", "42", ""};
  const auto name_of = [&names](unsigned i) { return names[i]; };
  const auto count = static_cast<unsigned>(names.size());
  struct Case {
    char typed;
    unsigned selected;
    std::optional<unsigned> expected;
  };
  const Case cases[] = {
      {'b', 1, 2u},            // banana -> Berry
      {'b', 2, 1u},            // Berry -> banana, wrapping
      {'B', 0, 1u},            // the typed letter is case-folded too
      {'a', 0, std::nullopt},  // only the selected item starts with it
      {'4', 1, 3u},           {'z', 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueSelectorBase::find_by_character(c.typed, c.selected, count, name_of), c.expected)
        << "'" << c.typed << "' at " << c.selected;
  }
  EXPECT_EQ(ValueSelectorBase::find_by_character('a', 0, 0, name_of), std::nullopt);
}

// The accented letter takes two bytes, so two characters of the second name are three bytes;
// cutting after two bytes would split it. A limit beyond the length returns the whole name.
TEST(ValueSelectorLogicTest, NamesAreCutByCharactersNotBytes) {
  EXPECT_EQ(ValueSelectorBase::cut_to_characters("abcdef", 3), "abc");
  EXPECT_EQ(ValueSelectorBase::cut_to_characters("h\xc3\xa9llo", 2), "h\xc3\xa9");
  EXPECT_EQ(ValueSelectorBase::cut_to_characters("ab", 5), "ab");
  EXPECT_EQ(ValueSelectorBase::cut_to_characters("", 1), "");
}

}  // namespace
