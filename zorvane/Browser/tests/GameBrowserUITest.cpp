/*
 * Checks the look that browser text is drawn with: its font, its three colours and the surfaces
 * made from them. All but the last test build a look with make() on a harness screen, then change
 * it or render with it and read the result back through getters, pixels and the two update
 * signals. The last test takes the look that InterfaceHelper holds, which lives longer than a
 * single call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Browser/GameBrowserUI.h"
#include "Data/Color.h"
#include "Data/GameBrowserAppearance.h"
#include "InterfaceHelper.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessTree.h"
#include "testsupport/ScreenProbe.h"

namespace {

// The item colour here equals the one an empty appearance resolves to, so the appearance test
// first moves away from it to {1, 2, 3} before it expects it back.
const SDL_Color kItem{0x17, 0x8E, 0xCB, 0};
const SDL_Color kSelected{0xFF, 0xFF, 0xFF, 0};
const SDL_Color kBackground{0x0F, 0x38, 0x54, 0};

class GameBrowserUITest : public ::testing::Test {
 protected:
  std::shared_ptr<Browser::GameBrowserUI> make(const std::string& font, int size = 19) {
    return std::make_shared<Browser::GameBrowserUI>(font, size, kItem, kSelected, kBackground);
  }
  // What set_font falls back to first.
  static std::string appearance_default() {
    return Data::GameBrowserAppearance::get_default_font();
  }

  // Declared first, so the screen exists before any look is made; looks local to a test body are
  // gone before it is destroyed.
  HarnessScreen screen_;
  const std::string font_ = HarnessTree::system_font();
};

TEST_F(GameBrowserUITest, NewColoursReachTheNextBlankItemSurface) {
  auto ui = make(font_);
  EXPECT_EQ(ScreenProbe::pixel(0, 0, ui->get_blank_item_surface()),
            (ScreenProbe::Rgb{0x0F, 0x38, 0x54}));
  EXPECT_EQ(ui->get_blank_item_surface()->w, Browser::GameBrowserUI::BLANK_ITEM_WIDTH);
  int updates = 0;
  // Connected after construction, so the count covers the set_colors call alone.
  ui->signal_colors_updated().connect([&] { updates++; });
  ui->set_colors(kItem, kSelected, SDL_Color{200, 10, 20, 0});
  EXPECT_EQ(updates, 1);
  // The surface is asked for again after the change; a pointer taken earlier is not reused.
  EXPECT_EQ(ScreenProbe::pixel(5, 5, ui->get_blank_item_surface()),
            (ScreenProbe::Rgb{200, 10, 20}));
}

TEST_F(GameBrowserUITest, ALargerFontGrowsTheHeightAndTheBlankItem) {
  auto ui = make(font_, 12);
  int small = ui->get_font_height();
  EXPECT_EQ(ui->get_blank_item_surface()->h, small);
  int updates = 0;
  ui->signal_font_updated().connect([&] { updates++; });
  EXPECT_TRUE(ui->set_font(font_, 24));
  EXPECT_EQ(updates, 1);
  EXPECT_GT(ui->get_font_height(), small);
  // The blank item has to follow the font height, 12 to 24 points here, because it stands for one
  // row of text.
  EXPECT_EQ(ui->get_blank_item_surface()->h, ui->get_font_height());
  EXPECT_EQ(ui->get_font_size(), 24);
}

TEST_F(GameBrowserUITest, AFontThatDoesNotOpenFallsBackAndTheLookStaysUsable) {
  auto ui = make(font_);
  int updates = 0;
  ui->signal_font_updated().connect([&] { updates++; });
  // False means that the requested font did not open, not that the look is left without one: a
  // fallback is loaded, the signal still fires once and the requested size 16 is kept.
  EXPECT_FALSE(ui->set_font("/nonexistent/font.ttf", 16));
  ASSERT_NE(ui->get_font(), nullptr);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(ui->get_font_size(), 16);
  // The appearance default when it opens, else the interface font.
  std::string expected = g_file_test(appearance_default().c_str(), G_FILE_TEST_EXISTS)
                             ? appearance_default()
                             : InterfaceHelper::get().get_monospaced_font_path();
  EXPECT_EQ(ui->get_font_path(), expected);

  // A constructor has no result to report the failure with, so the fallback must leave a font that
  // can render at once.
  auto from_start = make("/nonexistent/font.ttf");
  EXPECT_NE(from_start->get_font(), nullptr);
  EXPECT_NE(from_start->render_text("still drawn"), nullptr);
}

// Each value is resolved on its own: the item colour comes from the appearance, size 22 from the
// fallback, and the other two colours, set in neither, from the defaults.
TEST_F(GameBrowserUITest, AppearanceTakesWhatItLacksFromTheFallbackThenTheDefaults) {
  auto ui = make(font_, 12);
  std::vector<std::string> order;
  ui->signal_font_updated().connect([&] { order.push_back("font"); });
  ui->signal_colors_updated().connect([&] { order.push_back("colors"); });
  auto appearance = Data::GameBrowserAppearance::create();
  appearance->set_item_color(Data::Color::create(1, 2, 3));
  auto fallback = Data::GameBrowserAppearance::create();
  fallback->set_font_size(22);
  ui->set_appearance(appearance, fallback);
  EXPECT_EQ(order, (std::vector<std::string>{"font", "colors"}));
  EXPECT_EQ(ui->get_font_size(), 22);
  EXPECT_EQ(ScreenProbe::from_sdl(ui->get_item_color()), (ScreenProbe::Rgb{1, 2, 3}));
  EXPECT_EQ(ScreenProbe::from_sdl(ui->get_selected_item_color()),
            (ScreenProbe::Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(ScreenProbe::from_sdl(ui->get_background_color()),
            (ScreenProbe::Rgb{0x0F, 0x38, 0x54}));

  // A null fallback is allowed. Nothing lingers from the previous call: size 22 and colour {1, 2,
  // 3} both give way to the defaults.
  ui->set_appearance(Data::GameBrowserAppearance::create(), nullptr);
  EXPECT_EQ(ui->get_font_size(), Data::GameBrowserAppearance::DEFAULT_FONT_SIZE);
  EXPECT_EQ(ScreenProbe::from_sdl(ui->get_item_color()), (ScreenProbe::Rgb{0x17, 0x8E, 0xCB}));
}

// Callers must expect a null surface for empty text from all three render methods.
TEST_F(GameBrowserUITest, EmptyTextRendersAsNothing) {
  auto ui = make(font_);
  EXPECT_EQ(ui->render_text(""), nullptr);
  EXPECT_EQ(ui->render_text_selected(""), nullptr);
  EXPECT_EQ(ui->render_text_selected_fast(""), nullptr);
}

TEST_F(GameBrowserUITest, TextIsRenderedAsUtf8) {
  auto ui = make(font_);
  auto ascii = ui->render_text("Pokemon");
  // The accented letter takes two bytes, so this string has 8 bytes but 7 characters; read one
  // byte at a time it would come out a glyph wider. The hex escape ends at 'm', which is no hex
  // digit.
  auto accented = ui->render_text("Pok\xC3\xA9mon");
  ASSERT_NE(ascii, nullptr);
  ASSERT_NE(accented, nullptr);
  // Monospaced: one glyph per character, however many bytes it takes.
  EXPECT_EQ(accented->w, ascii->w);
  EXPECT_EQ(ascii->h, ui->get_font_height());
  auto selected = ui->render_text_selected("A");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(ScreenProbe::pixel(0, 0, selected.get()), (ScreenProbe::Rgb{0x0F, 0x38, 0x54}));
}

TEST_F(GameBrowserUITest, TheHelperSharesOneLookMadeFromTheDefaultAppearance) {
  auto& helper = InterfaceHelper::get();
  auto& ui = helper.get_game_browser_ui();
  EXPECT_EQ(&ui, &helper.get_game_browser_ui());
  EXPECT_EQ(ui.get_font_size(), Data::GameBrowserAppearance::DEFAULT_FONT_SIZE);
  EXPECT_EQ(Data::BrowserLook::get(), &ui);
  // A clone carries the same font path but does not take the shared look's place in
  // Data::BrowserLook.
  auto copy = ui.clone();
  EXPECT_EQ(copy->get_font_path(), ui.get_font_path());
  EXPECT_NE(Data::BrowserLook::get(), copy.get());
}

}  // namespace
