/*
 * Pins down the arithmetic behind a long scrolling list, as pure functions on integers that need
 * no screen. Items are grouped in blocks of 50, and a window of up to three consecutive blocks is
 * held around the selection. Within a block, rows near the selection are rendered first and idle
 * passes add the rest. The visible rows are then mapped to pixel offsets in one or two blocks.
 * Ranges include both ends, and indexes start at 0.
 */
#include "Browser/SelectorGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Browser::SelectorGeometry;
using Range = SelectorGeometry::Range;
using Window = SelectorGeometry::BlockWindow;
using Part = SelectorGeometry::WindowPart;
using Parts = SelectorGeometry::WindowParts;
using Ranges = std::array<Range, 2>;
// The empty range: a block with nothing rendered yet, or a side on which no rows have to be added.
constexpr Range kNone = SelectorGeometry::NO_ROWS;

// Spacing is a quarter of the font height, rounded down. The rows get what is left below ypos
// after two font heights and 10 pixels, divided by font height plus spacing. For the 200 pixel
// font that is 30 / 250 = 0, raised to 1.
TEST(SelectorGeometryLayout, SpacingAndRowsFollowTheFontHeight) {
  struct Case {
    int font_height, screen_height, ypos;
    int spacing, rows;
  };
  const Case cases[] = {
      {24, 480, 100, 6, 10},  // (480 - 100 - 48 - 10) / 30
      {20, 480, 40, 5, 15},   // (480 - 40 - 40 - 10) / 25 = 15.6
      {14, 480, 40, 3, 23},   // (480 - 40 - 28 - 10) / 17 = 23.6
      {7, 480, 40, 1, 52},    // quarter of 7 rounds down
      {3, 480, 0, 0, 154},    // no spacing at all: (480 - 6 - 10) / 3
      {200, 480, 40, 50, 1},  // a font too large for the screen still shows one row
  };
  for (const auto& c : cases) {
    const auto layout = SelectorGeometry::layout(c.font_height, c.screen_height, c.ypos);
    EXPECT_EQ(layout.spacing, c.spacing) << "font height " << c.font_height;
    EXPECT_EQ(layout.rows, c.rows) << "font height " << c.font_height;
  }
}

TEST(SelectorGeometryBlocks, CountIsAtLeastOneAndCoversEveryItem) {
  // An empty list still has one block. Otherwise the count rounds up: 50 items fill one block, and
  // the 51st opens a second.
  const std::pair<int, int> cases[] = {{0, 1},  {1, 1},   {49, 1},  {50, 1},
                                       {51, 2}, {100, 2}, {120, 3}, {500, 10}};
  for (const auto& [items, blocks] : cases) {
    EXPECT_EQ(SelectorGeometry::block_count(items), blocks) << items << " items";
  }
}

TEST(SelectorGeometryBlocks, TheLastBlockEndsWithTheList) {
  EXPECT_EQ(SelectorGeometry::block_range(0, 120), (Range{0, 49}));
  EXPECT_EQ(SelectorGeometry::block_range(1, 120), (Range{50, 99}));
  // A full block would end at 149; the range is cut at the last item, 119.
  EXPECT_EQ(SelectorGeometry::block_range(2, 120), (Range{100, 119}));
  EXPECT_EQ(SelectorGeometry::block_range(0, 7), (Range{0, 6}));
}

TEST(SelectorGeometryBlocks, WindowHoldsThreeConsecutiveBlocksAtMost) {
  struct Case {
    int items, selected;
    Window window;
  };
  // The selected block goes in the middle where it can: item 260 is in block 5, giving 4, 5, 6. At
  // the ends the window shifts to stay full, so item 499 in block 9 gives 7, 8, 9 as item 449 in
  // block 8 does. Unused slots hold -1.
  const Case cases[] = {
      {30, 0, {0, -1, -1}},  {30, 29, {0, -1, -1}},  // one block
      {80, 10, {0, 1, -1}},  {80, 79, {0, 1, -1}},   // two
      {120, 0, {0, 1, 2}},   {120, 119, {0, 1, 2}},  // three, all held
      {500, 0, {0, 1, 2}},   {500, 49, {0, 1, 2}},   // ten: the first block opens the list
      {500, 75, {0, 1, 2}},  {500, 100, {1, 2, 3}},  //
      {500, 260, {4, 5, 6}}, {500, 449, {7, 8, 9}},  //
      {500, 499, {7, 8, 9}}, {500, 450, {7, 8, 9}},  // and the last block closes it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectorGeometry::target_window(c.items, c.selected), c.window)
        << c.items << " items, " << c.selected << " selected";
  }
}

TEST(SelectorGeometryBlocks, SlotIsTheOneHoldingTheIndexBlock) {
  const Window ten{7, 8, 9};
  EXPECT_EQ(SelectorGeometry::slot_for_index(499, 500, ten), SelectorGeometry::LOWER);
  EXPECT_EQ(SelectorGeometry::slot_for_index(420, 500, ten), SelectorGeometry::MIDDLE);
  EXPECT_EQ(SelectorGeometry::slot_for_index(350, 500, ten), SelectorGeometry::UPPER);
  // Item 349 is in block 6, just before the window, and gives -1. So does an index outside the
  // list, such as 500 of 500 items or -1 for no selection.
  EXPECT_EQ(SelectorGeometry::slot_for_index(349, 500, ten), -1);
  EXPECT_EQ(SelectorGeometry::slot_for_index(500, 500, ten), -1);
  EXPECT_EQ(SelectorGeometry::slot_for_index(-1, 500, ten), -1);
  const Window two{0, 1, -1};
  EXPECT_EQ(SelectorGeometry::slot_for_index(49, 80, two), SelectorGeometry::UPPER);
  EXPECT_EQ(SelectorGeometry::slot_for_index(50, 80, two), SelectorGeometry::MIDDLE);
}

TEST(SelectorGeometryBlocks, RowsAndBlockHeightsAddTheSpacing) {
  EXPECT_EQ(SelectorGeometry::row_offset(0, 0, 24, 6), 6);
  // Row 53 is the fourth of its block: 6 pixels of spacing on top, then 3 rows of 24 + 6, makes
  // 96.
  EXPECT_EQ(SelectorGeometry::row_offset(53, 50, 24, 6), 96);
  // 50 rows of 30 pixels plus 2 times the spacing: 1500 + 12.
  EXPECT_EQ(SelectorGeometry::block_height({0, 49}, 24, 6), 1512);
  EXPECT_EQ(SelectorGeometry::block_height({100, 119}, 24, 6), 612);
}

TEST(SelectorGeometryRendering, RowsNearTheSelectionStayInsideTheBlock) {
  struct Case {
    int d;
    Range block;
    int rows;
    Range near;
  };
  // The range starts half the rows before d and is then moved, not cut, to fit: for d 48 the range
  // 43..52 becomes 40..49. It gets shorter just when the block itself has fewer rows.
  const Case cases[] = {
      {25, {0, 49}, 10, {20, 29}},  // centred
      {2, {0, 49}, 10, {0, 9}},     // raised to the top
      {48, {0, 49}, 10, {40, 49}},  // pulled back from the bottom
      {120, {100, 119}, 10, {110, 119}},
      {75, {0, 49}, 10, {40, 49}},       // past the block: its last rows
      {75, {100, 149}, 10, {100, 109}},  // before the block: its first rows
      {3, {0, 6}, 10, {0, 6}},           // a block shorter than the rows
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectorGeometry::rows_near(c.d, c.block, c.rows), c.near) << "d " << c.d;
  }
}

TEST(SelectorGeometryRendering, RenderedRowsStayOneContiguousRange) {
  Range rendered = kNone;
  // The result holds the rows to add above and below, and the call also widens the rendered range
  // it is given. The checks therefore build on each other and depend on their order.
  EXPECT_EQ(SelectorGeometry::rows_to_render({20, 29}, rendered), (Ranges{Range{20, 29}, kNone}));
  EXPECT_EQ(rendered, (Range{20, 29}));
  EXPECT_EQ(SelectorGeometry::rows_to_render({22, 27}, rendered), (Ranges{kNone, kNone}));
  EXPECT_EQ(SelectorGeometry::rows_to_render({24, 33}, rendered), (Ranges{kNone, Range{30, 33}}));
  // 20..33 is rendered by now, so 10..40 lacks 10..19 above and 34..40 below. Rows already
  // rendered are not asked for again.
  EXPECT_EQ(SelectorGeometry::rows_to_render({10, 40}, rendered),
            (Ranges{Range{10, 19}, Range{34, 40}}));
  EXPECT_EQ(rendered, (Range{10, 40}));
}

TEST(SelectorGeometryRendering, IdlePassAddsARowAboveAndBelowUntilTheBlockIsDone) {
  const Range block{100, 119};
  Range rendered{110, 117};
  std::vector<std::vector<int>> passes;
  // The call widens the rendered range as it goes, which is what ends the loop: an empty result
  // means the block is complete.
  for (auto rows = SelectorGeometry::idle_rows(block, rendered); !rows.empty();
       rows = SelectorGeometry::idle_rows(block, rendered)) {
    passes.push_back(rows);
  }
  EXPECT_EQ(passes.front(), (std::vector<int>{109, 118}));
  EXPECT_EQ(passes[1], (std::vector<int>{108, 119}));
  EXPECT_EQ(passes[2], (std::vector<int>{107}));
  // Below, two rows are missing and above, ten (100 to 109), one a pass, so the longer side sets
  // the number of passes.
  EXPECT_EQ(passes.size(), 10u);
  EXPECT_EQ(rendered, block);
}

TEST(SelectorGeometryVisible, SelectionSitsInTheMiddleRowExceptNearTheEnds) {
  struct Case {
    int d, rows, items;
    Range visible;
  };
  // The first row is d minus half the rows, kept between 0 and items minus rows: 250 gives 245,
  // while 496 would give 491 and is held at 490. A list of 8 items is shown whole.
  const Case cases[] = {
      {0, 10, 500, {0, 9}},       {4, 10, 500, {0, 9}},       {5, 10, 500, {0, 9}},
      {6, 10, 500, {1, 10}},      {250, 10, 500, {245, 254}}, {495, 10, 500, {490, 499}},
      {496, 10, 500, {490, 499}}, {499, 10, 500, {490, 499}}, {3, 10, 8, {0, 7}},
      {0, 1, 500, {0, 0}},        {7, 10, 10, {0, 9}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectorGeometry::visible_range(c.d, c.rows, c.items), c.visible) << "d " << c.d;
  }
  // Row 5 holds the selection from the sixth item up to the fifth from the end.
  for (int d = 5; d <= 495; ++d) {
    EXPECT_EQ(d - SelectorGeometry::visible_range(d, 10, 500).first, 5) << "d " << d;
  }
}

TEST(SelectorGeometryVisible, WindowTakesOneBlockOrTwoConsecutiveOnes) {
  struct Case {
    Range visible;
    int items;
    Parts parts;
  };
  // A part is the block, the pixel offset in it and the height. Rows 45..54 cross a block border:
  // block 0 from 6 + 45 * 30 = 1356 for five rows, then block 1 from its first row at 6 for the
  // other five.
  const Case cases[] = {
      {{20, 29}, 500, {{0, 606, 300}, std::nullopt}},
      {{45, 54}, 500, {{0, 1356, 150}, Part{1, 6, 150}}},
      {{490, 499}, 500, {{9, 1206, 300}, std::nullopt}},
      {{0, 7}, 8, {{0, 6, 240}, std::nullopt}},
      {{41, 50}, 51, {{0, 1236, 270}, Part{1, 6, 30}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectorGeometry::window_parts(c.visible, c.items, 24, 6), c.parts)
        << c.visible.first << ".." << c.visible.last;
  }
}

}  // namespace
