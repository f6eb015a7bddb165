/*
 * Builds the preview strip with a small real font on a harness screen, then checks it in two ways:
 * by the positions and texts its children report, and by single pixels read back from its surface.
 * Nearly every test starts from look(), which makes the shared look object that the preview takes
 * its font height and colours from. Changing that object later is how the tests drive the preview.
 * Pixel checks need update(false) first, except after a font change, which draws by itself.
 */
#include "Browser/BrowserPreview.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Browser/GameBrowserUI.h"
#include "Browser/HeaderLayer.h"
#include "Browser/PreviewSelector.h"
#include "Browser/StatusMessageLayer.h"
#include "pnd/testing/LogCapture.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/ScreenProbe.h"

using Browser::BrowserPreview;
using Browser::PreviewSelector;
using Rgb = ScreenProbe::Rgb;

namespace {

// The three colours differ from one another and from the white of the frame, so an exact pixel
// match tells which part of the drawing a pixel came from.
constexpr SDL_Color kItem{200, 40, 40, 0};
constexpr SDL_Color kSelected{40, 200, 40, 0};
constexpr SDL_Color kBackground{20, 20, 90, 0};

class BrowserPreviewTest : public ::testing::Test {
 protected:
  // Returns a new look on each call, so a test that wants to change font or colours later must
  // keep the pointer it passed to create().
  std::shared_ptr<Browser::GameBrowserUI> look(int size) {
    return std::make_shared<Browser::GameBrowserUI>(HarnessTree::system_font(), size, kItem,
                                                    kSelected, kBackground);
  }
  // The rows (surface y) that hold at least one pixel of colour.
  static std::vector<int> rows_with(SDL_Surface* surface, SDL_Color color) {
    std::vector<int> rows;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        // Only an exact match counts; a pixel blended from two colours is passed over. The break
        // after the first hit enters each row once, and the rows come out in ascending order, so
        // front() is the topmost and back() the lowest.
        if (ScreenProbe::pixel(x, y, surface) == ScreenProbe::from_sdl(color)) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }

  HarnessScreen screen_;
};

// With font height f the expected numbers are: height 480 - 275 - f - 30, list at 20 + 2f, status
// line at height - 10 - f. For size 19, f is 23, which gives 152, 66 and 119. The widths leave
// equal margins in the 800 pixels: 760 with 20 on both sides, 780 with 10.
TEST_F(BrowserPreviewTest, LaysOutHeaderListAndStatusLineInTheLooksFontHeight) {
  // Font heights of the system font at these sizes; the rest follows from them and ypos 275.
  struct Case {
    int size, font_height, height, list_y, status_y;
  } cases[] = {
      {16, 19, 156, 58, 127},
      {19, 23, 152, 66, 119},
      {24, 29, 146, 78, 107},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    auto ui = look(c.size);
    // Stops the test here if the font comes out at another height, since the numbers below would
    // then all be off for a reason that has nothing to do with the layout.
    ASSERT_EQ(ui->get_font_height(), c.font_height);
    auto preview = BrowserPreview::create(275, ui);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->get_id(), "browser_preview");
    EXPECT_EQ((std::vector<int>{preview->get_xpos(), preview->get_ypos(), preview->get_width(),
                                preview->get_height()}),
              (std::vector<int>{0, 275, 800, c.height}));

    const auto& header = *preview->get_header();
    EXPECT_EQ((std::vector<int>{header.get_xpos(), header.get_ypos(), header.get_width(),
                                header.get_height()}),
              (std::vector<int>{20, 20, 760, c.font_height}));
    const auto& selector = *preview->get_selector();
    EXPECT_EQ(selector.get_xpos(), 100);
    EXPECT_EQ(selector.get_ypos(), c.list_y);
    const auto& status = *preview->get_status();
    EXPECT_EQ((std::vector<int>{status.get_xpos(), status.get_ypos(), status.get_width(),
                                status.get_height()}),
              (std::vector<int>{10, c.status_y, 780, c.font_height}));
  }
}

TEST_F(BrowserPreviewTest, HoldsItsChildrenWithTheirIdsAndTexts) {
  auto preview = BrowserPreview::create(275, look(19));
  // The order of the ids is compared too, not just their presence: header, list, status line.
  std::vector<std::string> ids;
  for (const auto& child : preview->get_children()) ids.push_back(child->get_id());
  EXPECT_EQ(ids, (std::vector<std::string>{"header", "preview_selector", "status-message"}));
  const auto& header = *preview->get_header();
  EXPECT_EQ(header.get_left(), "Platform");
  EXPECT_EQ(header.get_center(), "(Game Browser Preview)");
  EXPECT_EQ(header.get_right(), "Folder");
  const auto& status = *preview->get_status();
  EXPECT_FALSE(status.get_left());
  EXPECT_EQ(status.get_center(), "2 / 3");
  EXPECT_FALSE(status.get_right());
}

TEST_F(BrowserPreviewTest, ListsThreeItemsWithTheMiddleOneSelected) {
  // Small enough for the third row to stay clear of the status line.
  auto preview = BrowserPreview::create(275, look(12));
  auto& selector = *preview->get_selector();
  EXPECT_EQ(selector.get_itemcount(), 3);
  EXPECT_EQ(selector.get_selected_index(), 1);
  const std::vector<std::string> names{selector.get_item_name(0), selector.get_item_name(1),
                                       selector.get_item_name(2)};
  EXPECT_EQ(names, (std::vector<std::string>{"Item 1", "Selected Item", "Item 3"}));
  EXPECT_EQ(selector.get_item_full_name(1), "Selected Item");

  // The surface is read only after this call; the item colours are looked for in what it has
  // drawn.
  preview->update(false);
  SDL_Surface* surface = preview->get_surface();
  // Header and status line draw in the selected colour too: look only at the list's band.
  const int top = selector.get_ypos();
  const int bottom = preview->get_status()->get_ypos();
  std::vector<int> item_rows, selected_rows;
  for (int y : rows_with(surface, kItem)) {
    if (y >= top && y < bottom) item_rows.push_back(y);
  }
  for (int y : rows_with(surface, kSelected)) {
    if (y >= top && y < bottom) selected_rows.push_back(y);
  }
  // Both lists must hold something before front() and back() are called, which is undefined on an
  // empty vector. Hence ASSERT and not EXPECT.
  ASSERT_FALSE(item_rows.empty());
  ASSERT_FALSE(selected_rows.empty());
  EXPECT_LT(item_rows.front(), selected_rows.front()) << "item 1 is drawn above the selection";
  EXPECT_GT(item_rows.back(), selected_rows.back()) << "item 3 is drawn below the selection";
  for (int y : selected_rows) {
    EXPECT_TRUE(std::find(item_rows.begin(), item_rows.end(), y) == item_rows.end())
        << "the selected row holds only the selected colour, row " << y;
  }
}

TEST_F(BrowserPreviewTest, FramesItselfInWhiteWithTheFarCornerIncluded) {
  auto preview = BrowserPreview::create(275, look(19));
  preview->update(false);
  SDL_Surface* surface = preview->get_surface();
  const int w = preview->get_width();
  const int h = preview->get_height();
  const Rgb white{255, 255, 255};
  const Rgb background = ScreenProbe::from_sdl(kBackground);
  // The frame's right and bottom edges lie one pixel inside the surface. At 800 by 152 they are x
  // = 798 and y = 150, so (798, 150) is white while column 799 and row 151 keep the background.
  // The point (5, 5) lies inside the frame but clear of the header, which starts at (20, 20).
  struct Case {
    int x, y;
    Rgb expected;
  } cases[] = {
      {0, 0, white},          {w - 2, 0, white},      {0, h - 2, white},
      {w - 2, h - 2, white},  {w / 2, h - 2, white},  {w - 1, h - 1, background},
      {w - 1, 5, background}, {5, h - 1, background}, {5, 5, background},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenProbe::pixel(c.x, c.y, surface), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(BrowserPreviewTest, FontChangeRebuildsTheChildrenAndRedrawsAtOnce) {
  auto ui = look(12);
  auto preview = BrowserPreview::create(275, ui);
  const auto old_selector = preview->get_selector();
  // Taken as a number before the change, because the header it is read from is replaced by the
  // rebuild.
  const int old_height = preview->get_header()->get_height();
  int redraws = 0;
  preview->signal_changed().connect([&] { ++redraws; });

  ASSERT_TRUE(ui->set_font(HarnessTree::system_font(), 24));
  EXPECT_EQ(redraws, 1);
  // A fresh look at size 12 supplies the font height the preview was created with. The outer
  // height must still follow from that one, while the children below are placed with the new
  // height fh inside the unchanged frame.
  EXPECT_EQ(preview->get_height(), 480 - 275 - look(12)->get_font_height() - 30)
      << "the preview keeps its size";
  const int fh = ui->get_font_height();
  EXPECT_GT(fh, old_height);
  EXPECT_EQ(preview->get_header()->get_height(), fh);
  EXPECT_NE(preview->get_selector(), old_selector);
  EXPECT_EQ(preview->get_selector()->get_ypos(), 20 + fh + fh);
  EXPECT_EQ(preview->get_status()->get_ypos(), preview->get_height() - 10 - fh);
  EXPECT_EQ(preview->get_children().size(), 3u) << "children are replaced, not added";
  // No update() comes before this read: the white corner has to come from the redraw that the font
  // change set off.
  EXPECT_EQ(ScreenProbe::pixel(0, 0, preview->get_surface()), (Rgb{255, 255, 255}));
}

TEST_F(BrowserPreviewTest, ColourChangeShowsOnTheNextRedraw) {
  auto ui = look(19);
  auto preview = BrowserPreview::create(275, ui);
  preview->update(false);
  const SDL_Color new_background{90, 10, 10, 0};
  ui->set_colors(kItem, kSelected, new_background);
  const uint32_t rgb = ui->get_background_color_rgb();
  // The new background reaches the preview, its header and its status line as a property straight
  // away, but the pixels stay old until the next update(). The checks before and after that call
  // keep the two steps apart.
  EXPECT_EQ(preview->get_rgb_color(), rgb);
  EXPECT_EQ(preview->get_header()->get_rgb_color(), rgb);
  EXPECT_EQ(preview->get_status()->get_rgb_color(), rgb);
  EXPECT_EQ(ScreenProbe::pixel(5, 5, preview->get_surface()), ScreenProbe::from_sdl(kBackground))
      << "nothing is redrawn at once";

  preview->update(false);
  SDL_Surface* surface = preview->get_surface();
  EXPECT_EQ(ScreenProbe::pixel(5, 5, surface), ScreenProbe::from_sdl(new_background));
  const auto& header = *preview->get_header();
  // Reads the header's own surface, so the coordinates are relative to the header; the far end of
  // its top row shows its background.
  EXPECT_EQ(ScreenProbe::pixel(header.get_width() - 1, 0, header.get_surface()),
            ScreenProbe::from_sdl(new_background));
  // One pixel in from the list's left edge, on its top row, read from the preview's surface where
  // the list has been drawn.
  const int list_x = preview->get_selector()->get_xpos() + 1;
  EXPECT_EQ(ScreenProbe::pixel(list_x, preview->get_selector()->get_ypos(), surface),
            ScreenProbe::from_sdl(new_background))
      << "the list's blocks are drawn again in the new background";
}

TEST_F(BrowserPreviewTest, RefusesToBeMadeWithoutALook) {
  // Must exist before the two calls so that their messages are captured. Each refused create()
  // returns null and logs one critical message, which makes two.
  LibPnd::LogCapture log;
  EXPECT_FALSE(BrowserPreview::create(275, nullptr));
  EXPECT_FALSE(PreviewSelector::create(100, 60, nullptr));
  EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 2u);
}

}  // namespace
