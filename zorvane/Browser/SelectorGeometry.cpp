/*
 * Turns a display index into the blocks to hold, the rows to render and the rectangles to show,
 * using plain integer arithmetic with no stored state. The selector takes the block window from
 * the index first, then the wanted rows inside each block, and when drawing splits the visible
 * range at block borders. Row numbers are display indexes of the whole list, not offsets within a
 * block.
 */
#include "Browser/SelectorGeometry.h"

#include <algorithm>

namespace Browser {

SelectorGeometry::Layout SelectorGeometry::layout(int font_height, int screen_height, int ypos) {
  const auto spacing = static_cast<int16_t>(font_height / 4);
  const auto available = static_cast<int16_t>(screen_height - ypos - 2 * font_height - 10);
  const int row_height = font_height + spacing;
  // A font too large for the screen still shows the selected row.
  const int rows = row_height > 0 ? available / row_height : 1;
  return {spacing, std::max(rows, 1)};
}

int SelectorGeometry::block_count(int display_count) {
  return std::max(1, (display_count + BLOCK_SIZE - 1) / BLOCK_SIZE);
}

SelectorGeometry::Range SelectorGeometry::block_range(int block, int display_count) {
  const int top = block * BLOCK_SIZE;
  // An empty list gives block 0 the range 0 to -1, which counts as empty.
  return {top, std::min(top + BLOCK_SIZE - 1, display_count - 1)};
}

SelectorGeometry::BlockWindow SelectorGeometry::target_window(int display_count, int d) {
  const int count = block_count(display_count);
  if (count <= 3) {
    return {0, count > 1 ? 1 : -1, count > 2 ? 2 : -1};
  }
  const int block = std::clamp(block_of(d), 0, count - 1);
  // The window stops at the list's ends instead of leaving slots empty: with 10 blocks, index 499
  // lies in block 9 and holds 7, 8, 9.
  const int upper = std::clamp(block - 1, 0, count - 3);
  return {upper, upper + 1, upper + 2};
}

int SelectorGeometry::slot_for_index(int d, int display_count, const BlockWindow& window) {
  // Checked first because division truncates toward zero: -1 / 50 is 0 and would match block 0.
  if (d < 0 || d >= display_count) return -1;
  const auto found = std::find(window.begin(), window.end(), block_of(d));
  return found == window.end() ? -1 : static_cast<int>(found - window.begin());
}

SelectorGeometry::Range SelectorGeometry::rows_near(int d, const Range& block, int rows) {
  int first = std::max(d - rows / 2, block.first);
  const int last = std::min(block.last, first + rows - 1);
  // Near the block's end the range moves up to keep its length: for block 0-49, 10 rows and d 48,
  // 43-49 becomes 40-49. A d outside the block yields the rows at its nearer end.
  if (last - first < rows - 1) first = last - rows + 1;
  first = std::max(first, block.first);
  if (last < rows) first = block.first;
  return {first, last};
}

std::array<SelectorGeometry::Range, 2> SelectorGeometry::rows_to_render(const Range& wanted,
                                                                        Range& rendered) {
  std::array<Range, 2> ranges{NO_ROWS, NO_ROWS};
  if (wanted.empty()) return ranges;
  if (rendered.empty()) {
    rendered = wanted;
    ranges[0] = wanted;
    return ranges;
  }
  // Ranges reach up to the rendered rows, so any gap is filled and the result stays contiguous:
  // 10-19 rendered and 30-39 wanted gives 20-39.
  if (wanted.first < rendered.first) {
    ranges[0] = {wanted.first, rendered.first - 1};
    rendered.first = wanted.first;
  }
  if (wanted.last > rendered.last) {
    ranges[1] = {rendered.last + 1, wanted.last};
    rendered.last = wanted.last;
  }
  return ranges;
}

std::vector<int> SelectorGeometry::idle_rows(const Range& block, Range& rendered) {
  if (block.empty()) return {};
  if (rendered.empty()) {
    rendered = {block.first, block.first};
    return {block.first};
  }
  std::vector<int> rows;
  if (rendered.first > block.first) rows.push_back(--rendered.first);
  if (rendered.last < block.last) rows.push_back(++rendered.last);
  return rows;
}

SelectorGeometry::WindowParts SelectorGeometry::window_parts(const Range& visible,
                                                             int display_count, int item_height,
                                                             int spacing) {
  const int row_height = item_height + spacing;
  const int first_block = block_of(visible.first);
  const Range first_range = block_range(first_block, display_count);
  const int first_last = std::min(visible.last, first_range.last);
  // With item height 24 and spacing 6, rows 45-54 give block 0 from 1356, 150 high, then block 1
  // from 6, 150 high.
  WindowParts parts{
      {first_block, row_offset(visible.first, first_range.first, item_height, spacing),
       (first_last - visible.first + 1) * row_height},
      std::nullopt};
  if (first_last < visible.last) {
    // Rows beyond a second block are not provided for; the window ends with that block.
    const Range second_range = block_range(first_block + 1, display_count);
    const int second_last = std::min(visible.last, second_range.last);
    parts.second =
        WindowPart{first_block + 1, spacing, (second_last - second_range.first + 1) * row_height};
  }
  return parts;
}

}  // namespace Browser
