/*
 * Checks the header and status lines of the menu screens pixel by pixel. A test sets texts on a
 * layer, builds a second surface by drawing the expected texts at computed positions, and counts
 * the pixels in which the two differ; zero means that text, font and position all match. Other
 * tests check the geometry and which calls send change signals. The fixture provides a screen and
 * a screen layer, to which a test adds its line before setting texts.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuMessageLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScreenShot.h"

namespace {

using Menus::MenuHeaderLayer;
using Menus::MenuMessageLayer;
using Text = std::optional<std::string>;

class MenuLinesTest : public testing::Test {
 protected:
  MenuLinesTest() { helper().push_screen_layer(screen_layer_, false); }

  InterfaceHelper& helper() const { return screen_.helper(); }
  // Measures with the font itself, so the expected positions hold for whatever size the font has.
  int text_width(TTF_Font* font, const std::string& text) const {
    int width = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return width;
  }
  // A black surface of the layer's size with the texts drawn where the lines draw them.
  struct Placed {
    // The font is borrowed from the helper and must not be closed here; x is the left edge within
    // the layer.
    std::string text;
    TTF_Font* font;
    int x;
  };
  // Texts that should not be visible are left out by the callers, so an empty list gives a plain
  // black surface.
  static SurfacePtr expected(const Layers::SurfaceLayer& layer, const std::vector<Placed>& texts) {
    SurfacePtr surface =
        InterfaceHelper::get_blank_surface(layer.get_width(), layer.get_height(), 0);
    for (const auto& placed : texts) {
      // Solid rendering has no smoothed edges, so the pixels can be compared exactly.
      SurfacePtr rendered(TTF_RenderUTF8_Solid(placed.font, placed.text.c_str(),
                                               InterfaceHelper::get().get_white_color()));
      // The 5 is half of the 10 pixels by which a line is taller than its font. The blit ignores
      // the width and height given here. The cast is needed because braces do not allow narrowing
      // from int.
      SDL_Rect dest{static_cast<Sint16>(placed.x), 5, 0, 0};
      SDL_BlitSurface(rendered.get(), nullptr, surface.get(), &dest);
    }
    return surface;
  }
  // Walks the size of the first surface, so the second must be at least as large. That holds here
  // because expected() copies the layer's size.
  static int differing_pixels(SDL_Surface* a, SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x)
        if (!(ScreenProbe::pixel(x, y, a) == ScreenProbe::pixel(x, y, b))) ++count;
    return count;
  }

  // Declared before the screen layer, so it exists when that layer is created and is destroyed
  // after it.
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> screen_layer_ = Layers::ScreenLayer::create("screen", 0);
};

TEST_F(MenuLinesTest, LinesSitWhereTheMenuScreensExpectThem) {
  const int fh = helper().get_monospaced_font_height();
  auto header = MenuHeaderLayer::create("header");
  EXPECT_EQ(header->get_xpos(), 20);
  EXPECT_EQ(header->get_ypos(), 15);
  EXPECT_EQ(header->get_width(), 760);
  EXPECT_EQ(header->get_height(), fh + 10);
  auto status = MenuMessageLayer::create("status", 480);
  EXPECT_EQ(status->get_xpos(), 10);
  // Measured from the bottom: the line ends at 480 - fh - 20 + fh + 10 = 470, whatever the font.
  // Both lines end at x 780, as 20 + 760 and 10 + 770.
  EXPECT_EQ(status->get_ypos(), 480 - fh - 20);
  EXPECT_EQ(status->get_width(), 770);
  EXPECT_EQ(status->get_height(), fh + 10);
}

TEST_F(MenuLinesTest, HeaderPlacesLeftCentreAndRight) {
  auto header = MenuHeaderLayer::create("header");
  screen_layer_->add_layer(header);
  header->set_text(std::string("Left"), std::string("Title"), std::string("Right"), true);
  TTF_Font* font = helper().get_monospaced_font();
  // For a text 100 pixels wide, the centre one would start at 380 - 50 = 330 and the right one at
  // 760 - 100 = 660.
  auto want = expected(*header, {{"Left", font, 0},
                                 {"Title", font, 760 / 2 - text_width(font, "Title") / 2},
                                 {"Right", font, 760 - text_width(font, "Right")}});
  EXPECT_EQ(differing_pixels(header->get_surface(), want.get()), 0);
  ScreenShot::save_step("menu_header_three_texts");

  // Follows a line with three texts, so it also shows that old texts are wiped. A missing text and
  // an empty one both draw nothing, and the surface is up to date although the last argument is
  // now false.
  header->set_text(std::nullopt, std::string("Title"), std::string(""), false);
  auto centre_only = expected(*header, {{"Title", font, 760 / 2 - text_width(font, "Title") / 2}});
  EXPECT_EQ(differing_pixels(header->get_surface(), centre_only.get()), 0);
}

TEST_F(MenuLinesTest, HeaderSettersNotifyAndSetTextDoesNot) {
  auto header = MenuHeaderLayer::create("header");
  screen_layer_->add_layer(header);
  std::vector<std::string> log;
  header->signal_left_changed().connect([&] { log.push_back("left"); });
  header->signal_center_changed().connect([&] { log.push_back("center"); });
  header->signal_right_changed().connect([&] { log.push_back("right"); });
  // Gives all three texts a value without a signal, so the setters below make real changes,
  // including the two that clear a text.
  header->set_text(std::string("a"), std::string("b"), std::string("c"), false);
  EXPECT_TRUE(log.empty());
  header->set_center(std::string("Menu"));
  header->set_right(std::nullopt);
  header->set_left(std::nullopt);
  EXPECT_EQ(log, (std::vector<std::string>{"center", "right", "left"}));
  EXPECT_EQ(header->get_center(), "Menu");
  EXPECT_FALSE(header->get_right());
}

struct StatusCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* behaviour;
  Text error, message, help;
  // No value means that the line stays black.
  Text shown;
};

class StatusLineTest : public MenuLinesTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLineTest, ShowsTheErrorElseTheMessageElseTheHelp) {
  const auto& c = GetParam();
  auto status = MenuMessageLayer::create("status", 480);
  screen_layer_->add_layer(status);
  // Set from the weakest to the strongest. In the cases with an empty error, that error comes last
  // and must still let the message or the help through.
  status->set_help(c.help);
  status->set_message(c.message);
  status->set_error(c.error);
  std::vector<Placed> texts;
  if (c.shown) texts.push_back({*c.shown, helper().get_monospaced_font(), 0});
  auto want = expected(*status, texts);
  EXPECT_EQ(differing_pixels(status->get_surface(), want.get()), 0);
}

// The cases mix missing and empty texts on purpose, since both have to count as not set.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatusLineTest,
    testing::Values(StatusCase{"ErrorWins", "Bad value", "Saved", "Some help", "Bad value"},
                    StatusCase{"MessageOverHelp", std::nullopt, "Saved", "Some help", "Saved"},
                    StatusCase{"EmptyErrorIsNoError", "", "Saved", "Some help", "Saved"},
                    StatusCase{"HelpLast", std::nullopt, "", "Some help", "Some help"},
                    StatusCase{"Nothing", "", std::nullopt, "", std::nullopt}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.behaviour; });

TEST_F(MenuLinesTest, TooWideTextFallsBackToTheSmallFont) {
  auto status = MenuMessageLayer::create("status", 480);
  screen_layer_->add_layer(status);
  TTF_Font* font = helper().get_monospaced_font();
  TTF_Font* small = helper().get_monospaced_small_font();
  // Grows until it no longer fits, so it ends one character past the limit. If each character took
  // 10 pixels, 77 of them would fill 770 and still fit, and the loop would stop at 78.
  std::string text = "A";
  while (text_width(font, text) <= 770) text += "a";
  // Without this the text would be shortened as well, and the comparison below would fail for
  // another reason than the font.
  ASSERT_LE(text_width(small, text), 770);
  status->set_message(text);
  EXPECT_EQ(differing_pixels(status->get_surface(), expected(*status, {{text, small, 0}}).get()),
            0);
  ScreenShot::save_step("menu_status_small_font");

  // Even too wide for the small font it stays in the small font, shortened in its middle.
  std::string longer = text;
  while (text_width(small, longer) <= 770) longer += "b";
  status->set_message(longer);
  // Takes the expected text from the same helper, so this checks that the line shortens to its own
  // width of 770. The check that it differs makes sure that shortening took place.
  const std::string shortened = InterfaceHelper::shorten_to_width(small, longer, 770);
  EXPECT_NE(shortened, longer);
  EXPECT_EQ(
      differing_pixels(status->get_surface(), expected(*status, {{shortened, small, 0}}).get()), 0);

  // One character fewer than the fall-back fits in the big font.
  text.pop_back();
  // Coming after two texts in the small font, this also shows that the font is chosen anew for
  // each text.
  status->set_message(text);
  EXPECT_EQ(differing_pixels(status->get_surface(), expected(*status, {{text, font, 0}}).get()), 0);
}

// A save that fails on a very long name: the cause at the end of the error stays on the screen.
TEST_F(MenuLinesTest, ALongErrorKeepsItsEndReadable) {
  auto status = MenuMessageLayer::create("status", 480);
  screen_layer_->add_layer(status);
  TTF_Font* small = helper().get_monospaced_small_font();
  // The long run of one letter in the middle is the part that may be lost, while the path at the
  // start and the cause at the end are what a user needs.
  const std::string error = "Failed to create file './Platform/." + std::string(300, 'l') +
                            ".tmp-XXXXXX': File name too long";
  status->set_error(error);
  helper().redraw_screen();
  ScreenShot::save_step("menu_status_long_error");
  const std::string shown = InterfaceHelper::shorten_to_width(small, error, 770);
  // Both patterns reach into the run of l, so the cut must lie inside it. Spelling them out checks
  // the shortening itself, which the pixel comparison below takes for granted.
  EXPECT_TRUE(shown.starts_with("Failed to create file './Platform/.lll")) << shown;
  EXPECT_TRUE(shown.ends_with("lll.tmp-XXXXXX': File name too long")) << shown;
  EXPECT_EQ(differing_pixels(status->get_surface(), expected(*status, {{shown, small, 0}}).get()),
            0);
}

TEST_F(MenuLinesTest, CenteredTakesEffectOnTheNextDraw) {
  auto status = MenuMessageLayer::create("status", 480);
  screen_layer_->add_layer(status);
  status->set_message(std::string("Loading"));
  // An unchanged count shows that the setter does not bring anything to the screen by itself.
  const int flips = helper().get_flip_count();
  status->set_centered(true);
  EXPECT_EQ(helper().get_flip_count(), flips);
  TTF_Font* font = helper().get_monospaced_font();
  auto left = expected(*status, {{"Loading", font, 0}});
  EXPECT_EQ(differing_pixels(status->get_surface(), left.get()), 0);
  // Draws the line again with the new setting. A text 70 pixels wide would move from 0 to 385 - 35
  // = 350.
  status->update(false);
  auto centred = expected(*status, {{"Loading", font, 770 / 2 - text_width(font, "Loading") / 2}});
  EXPECT_EQ(differing_pixels(status->get_surface(), centred.get()), 0);
}

TEST_F(MenuLinesTest, ResetClearsEverythingWithoutNotifying) {
  auto status = MenuMessageLayer::create("status", 480);
  screen_layer_->add_layer(status);
  std::vector<std::string> log;
  status->signal_error_changed().connect([&] { log.push_back("error"); });
  status->signal_message_changed().connect([&] { log.push_back("message"); });
  status->signal_help_changed().connect([&] { log.push_back("help"); });
  // Each setter signals once, which gives the three entries expected below. A signal sent by the
  // reset would show up as a fourth.
  status->set_error(std::string("E"));
  status->set_message(std::string("M"));
  status->set_help(std::string("H"));
  status->reset(false);
  EXPECT_EQ(log, (std::vector<std::string>{"error", "message", "help"}));
  EXPECT_FALSE(status->get_error());
  EXPECT_FALSE(status->get_message());
  EXPECT_FALSE(status->get_help());
  EXPECT_EQ(differing_pixels(status->get_surface(), expected(*status, {}).get()), 0);
}

}  // namespace
