/*
 * Checks the two text bars of the browser: the header at the top and the status line at the
 * bottom. The fixture pushes a black screen layer, and each test adds a bar made with a look of
 * known colours, sets left, centre or right texts and counts coloured pixels. Some checks read the
 * bar's own surface, where x starts at 0; others read the screen after screen_layer_->update,
 * where the bar's position is added.
 */
#include "Browser/HeaderLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Browser/GameBrowserUI.h"
#include "Browser/StatusMessageLayer.h"
#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/ScreenProbe.h"

namespace {

using Browser::HeaderLayer;
using Browser::StatusMessageLayer;

// Four clearly different colours, so that a pixel can be told apart as text, bar or bare screen by
// exact comparison. The bars draw their texts in the selected colour, which is why text_pixels
// looks for kSelected.
const SDL_Color kItem{0x10, 0xE0, 0x10, 0};
const SDL_Color kSelected{0xF0, 0x20, 0x20, 0};
const SDL_Color kBackground{0x10, 0x20, 0x60, 0};
const SDL_Color kScreen{0x00, 0x00, 0x00, 0};

class HeaderLayerTest : public ::testing::Test {
 protected:
  HeaderLayerTest() {
    ui_ = std::make_shared<Browser::GameBrowserUI>(HarnessTree::system_font(), 20, kItem, kSelected,
                                                   kBackground);
    screen_layer_ = Layers::ScreenLayer::create("browser", screen_.helper().map_rgb(kScreen));
    screen_.helper().push_screen_layer(screen_layer_, false);
  }
  // Runs before the members are destroyed, so the helper is still there to take the layer off.
  ~HeaderLayerTest() override { screen_.helper().pop_screen_layer(); }

  // Stands for every character: with a monospaced font a text of n characters is n times this
  // wide.
  int char_width() const {
    int width = 0;
    TTF_SizeUTF8(ui_->get_font(), "M", &width, nullptr);
    return width;
  }
  // Pixels of the text colour in columns [x0, x1) of a bar's own surface.
  static int text_pixels(SDL_Surface* bar, int x0, int x1) {
    int count = 0;
    for (int y = 0; y < bar->h; ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, bar->w); ++x) {
        // Only exact matches count, so blended glyph edges are left out. The result is good for
        // "some" or "none", not for an exact number of pixels.
        if (ScreenProbe::pixel(x, y, bar) == ScreenProbe::from_sdl(kSelected)) ++count;
      }
    }
    return count;
  }

  HarnessScreen screen_;
  std::shared_ptr<Browser::GameBrowserUI> ui_;
  std::shared_ptr<Layers::ScreenLayer> screen_layer_;
};

TEST_F(HeaderLayerTest, HeaderPlacesItsTextsLeftCentreAndRight) {
  auto header = HeaderLayer::create("header", 20, ui_);
  screen_layer_->add_layer(header);
  header->set_text(std::string("AAAA"), std::string("BBBB"), std::string("CCCC"), false);
  const int w = 4 * char_width();
  SDL_Surface* bar = header->get_surface();
  // The screen is 800 wide and the header keeps 20 free on both sides: 800 - 2 * 20 = 760.
  ASSERT_EQ(bar->w, 760);
  ASSERT_EQ(bar->h, ui_->get_font_height());
  // With characters 12 wide, w is 48 and the centre text covers columns 356 to 403.
  const int centre = 760 / 2 - w / 2;
  EXPECT_GT(text_pixels(bar, 0, w), 0);
  EXPECT_EQ(text_pixels(bar, w, centre), 0);
  EXPECT_GT(text_pixels(bar, centre, centre + w), 0);
  EXPECT_EQ(text_pixels(bar, centre + w, 760 - w), 0);
  EXPECT_GT(text_pixels(bar, 760 - w, 760), 0);
  EXPECT_EQ(ScreenProbe::pixel(w + 10, 2, bar), ScreenProbe::from_sdl(kBackground));

  // On the screen the bar sits at (20, 20).
  screen_layer_->update(false);
  EXPECT_EQ(ScreenProbe::pixel(19, 20), ScreenProbe::from_sdl(kScreen));
  EXPECT_EQ(ScreenProbe::pixel(20 + w + 10, 20), ScreenProbe::from_sdl(kBackground));
  // The last two arguments are a width and a height. The gap runs from 20 + w to 20 + centre on
  // the screen, so its width is centre - w and the offset of 20 cancels out.
  EXPECT_EQ(
      ScreenProbe::count_not(ScreenProbe::from_sdl(kBackground), 20 + w, 20, centre - w, bar->h),
      0);
  EXPECT_GT(ScreenProbe::count_not(ScreenProbe::from_sdl(kBackground), 20, 20, w, bar->h), 0);
}

TEST_F(HeaderLayerTest, CentreTextAloneLeavesTheSidesBackground) {
  auto header = HeaderLayer::create("header", 20, ui_);
  screen_layer_->add_layer(header);
  header->set_center(std::string("Favorites"));
  ASSERT_EQ(header->get_center(), std::string("Favorites"));
  // "Favorites" has 9 characters; 380 below is the middle of the 760 wide bar.
  const int w = 9 * char_width();
  SDL_Surface* bar = header->get_surface();
  EXPECT_EQ(text_pixels(bar, 0, 380 - w / 2), 0);
  EXPECT_GT(text_pixels(bar, 380 - w / 2, 380 - w / 2 + w), 0);
  EXPECT_EQ(text_pixels(bar, 380 - w / 2 + w, 760), 0);
}

TEST_F(HeaderLayerTest, SettersStoreRedrawAndNotify) {
  auto header = HeaderLayer::create("header", 20, ui_);
  screen_layer_->add_layer(header);
  int notified = 0;
  // Both signals feed one counter, so 2 means that each setter notified once.
  header->signal_left_changed().connect([&] { ++notified; });
  header->signal_right_changed().connect([&] { ++notified; });
  header->set_left(std::string("Left"));
  header->set_right(std::string("Right"));
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(header->get_left(), std::string("Left"));
  EXPECT_GT(text_pixels(header->get_surface(), 0, 100), 0);
  EXPECT_GT(text_pixels(header->get_surface(), 660, 760), 0);
  // set_text notifies nothing.
  header->set_text(std::nullopt, std::nullopt, std::nullopt, false);
  EXPECT_EQ(notified, 2);
}

TEST_F(HeaderLayerTest, StatusLineSitsTenPixelsAboveTheBottom) {
  auto status = StatusMessageLayer::create("status", ui_, 480);
  screen_layer_->add_layer(status);
  const int height = ui_->get_font_height();
  EXPECT_EQ(status->get_xpos(), 10);
  // The bar ends 10 above the bottom edge, so a taller font moves its top up and leaves its lower
  // edge at 470.
  EXPECT_EQ(status->get_ypos(), 480 - 10 - height);
  EXPECT_EQ(status->get_width(), 780);
  EXPECT_EQ(status->get_height(), height);
  screen_layer_->update(false);
  const auto bar = ScreenProbe::from_sdl(kBackground);
  const auto screen = ScreenProbe::from_sdl(kScreen);
  // Two opposite corners lie inside the bar, and the four pixels after them lie just outside it.
  // The bar covers columns 10 to 789, 780 in all, and its last row is 469.
  EXPECT_EQ(ScreenProbe::pixel(10, 470 - height), bar);
  EXPECT_EQ(ScreenProbe::pixel(789, 469), bar);
  EXPECT_EQ(ScreenProbe::pixel(9, 470 - height), screen);
  EXPECT_EQ(ScreenProbe::pixel(790, 469), screen);
  EXPECT_EQ(ScreenProbe::pixel(10, 469 - height), screen);
  EXPECT_EQ(ScreenProbe::pixel(10, 470), screen);
}

TEST_F(HeaderLayerTest, NullTextsLeaveAnEmptyBar) {
  auto status = StatusMessageLayer::create("status", ui_, 480);
  screen_layer_->add_layer(status);
  // Text has to be there first, or the empty bar below would not prove that old text is erased.
  status->set(std::string("1 of 3"), std::string("x"), std::string("filter"), false);
  ASSERT_GT(text_pixels(status->get_surface(), 0, 780), 0);
  // An empty string counts the same as a missing one: neither draws anything.
  status->set(std::nullopt, std::string(), std::nullopt, true);
  EXPECT_EQ(text_pixels(status->get_surface(), 0, 780), 0);
  EXPECT_EQ(ScreenProbe::count_not(ScreenProbe::from_sdl(kBackground), 0, 0, 780,
                                   ui_->get_font_height(), status->get_surface()),
            0);
}

TEST_F(HeaderLayerTest, TextWillFitUpToTheLineWidth) {
  auto status = StatusMessageLayer::create("status", ui_, 480);
  int width_of = 0;
  const int per_char = char_width();
  // The division rounds down. With characters 14 wide, 55 of them take 770 and fit, while a 56th
  // makes 784 and does not.
  const int fitting = 780 / per_char;
  const std::string fits(fitting, 'M');
  TTF_SizeUTF8(ui_->get_font(), fits.c_str(), &width_of, nullptr);
  ASSERT_LE(width_of, 780);
  EXPECT_TRUE(status->text_will_fit(fits));
  EXPECT_FALSE(status->text_will_fit(fits + "M"));
  EXPECT_TRUE(status->text_will_fit(""));
}

TEST_F(HeaderLayerTest, WithoutALookTheSharedLookIsUsed) {
  Browser::GameBrowserUI& shared = screen_.helper().get_game_browser_ui();
  auto header = HeaderLayer::create("header", 20);
  // A null look and a left-out one both lead to the shared look; 470 below is 480 less the gap of
  // 10.
  auto status = StatusMessageLayer::create("status", nullptr, 480);
  EXPECT_EQ(header->get_height(), shared.get_font_height());
  EXPECT_EQ(status->get_ypos(), 470 - shared.get_font_height());
  EXPECT_EQ(ScreenProbe::pixel(0, 0, header->get_surface()),
            ScreenProbe::from_sdl(shared.get_background_color()));
}

}  // namespace
