/*
 * Exercises one InterfaceHelper per test: text shortening, row counts, font metrics, rectangles,
 * layer and screen stacks, idle work, toolkit start and the browser look. The helper comes out of
 * a HarnessScreen, and drawing is judged by reading pixels back through ScreenProbe rather than by
 * trusting return values. Fixture tests get a fresh screen each, while tests that need their own
 * install folder or look source build the screen themselves.
 */
#include <SDL.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "Browser/GameBrowserUI.h"
#include "InterfaceHelper.h"
#include "Layers/Layer.h"
#include "Layers/ScreenAlphaLayer.h"
#include "Layers/ScreenLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/HarnessXvfb.h"
#include "testsupport/ScreenProbe.h"

namespace {

// Paints a white square from (100, 100) to (199, 199), both corners included. That leaves (20, 20)
// for probing the backdrop and (150, 150) for probing the layer itself.
class Panel : public Layers::Layer {
 public:
  explicit Panel(std::string id) : Layer(std::move(id)) {}
  void draw() override { draw_rectangle_fill(100, 100, 99, 99, SDL_Color{255, 255, 255, 0}); }
};

struct VisibleCase {
  int height, font_height, spacing, visible;
};

// Texts too wide lose their middle, never their ends; the result always fits.
TEST(InterfaceHelperText, ShortenToWidthKeepsBothEnds) {
  HarnessScreen screen;
  TTF_Font* font = screen.helper().get_monospaced_font();
  // In a fixed-width font, room for n characters is n * char_width pixels, so the table can give
  // its limits in characters.
  const int char_width = screen.helper().get_monospaced_font_width();
  auto width_of = [&](const std::string& text) {
    int width = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return width;
  };
  struct Case {
    const char* name;
    std::string text;
    int chars;
    std::string shortened;
  };
  // The ellipsis takes one character of the room. With room for 6, "abcdefg" keeps 5 of its own: 2
  // in front and 3 at the end, so the odd one goes to the end. With room for 11, 5 stay on each
  // side.
  const std::string ellipsis = "\u2026";
  const Case cases[] = {
      {"fits", "abcdef", 6, "abcdef"},
      {"empty", "", 0, ""},
      {"one too many", "abcdefg", 6, "ab" + ellipsis + "efg"},
      {"keeps the end", "Failed to save: Name too long", 11, "Faile" + ellipsis + " long"},
      {"characters, not bytes", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 4,
       "\u00e9" + ellipsis + "\u00e9\u00e9"},
      {"no room", "abcdef", 0, ellipsis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shortened =
        InterfaceHelper::shorten_to_width(font, c.text, c.chars * char_width);
    EXPECT_EQ(shortened, c.shortened);
    // With no room at all the ellipsis is still returned, and it is wider than zero pixels, so the
    // width bound holds only from one character up.
    if (c.chars > 0) {
      EXPECT_LE(width_of(shortened), c.chars * char_width);
    }
  }
  // Bytes that are no UTF-8 (a path from a card) are cut between bytes and still fit.
  const std::string raw = "ab\xff\xfe\xfd\xfc" + std::string(20, 'y');
  // These 26 bytes exceed room for five characters, so a cut is forced; only the width is checked,
  // not which bytes survive.
  EXPECT_LE(width_of(InterfaceHelper::shorten_to_width(font, raw, 5 * char_width)), 5 * char_width);
}

TEST(InterfaceHelperRows, VisibleItemsAreAtLeastThree) {
  // The counts match height / (font_height + spacing) rounded down, with a floor of three: 300 /
  // 28 gives 10 and 112 / 28 gives exactly 4, while 60 / 28 would give 2 and is raised to 3, as is
  // a height of 0.
  const VisibleCase cases[] = {
      {60, 24, 4, 3}, {300, 24, 4, 10}, {84, 24, 4, 3}, {112, 24, 4, 4}, {0, 24, 4, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(InterfaceHelper::visible_items(c.height, c.font_height, c.spacing), c.visible)
        << c.height;
}

TEST(InterfaceHelperRows, WidthsCountCharactersNotBytes) {
  EXPECT_EQ(InterfaceHelper::count_chars("hello"), 5);
  // The accented letter is two bytes, so six bytes count as five characters.
  EXPECT_EQ(InterfaceHelper::count_chars("h\xC3\xA9llo"), 5);
  EXPECT_EQ(InterfaceHelper::count_chars(""), 0);
}

class InterfaceHelperTest : public ::testing::Test {
 protected:
  HarnessScreen screen_;
  // Bound to a helper owned through screen_, so it has to stay declared after it: members are
  // initialised in declaration order.
  InterfaceHelper& helper_ = screen_.helper();
};

TEST_F(InterfaceHelperTest, MetricsComeFromTheMonospacedFonts) {
  EXPECT_EQ(helper_.get_monospaced_font_path(), HarnessTree::system_font());
  EXPECT_GT(helper_.get_monospaced_font_height(), helper_.get_monospaced_small_font_height());
  // Integer division: a font 24 pixels high gets a spacing of 4.
  EXPECT_EQ(helper_.get_monospaced_font_item_spacing(), helper_.get_monospaced_font_height() / 5);
  EXPECT_GT(helper_.get_monospaced_font_width(1), 0);
  EXPECT_EQ(helper_.get_monospaced_font_width(4), 4 * helper_.get_monospaced_font_width(1));
  EXPECT_EQ(ScreenProbe::from_sdl(helper_.get_highlight_color()), (ScreenProbe::Rgb{0, 73, 138}));
  EXPECT_EQ(ScreenProbe::from_sdl(helper_.get_grey_color()), (ScreenProbe::Rgb{125, 125, 125}));
}

TEST(InterfaceHelperFonts, TheInstalledInterfaceFontIsPreferred) {
  HarnessTree tree;
  tree.make_install_folder("fonts");
  const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
  if (!g_file_test(bold.c_str(), G_FILE_TEST_EXISTS)) GTEST_SKIP() << "no second font";
  // The link is in place before the screen is built, so the helper can find it whenever it picks
  // its font. The helper is expected to report the path of the link, not of the font it points to.
  std::string link = tree.install_dir() + "/fonts/monof55.ttf";
  ASSERT_EQ(symlink(bold.c_str(), link.c_str()), 0);
  HarnessScreen screen(tree.install_dir());
  EXPECT_EQ(screen.helper().get_monospaced_font_path(), link);
}

TEST_F(InterfaceHelperTest, RectanglesIncludeTheirFarCorner) {
  helper_.screen_fill(nullptr, 0);
  helper_.draw_rectangle_fill(10, 10, 5, 5, helper_.get_white_color(), 255);
  const ScreenProbe::Rgb white{255, 255, 255};
  EXPECT_EQ(ScreenProbe::pixel(10, 10), white);
  EXPECT_EQ(ScreenProbe::pixel(15, 15), white);
  // A width and height of 5 reach from 10 to 15 inclusive, which makes 6 * 6 = 36 pixels.
  EXPECT_EQ(ScreenProbe::count_not({0, 0, 0}, 0, 0, 40, 40), 36);
}

TEST_F(InterfaceHelperTest, APushWithAlphaPutsABackdropUnderTheLayerAndOnePopRemovesBoth) {
  auto panel = std::make_shared<Panel>("panel");
  helper_.push_layer(panel, 128, 0);
  auto root = helper_.peek_screen_layer();
  EXPECT_EQ(helper_.peek_layer(), panel);
  // Popping on the root itself takes the panel alone and uncovers the backdrop, which the helper
  // named after the panel's id. The panel is pushed back further down so that the helper's own pop
  // meets the pair again.
  EXPECT_EQ(root->pop_layer(), panel);
  auto backdrop = root->peek_layer();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->get_id(), "panel_alpha");
  EXPECT_NE(std::dynamic_pointer_cast<Layers::ScreenAlphaLayer>(backdrop), nullptr);
  root->push_layer(panel);

  // Two layers leave in one pop, yet the screen may flip only once.
  int flips = helper_.get_flip_count();
  EXPECT_EQ(helper_.pop_layer(), panel);
  EXPECT_TRUE(root->get_stack_empty());
  EXPECT_EQ(helper_.get_flip_count(), flips + 1);
  EXPECT_EQ(helper_.pop_layer(), nullptr);
}

TEST_F(InterfaceHelperTest, APushWithoutAlphaIsPoppedAlone) {
  auto first = std::make_shared<Panel>("first");
  auto second = std::make_shared<Panel>("second");
  helper_.push_layer(first, 128, 0);
  // An alpha of 0 adds no backdrop. Popping this layer must therefore leave the first one on top,
  // with the backdrop below it untouched, and the next pop must clear both.
  helper_.push_layer(second, 0, 0);
  EXPECT_EQ(helper_.pop_layer(), second);
  EXPECT_EQ(helper_.peek_layer(), first);
  EXPECT_EQ(helper_.pop_layer(), first);
  EXPECT_EQ(helper_.peek_layer(), nullptr);
}

TEST_F(InterfaceHelperTest, TheBackdropDimsWhatIsBelowAndTheLayerIsDrawnOverIt) {
  auto root = helper_.peek_screen_layer();
  // A white root makes the dimming measurable; on black the backdrop would change nothing.
  root->set_rgb_color(helper_.get_white_color_rgb());
  root->update(true);
  helper_.push_layer(std::make_shared<Panel>("panel"), 128, 0);
  // Black at alpha 128 over white leaves 255 - 128 = 127, give or take the rounding of the blend.
  EXPECT_NEAR(ScreenProbe::pixel(20, 20).r, 127, 2);
  EXPECT_EQ(ScreenProbe::pixel(150, 150), (ScreenProbe::Rgb{255, 255, 255}));
  helper_.pop_layer();
  // No update is called here: the pop itself has to redraw what was covered.
  EXPECT_EQ(ScreenProbe::pixel(20, 20), (ScreenProbe::Rgb{255, 255, 255}));
  root->set_rgb_color(0);
}

TEST_F(InterfaceHelperTest, TheRootScreenIsNeverPopped) {
  EXPECT_EQ(helper_.get_screen_layer_count(), 1);
  EXPECT_EQ(helper_.peek_screen_layer()->get_id(), "root_screen");
  // With only the root left, the pop returns null and the root stays; a screen pushed on top of it
  // pops normally.
  EXPECT_EQ(helper_.pop_screen_layer(), nullptr);
  auto other = Layers::ScreenLayer::create("other", 0);
  helper_.push_screen_layer(other);
  EXPECT_EQ(helper_.peek_screen_layer(), other);
  EXPECT_EQ(helper_.pop_screen_layer(), other);
  EXPECT_EQ(helper_.peek_screen_layer()->get_id(), "root_screen");
}

TEST_F(InterfaceHelperTest, IdleWorkSleepsOnlyWithoutFunctions) {
  auto start = std::chrono::steady_clock::now();
  helper_.execute_idle_loop_work();
  // With nothing registered, a pass waits at least 10 ms, which keeps an idle loop from spinning.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));

  // The quickest of five passes: one pass can lose its processor for longer than the bound on a
  // busy machine, five in a row do not; a pass that sleeps takes 10 ms every time.
  int calls = 0;
  helper_.connect_idle_function("work", [&] { calls++; });
  auto quickest = std::chrono::steady_clock::duration::max();
  for (int pass = 0; pass < 5; ++pass) {
    start = std::chrono::steady_clock::now();
    helper_.execute_idle_loop_work();
    quickest = std::min(quickest, std::chrono::steady_clock::now() - start);
  }
  EXPECT_LT(quickest, std::chrono::milliseconds(5));
  EXPECT_EQ(calls, 5);
  helper_.disconnect_idle_function("work");
  // Disconnecting an unknown name is harmless.
  helper_.disconnect_idle_function("never registered");
  helper_.execute_idle_loop_work();
  EXPECT_EQ(calls, 5);
}

TEST_F(InterfaceHelperTest, NoDisplayMeansNoDialogNotTheEnd) {
  const char* display = g_getenv("DISPLAY");
  // Copied before the variable is unset, because the pointer from g_getenv may not survive a
  // change of the environment. The environment belongs to the whole process, so the value is put
  // back for later tests.
  std::string saved = display ? display : "";
  g_unsetenv("DISPLAY");
  EXPECT_FALSE(helper_.ensure_gtk_init());
  if (!saved.empty()) g_setenv("DISPLAY", saved.c_str(), TRUE);
}

TEST_F(InterfaceHelperTest, TheToolkitStartsOnDemandUnderAnXServer) {
  HarnessXvfb xvfb;
  if (!xvfb.get_running()) GTEST_SKIP() << "no Xvfb";
  EXPECT_TRUE(helper_.ensure_gtk_init());
  // A repeated call has to report success as well, since callers ask each time they need the
  // toolkit.
  EXPECT_TRUE(helper_.ensure_gtk_init());
}

TEST_F(InterfaceHelperTest, ANullBlitSourceDrawsNothing) {
  helper_.screen_fill(nullptr, 0);
  SDL_Rect dest{0, 0, 0, 0};
  helper_.screen_blit(nullptr, nullptr, &dest);
  EXPECT_EQ(ScreenProbe::count_not({0, 0, 0}, 0, 0, 20, 20), 0);
}

// The helper makes no look of its own: it calls the source it was handed, once, when the look is
// first asked for.
TEST(InterfaceHelperLook, TheHelperTakesTheLookFromItsSourceOnFirstUse) {
  int made = 0;
  Browser::GameBrowserUI* handed = nullptr;
  // The source captures both locals by reference, so they are declared before the screen and
  // outlive it.
  HarnessScreen screen("/nonexistent", [&made, &handed] {
    ++made;
    auto look = std::make_shared<Browser::GameBrowserUI>(
        HarnessTree::system_font(), 23, SDL_Color{1, 2, 3, 0}, SDL_Color{4, 5, 6, 0},
        SDL_Color{7, 8, 9, 0});
    // Kept for comparing addresses only; the returned shared pointer is what keeps the look alive.
    handed = look.get();
    return look;
  });
  // Building the screen must not call the source yet.
  EXPECT_EQ(made, 0);
  auto& look = screen.helper().get_game_browser_ui();
  EXPECT_EQ(&look, handed);
  EXPECT_EQ(&screen.helper().get_game_browser_ui(), handed);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(look.get_font_size(), 23);
}

}  // namespace
