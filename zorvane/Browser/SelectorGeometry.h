#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Lists/ListEngine.h"

namespace Browser {

// The arithmetic of a selector: its rows, the blocks of pre-rendered items, which blocks are
// held, which rows of a block to render, the visible range and the parts of the window that are
// copied to the screen. Free of drawing, so every rule can be checked as a table.
class SelectorGeometry {
 public:
  static constexpr int BLOCK_SIZE = 50;
  static constexpr int ROW_WIDTH = 680;
  // Slots of the block window, in drawing order.
  static constexpr int UPPER = 0;
  static constexpr int MIDDLE = 1;
  static constexpr int LOWER = 2;

  struct Layout {
    int16_t spacing;
    int rows;
  };

  // Inclusive range of display indexes; empty while last < first.
  using Range = Lists::ListEngine::Range;

  // The block number held by each slot (upper, middle, lower); -1 marks an empty slot.
  using BlockWindow = std::array<int, 3>;

  // One rectangle copied from a block: rows of `block` from source_y, height pixels high.
  struct WindowPart {
    int block;
    int source_y;
    int height;
    bool operator==(const WindowPart&) const = default;
  };
  // The second part, when there is one, lies directly below the first on the screen.
  struct WindowParts {
    WindowPart first;
    std::optional<WindowPart> second;
    bool operator==(const WindowParts&) const = default;
  };
  // An empty range stands for nothing to render.
  static constexpr Range NO_ROWS{0, -1};

  // Spacing is a quarter of the font height; rows are what fits below ypos, at least one.
  static Layout layout(int font_height, int screen_height, int ypos);

  // At least one block, even for an empty list.
  static int block_count(int display_count);
  static int block_of(int display_index) { return display_index / BLOCK_SIZE; }
  // The display indexes a block covers; the last block ends at display_count - 1.
  static Range block_range(int block, int display_count);
  // The blocks held while display index d is selected or about to be.
  static BlockWindow target_window(int display_count, int d);
  // The slot whose block holds display index d, or -1 when none does.
  static int slot_for_index(int d, int display_count, const BlockWindow& window);

  // Vertical position of display index d's row in the block that starts at block_top.
  static int row_offset(int d, int block_top, int item_height, int spacing) {
    return spacing + (d - block_top) * (item_height + spacing);
  }
  static int block_height(const Range& block, int item_height, int spacing) {
    return (item_height + spacing) * block.size() + 2 * spacing;
  }

  // The rows of a block to have rendered when display index d is about to be seen.
  static Range rows_near(int d, const Range& block, int rows);
  // The ranges still to render (above and below what is rendered) so that `wanted` is drawn;
  // widens `rendered` (one contiguous range, empty at first) to include them.
  static std::array<Range, 2> rows_to_render(const Range& wanted, Range& rendered);
  // One idle pass: one row above and one below the rendered range, within the block; empty
  // when the block is complete. Widens `rendered`; with nothing rendered it starts at the top.
  static std::vector<int> idle_rows(const Range& block, Range& rendered);

  // The display indexes on screen while d is selected: d stays in row rows / 2 except near the
  // ends of the list.
  static Range visible_range(int d, int rows, int display_count) {
    return Lists::ListEngine::window(d, rows, display_count);
  }
  // What to copy to the screen for the visible range: one part, or two from consecutive blocks.
  // The visible range must lie within the list.
  static WindowParts window_parts(const Range& visible, int display_count, int item_height,
                                  int spacing);
};

}  // namespace Browser
