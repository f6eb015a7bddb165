/*
 * Checks the menu that is shown over the browser as a layer, not as a screen of its own. Tests
 * queue key presses and check steps with key, type, check and shot; run then shows the overlay and
 * plays them in order until it closes. Code inside a check therefore sees the overlay while it is
 * open, and code after run sees what is left once it has been popped. Cancels are recorded by
 * Demo, whose menus most tests share.
 */
#include "Browser/MenuOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"
#include "Menus/tests/MenuTestSupport.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/MenuScreenProbe.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScriptedScreenTest.h"

using Browser::MenuOverlay;
using Menus::Menu;
using Menus::MenuItem;
using TestSupport::help_of;
using TestSupport::selected;

namespace {

// The same colour in two types, one to paint the base layer and one to compare pixels with; they
// must be changed together.
const SDL_Color kBrowser{0x0F, 0x38, 0x54, 0};
const ScreenProbe::Rgb kBrowserRgb{0x0F, 0x38, 0x54};
const ScreenProbe::Rgb kBlack{0, 0, 0};
const ScreenProbe::Rgb kWhite{0xFF, 0xFF, 0xFF};

std::shared_ptr<MenuItem> item(const std::string& name, std::optional<std::string> help = {}) {
  return std::make_shared<MenuItem>(name, std::move(help));
}

// A game menu with a settings sub-menu and a sub-menu owned by an item; every cancel is logged.
struct Demo {
  std::shared_ptr<Menu> top;
  std::shared_ptr<Menu> inner;
  std::shared_ptr<Menu> owned;
  std::vector<std::string> log;
  bool allow_cancel = true;

  // The callbacks capture this, so a Demo must stay where it was built and live as long as its
  // menus are in use.
  Demo() {
    top = std::make_shared<Menu>("Game", std::nullopt, Menu::Predicate{},
                                 [this](Menu&) { return allow_cancel; });
    top->set_title(std::string("Game menu"));
    inner = std::make_shared<Menu>("Settings", std::string("Per-game settings"));
    inner->add_item(item("Program", std::string("Which program runs it")));
    inner->add_item(item("Clock"));
    inner->add_item(MenuItem::create_cancel_item());
    owned = std::make_shared<Menu>("Owned");
    owned->add_item(item("One"));
    owned->add_item(MenuItem::create_cancel_item());
    // The tests rely on these rows: Run 0, Favorite 1, Settings 2, Extras 3, Quit 4. Settings is
    // added as a menu directly, while Extras is an item that owns one, and both must open in
    // place.
    top->add_item(item("Run", std::string("Start the game")));
    top->add_item(item("Favorite"));
    top->add_item(inner);
    top->add_item(std::make_shared<Menus::MenuBrowserItem>("Extras", std::nullopt, owned));
    top->add_item(MenuItem::create_quit_item());
    for (auto* menu : {top.get(), inner.get(), owned.get()}) {
      const std::string name = menu->get_name();
      // The name is captured by value because the local variable is gone by the time the signal
      // fires.
      menu->signal_cancelled().connect([this, name] { log.push_back(name + " cancelled"); });
    }
  }
};

class MenuOverlayTest : public TestSupport::ScriptedScreenTest {
 public:
  MenuOverlayTest() {
    // base_ is usable here although it is declared below, since member initialisers run before the
    // constructor's body.
    base_->set_color(kBrowser);
    helper().push_screen_layer(base_, true);
  }

  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("browser", 0);
};

TEST_F(MenuOverlayTest, OverlayStandsOverTheBrowserAndMovesWrapAndSelectByLetter) {
  Demo demo;
  auto overlay = MenuOverlay::create(demo.top);
  auto& o = *overlay;
  auto at = [&](int index, const char* why) {
    // The returned step runs later, inside run, so index and why are copied; only the overlay,
    // which lives in the test body, is taken by reference.
    return [&, index, why] { EXPECT_EQ(selected(o), index) << why; };
  };
  check([&] {
    EXPECT_EQ(helper().peek_screen_layer(), base_) << "a layer on the browser, not a screen";
    EXPECT_EQ(helper().peek_layer(), overlay) << "pushed without a backdrop";
    EXPECT_EQ(o.get_header()->get_center(), "Game menu");
    EXPECT_EQ(selected(o), 0);
    EXPECT_EQ(help_of(o), "Start the game");
    // The box begins 20 to the left of the selector. Just outside it the browser still shows, on
    // its edge lies the white line, and inside it is black.
    const int16_t box_x = static_cast<int16_t>(o.get_selector()->get_xpos() - 20);
    EXPECT_EQ(ScreenProbe::pixel(box_x - 2, 250), kBrowserRgb) << "the browser shows at the left";
    EXPECT_EQ(ScreenProbe::pixel(box_x, 250), kWhite) << "the box's left side";
    EXPECT_EQ(ScreenProbe::pixel(box_x + 5, 250), kBlack);
    EXPECT_EQ(ScreenProbe::pixel(o.get_top_left().x, o.get_top_left().y), kWhite);
    EXPECT_EQ(ScreenProbe::pixel(o.get_bottom_right().x, o.get_bottom_right().y), kWhite);
  });
  shot("menu_overlay_game_menu");
  key(SDLK_UP).check(at(4, "Up from the first item wraps to the last"));
  key(SDLK_DOWN).check(at(0, "Down from the last wraps to the first"));
  key(SDLK_DOWN).check(at(1, "Down"));
  key(SDLK_PAGEDOWN).check(at(4, "Page Down selects the last"));
  // The second press returns to row 1, where the first one started, so the overlay has to remember
  // the row it jumped from.
  key(SDLK_PAGEDOWN).check(at(1, "Page Down again goes back"));
  key(SDLK_PAGEUP).check(at(0, "Page Up selects the first"));
  key(SDLK_UP, 0, KMOD_LSHIFT).check(at(0, "a modifier with Up does nothing"));
  type('s').check(at(2, "s selects by name"));
  check([&] { EXPECT_EQ(help_of(o), "Per-game settings"); });
  key(SDLK_ESCAPE, 27);
  run(o);
  EXPECT_EQ(demo.log, (std::vector<std::string>{"Game cancelled"}));
  EXPECT_EQ(helper().peek_layer(), nullptr) << "popped from the browser";
}

TEST_F(MenuOverlayTest, SubMenuOpensInPlaceAndEscapeRestoresTheParentSelection) {
  Demo demo;
  auto overlay = MenuOverlay::create(demo.top);
  auto& o = *overlay;
  std::vector<std::string> changes;
  o.signal_menu_changed().connect(
      [&](const std::shared_ptr<Menu>& menu) { changes.push_back(menu->get_name()); });
  // Filled by a step during the run and compared later: on return the parent's selector must be
  // the same object, not a rebuilt one, which is how row 2 stays selected.
  std::shared_ptr<Menus::MenuSelector> outer;
  type('s').check([&] { outer = o.get_selector(); });
  key(SDLK_RETURN, 13).check([&] {
    // Depth counts the open sub-menus: 0 at the top menu, 1 in Settings.
    EXPECT_EQ(o.get_depth(), 1u);
    EXPECT_EQ(o.get_selector()->get_menu(), demo.inner);
    EXPECT_EQ(o.get_selector()->get_id(), "overlay_selector");
    EXPECT_EQ(o.get_header()->get_center(), "Settings");
    EXPECT_EQ(selected(o), 0);
    EXPECT_EQ(help_of(o), "Which program runs it");
    EXPECT_EQ(helper().peek_layer(), overlay);
  });
  shot("menu_overlay_sub_menu");
  // Down moves to "Clock" in the sub-menu first, to show that moves there do not reach the
  // parent's selection.
  key(SDLK_DOWN).key(SDLK_ESCAPE, 27).check([&] {
    EXPECT_EQ(o.get_depth(), 0u);
    EXPECT_EQ(o.get_selector(), outer);
    EXPECT_EQ(selected(o), 2) << "the parent keeps its selection";
    EXPECT_EQ(o.get_header()->get_center(), "Game menu");
  });
  type('e').key(SDLK_KP_ENTER, 13).check([&] {
    EXPECT_EQ(o.get_selector()->get_menu(), demo.owned) << "an item's own menu opens in place";
    EXPECT_EQ(helper().peek_screen_layer(), base_);
  });
  // Home leaves the sub-menu just as Escape would, so the Escape after it cancels the top menu.
  // That gives one cancel for each menu in the log.
  key(SDLK_HOME).key(SDLK_ESCAPE, 27);
  run(o);
  EXPECT_EQ(changes, (std::vector<std::string>{"Settings", "Game", "Owned", "Game"}));
  EXPECT_EQ(demo.log,
            (std::vector<std::string>{"Settings cancelled", "Owned cancelled", "Game cancelled"}));
}

TEST_F(MenuOverlayTest, SpaceInASubMenuClosesTheWholeOverlay) {
  Demo demo;
  auto overlay = MenuOverlay::create(demo.top);
  type('s').key(SDLK_RETURN, 13).key(SDLK_SPACE, 32);
  run(*overlay);
  // Only the menu on show reports a cancel; the top menu is closed with it but logs nothing.
  EXPECT_EQ(demo.log, (std::vector<std::string>{"Settings cancelled"}));
  EXPECT_EQ(helper().peek_layer(), nullptr);
}

TEST_F(MenuOverlayTest, RefusedCancelKeepsTheOverlayOpen) {
  Demo demo;
  demo.allow_cancel = false;
  auto overlay = MenuOverlay::create(demo.top);
  // Page Down goes to Quit at row 4, so that Return tries the third way out after Escape and
  // Space.
  key(SDLK_ESCAPE, 27).key(SDLK_SPACE, 32).key(SDLK_PAGEDOWN).key(SDLK_RETURN, 13).check([&] {
    EXPECT_TRUE(demo.log.empty());
    EXPECT_EQ(helper().peek_layer(), overlay) << "Escape, Space and Quit are all refused";
    // Set inside the step, after the refusals; set outside it, it would take effect before the
    // first key is played.
    demo.allow_cancel = true;
  });
  key(SDLK_END);
  run(*overlay);
  EXPECT_EQ(demo.log, (std::vector<std::string>{"Game cancelled"}));
}

TEST_F(MenuOverlayTest, FieldErrorNeverReplacesAShownError) {
  Demo demo;
  auto overlay = MenuOverlay::create(demo.top);
  auto status = overlay->get_status();
  auto field = std::make_shared<MenuTestSupport::LogField>("count", "Count");
  check([&] {
    // The first error holds its place against the field's error until it is cleared; only then can
    // the same field error be shown.
    demo.top->signal_error().emit("Menu failed");
    demo.top->signal_field_error().emit(field, 1, "Count is wrong");
    EXPECT_EQ(status->get_error(), "Menu failed");
    demo.top->signal_clear_error().emit();
    EXPECT_FALSE(status->get_error());
    demo.top->signal_field_error().emit(field, 1, "Count is wrong");
    EXPECT_EQ(status->get_error(), "Count is wrong");
    // A message and an error are held side by side, which lets the next step see the move drop one
    // and keep the other.
    demo.top->signal_message().emit("Scanned");
  });
  shot("menu_overlay_error");
  key(SDLK_DOWN).check([&] {
    EXPECT_FALSE(status->get_message()) << "a move clears the message";
    EXPECT_EQ(status->get_error(), "Count is wrong") << "and keeps the error";
  });
  key(SDLK_ESCAPE, 27);
  run(*overlay);
}

TEST_F(MenuOverlayTest, FrameCornersFollowTheHeaderAndStatusLine) {
  Demo demo;
  auto overlay = MenuOverlay::create(demo.top);
  // The corner numbers below hold for an 800 by 480 screen only, so the size is asserted first.
  ASSERT_EQ(helper().get_screen_width(), 800);
  ASSERT_EQ(helper().get_screen_height(), 480);
  EXPECT_EQ(overlay->get_top_left(), (MenuOverlay::Point{19, 14}));
  EXPECT_EQ(overlay->get_top_right(), (MenuOverlay::Point{781, 14}));
  // The lower left corner lies 10 further left than the upper one, 9 against 19, while both right
  // corners share x 781; the frame is not a plain rectangle.
  EXPECT_EQ(overlay->get_bottom_left(), (MenuOverlay::Point{9, 471}));
  EXPECT_EQ(overlay->get_bottom_right(), (MenuOverlay::Point{781, 471}));
  EXPECT_EQ(overlay->get_max_selector_height(), 480 - 110 - overlay->get_status()->get_height());
  EXPECT_TRUE(overlay->get_status()->get_centered());
}

TEST_F(MenuOverlayTest, NarrowSelectorIsPlacedAsIfItWere150Wide) {
  auto menu = std::make_shared<Menu>("Tiny");
  menu->add_item(item("Go"));
  auto overlay = MenuOverlay::create(menu);
  ASSERT_LT(overlay->get_selector()->get_width(), 150);
  SDL_Rect rect = overlay->get_selector_rect();
  // 800 - 150 - 25 = 625: the position uses the minimum width of 150, while rect.w still gives the
  // real, smaller width. The box edge then falls at 625 - 20 = 605.
  EXPECT_EQ(rect.x, 625);
  EXPECT_EQ(rect.y, 100);
  EXPECT_EQ(rect.w, overlay->get_selector()->get_width());
  EXPECT_EQ(rect.h, 0);
  check([&] {
    EXPECT_EQ(ScreenProbe::pixel(604, 300), kBrowserRgb);
    EXPECT_EQ(ScreenProbe::pixel(605, 300), kWhite) << "the box starts at x 605";
  });
  shot("menu_overlay_narrow");
  key(SDLK_ESCAPE, 27);
  run(*overlay);
}

TEST_F(MenuOverlayTest, RefreshPlacesTheWiderSelectorAgain) {
  Demo demo;
  auto overlay = MenuOverlay::create(demo.top);
  int16_t before = 0;
  check([&] {
    before = overlay->get_selector()->get_xpos();
    // Sent before the refresh, so that the next step can tell that refreshing clears it.
    demo.top->signal_message().emit("Renamed");
    demo.top->add_item(item("A much longer name than any other row"));
    // The new item is added after Quit, which makes it row 5; refresh is given that row to select.
    demo.top->refresh(5);
  });
  check([&] {
    auto& selector = *overlay->get_selector();
    EXPECT_LT(selector.get_xpos(), before);
    // The right margin stays at 25, so a wider selector starts further left: at a width of 400 it
    // would begin at 375.
    EXPECT_EQ(selector.get_xpos(), 800 - selector.get_width() - 25);
    EXPECT_EQ(selected(*overlay), 5);
    EXPECT_FALSE(overlay->get_status()->get_message()) << "the status line is reset";
  });
  shot("menu_overlay_refreshed");
  key(SDLK_ESCAPE, 27);
  run(*overlay);
}

TEST(MenuOverlayDeathTest, MenuWithoutItemsIsFatal) {
  auto empty = std::make_shared<Menu>("Empty");
  // The statement runs in a child process, and the pattern is matched against what that process
  // writes to its error output. The pattern includes "MenuOverlay:31", so a change to that part of
  // the message fails the test too.
  EXPECT_DEATH(MenuOverlay::create(empty), "MenuOverlay:31: Menu 'Empty' has no items\\.");
}

TEST(MenuOverlayNullTest, NullMenuIsRefused) {
  HarnessScreen screen;
  // Unlike a menu without items, which ends the program, a null menu just gives a null overlay
  // that the caller can test for.
  EXPECT_EQ(MenuOverlay::create(nullptr), nullptr);
}

}  // namespace
