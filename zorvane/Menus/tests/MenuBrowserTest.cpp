/*
 * Drives a MenuBrowser with scripted keys and checks what it selects, shows and reports. A test
 * queues key presses, checks and screenshots, and run() then plays them in order while the browser
 * is open, so a check is a closure that reads the state at its own step. Each script ends with a
 * key that closes the browser, and the assertions after run() look at what the signals logged.
 * Several tests share one demo menu, others build small menus of their own, and a few call the
 * objects directly without a script.
 */
#include "Menus/MenuBrowser.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Layer.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowserItem.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuItemSeparator.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"
#include "Menus/tests/MenuTestSupport.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/MenuScreenProbe.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScriptedScreenTest.h"

using Menus::Menu;
using Menus::MenuBrowser;
using Menus::MenuBrowserItem;
using Menus::MenuItem;
using MenuTestSupport::LogField;
using TestSupport::help_of;
using TestSupport::selected;

namespace {

std::shared_ptr<MenuItem> item(const std::string& name, std::optional<std::string> help = {},
                               bool enabled = true) {
  auto made = std::make_shared<MenuItem>(name, std::move(help));
  made->set_enabled(enabled);
  return made;
}

// The demo menu: rows 0 to 7, of which 3 (separator) and 4 (disabled) cannot be selected.
struct Demo {
  std::shared_ptr<Menu> top;
  std::shared_ptr<Menu> inner;
  // Both menus write here with their name in front, so one comparison shows which menu reported
  // and in what order.
  std::vector<std::string> log;
  // Read at the moment of cancelling, not copied, so a step in the middle of a script can change
  // the answer.
  bool allow_cancel = true;

  Demo() {
    // The callbacks capture this, so a Demo must stay where it was built and outlive the browser
    // that uses its menus.
    top = std::make_shared<Menu>("Demo", std::nullopt, Menu::Predicate{},
                                 [this](Menu&) { return allow_cancel; });
    top->set_title(std::string("Demo menu"));
    // Has no title, so the header falls back to the name "More settings". A menu is itself an
    // item, which is why it can be added as row 2 of the top menu.
    inner = std::make_shared<Menu>("More settings", std::string("Further options"));
    inner->add_item(item("Alpha", std::string("First inner")));
    // Has no help on purpose: selecting it must empty the help line.
    inner->add_item(item("Beta"));
    inner->add_item(MenuItem::create_quit_item());
    top->add_item(item("Scan folders", std::string("Look for new games")));
    top->add_item(std::make_shared<LogField>("count", "Count"));
    top->add_item(inner);
    top->add_item(std::make_shared<Menus::MenuItemSeparator>());
    top->add_item(item("Disabled", std::nullopt, false));
    top->add_item(item("Sound", std::string("Plays sounds")));
    top->add_item(MenuItem::create_save_item());
    top->add_item(MenuItem::create_cancel_item());
    for (auto* menu : {top.get(), inner.get()}) {
      // Copied into the closures, because this local is gone when the signals fire.
      const std::string name = menu->get_name();
      menu->signal_cancelled().connect([this, name] { log.push_back(name + " cancelled"); });
      menu->signal_saved().connect([this, name] { log.push_back(name + " saved"); });
    }
  }
};

class MenuBrowserTest : public TestSupport::ScriptedScreenTest {
 public:
  // Puts a plain screen under the browser, so a test can tell that the browser has gone by finding
  // base_ on top again. The member initialiser of base_ runs before this body.
  MenuBrowserTest() { helper().push_screen_layer(base_, false); }

  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
};

TEST_F(MenuBrowserTest, BrowsingWrapsTogglesAndSelectsByLetter) {
  Demo demo;
  auto browser = MenuBrowser::create(demo.top);
  auto& b = *browser;
  // Builds a check for later. The index and the reason are captured by value because they are
  // parameters that end with this call, while b lives until the end of the test.
  auto at = [&](int index, const char* why) {
    return [&, index, why] { EXPECT_EQ(selected(b), index) << why; };
  };
  check([&] {
    EXPECT_EQ(helper().peek_screen_layer(), browser);
    EXPECT_EQ(b.get_header()->get_center(), "Demo menu");
    EXPECT_FALSE(b.get_header()->get_left());
    EXPECT_EQ(selected(b), 0);
    EXPECT_EQ(help_of(b), "Look for new games");
  });
  shot("menu_browser_demo");
  key(SDLK_UP).check(at(7, "Up from the first item wraps to the last"));
  key(SDLK_DOWN).check(at(0, "Down from the last wraps to the first"));
  key(SDLK_DOWN).check(at(1, "Down"));
  // A second press at the edge returns to the row left by the first: from 1 to 7 and back to 1.
  // Page Up does the same at the other end, from 1 to 0 and back to 1.
  key(SDLK_PAGEDOWN).check(at(7, "Page Down selects the last"));
  key(SDLK_PAGEDOWN).check(at(1, "Page Down again goes back"));
  key(SDLK_PAGEUP).check(at(0, "Page Up selects the first"));
  key(SDLK_PAGEUP).check(at(1, "Page Up again goes back"));
  // The search starts below the selection. From row 1 it passes rows 2 to 4 and stops at "Sound"
  // in row 5, the next press finds the save item in row 6, and the one after that wraps to "Scan
  // folders" in row 0.
  type('s').check(at(5, "s finds the next item after the selection, skipping the disabled"));
  check([&] { EXPECT_EQ(help_of(b), "Plays sounds"); });
  type('s').check(at(6, "s again"));
  type('S', KMOD_LSHIFT).check(at(0, "Shift with a letter still selects, wrapping"));
  // "Disabled" is the one name starting with d, so the selection stays at 0.
  type('d').check(at(0, "a disabled item is never selected"));
  type('m').check(at(2, "m"));
  // Row 2 is the inner menu, which a plain Return would open, so a depth of 0 shows that the
  // modifier made the difference.
  key(SDLK_RETURN, 13, KMOD_LCTRL).check([&] {
    EXPECT_EQ(b.get_depth(), 0u) << "Control with Return does nothing";
    EXPECT_EQ(b.get_header()->get_center(), "Demo menu");
  });
  key(SDLK_DOWN, 0, KMOD_LALT).check(at(2, "navigation keys with a modifier are ignored"));
  shot("menu_browser_more_selected");
  key(SDLK_ESCAPE, 27);
  run(b);
  EXPECT_EQ(demo.log, (std::vector<std::string>{"Demo cancelled"}));
  EXPECT_EQ(helper().peek_screen_layer(), base_);
}

TEST_F(MenuBrowserTest, StatusLineKeepsErrorsOverMessagesOverHelp) {
  Demo demo;
  auto browser = MenuBrowser::create(demo.top);
  auto& b = *browser;
  auto status = b.get_status();
  check([&] { demo.top->signal_message().emit("Scanned 3 folders"); });
  check([&] {
    EXPECT_EQ(status->get_message(), "Scanned 3 folders");
    EXPECT_EQ(help_of(b), "Look for new games");
  });
  shot("menu_browser_message");
  // Error and message are sent after the old message was seen to be gone, so the next key press
  // starts with both set and shows which of them survives.
  key(SDLK_DOWN).check([&] {
    EXPECT_FALSE(status->get_message()) << "navigation clears the message";
    demo.top->signal_error().emit("Something failed");
    demo.top->signal_message().emit("Working");
  });
  shot("menu_browser_error_over_message");
  key(SDLK_DOWN).check([&] {
    EXPECT_EQ(status->get_error(), "Something failed") << "navigation keeps the error";
    EXPECT_FALSE(status->get_message());
    demo.top->signal_clear_error().emit();
    EXPECT_FALSE(status->get_error());
  });
  check([&] { demo.top->signal_message().emit(std::string(90, 'x')); });
  shot("menu_browser_long_message_small_font");
  // Refreshing with 5 also moves the selection to row 5, so the help must come from "Sound" and no
  // longer from the row selected before.
  check([&] { demo.top->refresh(5); });
  check([&] {
    EXPECT_FALSE(status->get_message()) << "a refresh resets the status line";
    EXPECT_EQ(selected(b), 5);
    EXPECT_EQ(help_of(b), "Plays sounds");
  });
  key(SDLK_ESCAPE, 27);
  run(b);
}

TEST_F(MenuBrowserTest, SubMenuOpensInPlaceAndEscapeRestoresTheOuterSelection) {
  Demo demo;
  auto browser = MenuBrowser::create(demo.top);
  auto& b = *browser;
  std::vector<std::string> changes;
  // Connected after the browser was created, so the log starts with the first change, not with the
  // menu shown at the start.
  b.signal_menu_changed().connect(
      [&](const std::shared_ptr<Menu>& menu) { changes.push_back(menu->get_name()); });
  // Holding the pointer keeps the selector alive, so the later comparison proves that the same
  // object came back and not a new one at the same address.
  std::shared_ptr<Menus::MenuSelector> outer_selector;
  type('m').check([&] {
    EXPECT_EQ(help_of(b), "Further options");
    outer_selector = b.get_selector();
  });
  key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(b.get_depth(), 1u);
    EXPECT_EQ(b.get_selector()->get_menu(), demo.inner);
    EXPECT_EQ(helper().peek_screen_layer(), browser) << "in place, not a new screen";
    EXPECT_EQ(b.get_header()->get_center(), "More settings");
    EXPECT_EQ(selected(b), 0);
    EXPECT_EQ(help_of(b), "First inner");
  });
  shot("menu_browser_inner_menu");
  key(SDLK_DOWN).check([&] { EXPECT_EQ(help_of(b), "<none>"); });
  key(SDLK_ESCAPE, 27).check([&] {
    EXPECT_EQ(b.get_depth(), 0u);
    EXPECT_EQ(b.get_selector(), outer_selector);
    EXPECT_EQ(selected(b), 2) << "the outer menu keeps its selection";
    EXPECT_EQ(b.get_header()->get_center(), "Demo menu");
    EXPECT_EQ(help_of(b), "Further options");
  });
  shot("menu_browser_back_in_outer_menu");
  // Home on the top menu cancels it just as Escape would, as the last log entry shows.
  key(SDLK_HOME);
  run(b);
  EXPECT_EQ(changes, (std::vector<std::string>{"More settings", "Demo"}));
  EXPECT_EQ(demo.log, (std::vector<std::string>{"More settings cancelled", "Demo cancelled"}));
}

// Quitting from depth 1 does not step back to the outer menu first. The log holds the inner cancel
// alone, so the outer menu is not asked or told.
TEST_F(MenuBrowserTest, QuitInsideAnInnerMenuCancelsItAndEndsTheWholeBrowser) {
  Demo demo;
  auto browser = MenuBrowser::create(demo.top);
  type('m').key(SDLK_KP_ENTER, 13).key(SDLK_PAGEDOWN).check([&] {
    EXPECT_EQ(browser->get_depth(), 1u);
    EXPECT_EQ(browser->get_selector()->selected_item()->get_action(),
              Menus::MenuItemActionType::QUIT);
  });
  key(SDLK_END);
  run(*browser);
  EXPECT_EQ(demo.log, (std::vector<std::string>{"More settings cancelled"}));
}

TEST_F(MenuBrowserTest, EscapeOnTheTopMenuEndsOnlyWhenItsCancelSucceeds) {
  Demo demo;
  demo.allow_cancel = false;
  auto browser = MenuBrowser::create(demo.top);
  key(SDLK_ESCAPE, 27).check([&] {
    // A refused cancel does not emit the signal, so nothing is logged.
    EXPECT_TRUE(demo.log.empty());
    EXPECT_EQ(helper().peek_screen_layer(), browser) << "the browser stays";
  });
  // Page Down selects row 7, the Cancel item, which goes through the same condition as Escape. The
  // condition is lifted at the end of this step, so that the next Escape can close the browser.
  key(SDLK_PAGEDOWN).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(helper().peek_screen_layer(), browser) << "the Cancel item is refused too";
    demo.allow_cancel = true;
  });
  key(SDLK_ESCAPE, 27);
  run(*browser);
  EXPECT_EQ(demo.log, (std::vector<std::string>{"Demo cancelled"}));
}

TEST_F(MenuBrowserTest, FailedSaveShowsTheFirstFieldErrorAndStaysOpen) {
  auto menu = std::make_shared<Menu>("Fields");
  auto first = std::make_shared<LogField>("first", "First");
  auto second = std::make_shared<LogField>("second", "Second");
  // Both fields fail, so the test can tell the first error from the last one and see that
  // validation goes on after a failure.
  first->own_check = second->own_check = false;
  menu->add_item(first);
  menu->add_item(second);
  menu->add_item(MenuItem::create_save_item());
  int saved = 0;
  menu->signal_saved().connect([&] { ++saved; });
  auto browser = MenuBrowser::create(menu);
  key(SDLK_PAGEDOWN).key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(browser->get_status()->get_error(), "first is wrong");
    EXPECT_EQ(second->validation_calls, 1) << "every field is validated";
    EXPECT_EQ(helper().peek_screen_layer(), browser);
  });
  shot("menu_browser_field_error");
  check([&] { first->own_check = second->own_check = true; });
  // The selection is still on the save item, so Return alone tries again. This time the save
  // succeeds, emits the signal once and ends the browser.
  key(SDLK_RETURN, 13);
  run(*browser);
  EXPECT_EQ(saved, 1);
}

TEST_F(MenuBrowserTest, SelectorRectangleStartsAtTheSelectorsTopLeft) {
  Demo demo;
  auto browser = MenuBrowser::create(demo.top);
  const int fh = helper().get_monospaced_font_height();
  SDL_Rect rect = browser->get_selector_rect();
  EXPECT_EQ(rect.x, 100);
  // The offset depends on the font: with a height of 20 the selector would start at 25 + 40 = 65.
  // The rectangle carries a position and a width, while its height stays 0.
  EXPECT_EQ(rect.y, 25 + 2 * fh);
  EXPECT_EQ(rect.w, browser->get_selector()->get_width());
  EXPECT_EQ(rect.h, 0);
  EXPECT_EQ(browser->get_selector()->get_ypos(), 25 + 2 * fh);
}

TEST_F(MenuBrowserTest, BrowserItemOpensItsMenuInANestedBrowser) {
  auto nested = std::make_shared<Menu>("Nested menu");
  nested->add_item(item("One"));
  nested->add_item(MenuItem::create_cancel_item());
  auto browser_item = std::make_shared<MenuBrowserItem>("Nested", std::nullopt, nested);
  EXPECT_TRUE(browser_item->is_menu_item());
  std::vector<std::string> log;
  browser_item->signal_cancelled().connect([&] { log.push_back("cancelled"); });
  browser_item->signal_finished().connect([&] { log.push_back("finished"); });
  auto top = std::make_shared<Menu>("Top");
  top->add_item(browser_item);
  auto browser = MenuBrowser::create(top);
  // Taken before the nested browser opens. Opening it adds two screen layers, not one, and leaves
  // the outer browser at depth 0 because the nested menu is not opened in place.
  const int screens = helper().get_screen_layer_count();
  key(SDLK_RETURN, 13).check([&] {
    EXPECT_NE(helper().peek_screen_layer(), browser) << "a screen of its own";
    EXPECT_EQ(helper().get_screen_layer_count(), screens + 2);
    EXPECT_EQ(browser->get_depth(), 0u);
  });
  shot("menu_browser_nested_browser");
  // The nested loop still runs the idle work of the pass in which it was asked to end.
  key(SDLK_ESCAPE, 27).check([] {}).check([&] {
    EXPECT_EQ(helper().peek_screen_layer(), browser);
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled", "finished"}));
  });
  key(SDLK_ESCAPE, 27);
  run(*browser);
}

// An item that takes every key it is offered, as a field taking letters would.
class GreedyItem : public MenuItem {
 public:
  using MenuItem::MenuItem;
  // Key symbols in order of arrival, kept apart for presses and releases.
  std::vector<int> downs, ups;
  bool process_keydown_event(const SDL_KeyboardEvent& event) override {
    // Returning true marks the key as used, so the browser does not act on it. That is how Escape
    // reaches this item without closing the menu.
    downs.push_back(event.keysym.sym);
    return true;
  }
  bool process_keyup_event(const SDL_KeyboardEvent& event) override {
    ups.push_back(event.keysym.sym);
    return true;
  }
};

TEST_F(MenuBrowserTest, LettersSelectBeforeTheItemSeesThemAndOtherKeysGoToTheItem) {
  auto menu = std::make_shared<Menu>("Keys");
  auto greedy = std::make_shared<GreedyItem>("Greedy");
  menu->add_item(greedy);
  menu->add_item(item("Quiet"));
  menu->add_item(MenuItem::create_quit_item());
  auto browser = MenuBrowser::create(menu);
  type('q').check([&] {
    EXPECT_EQ(selected(*browser), 1);
    EXPECT_EQ(browser->get_header()->get_center(), "Keys") << "no title: the name";
  });
  type('q').check([&] { EXPECT_EQ(selected(*browser), 2); });
  // The g moves from row 2 back to row 0 and is missing from downs, since the browser used it as a
  // letter. Left and Escape then go to the item.
  type('g').key(SDLK_LEFT).key(SDLK_ESCAPE, 27).check([&] {
    EXPECT_EQ(selected(*browser), 0);
    EXPECT_EQ(greedy->downs, (std::vector<int>{SDLK_LEFT, SDLK_ESCAPE}))
        << "a key the item takes is not the browser's";
    // The earlier presses left no entry in ups, so the release is queued by hand. SDL copies the
    // event, so the local may end here, and the next step sees the result.
    SDL_Event up = HarnessSession::key_event(SDL_KEYUP, SDLK_LEFT);
    SDL_PushEvent(&up);
  });
  check([&] { EXPECT_EQ(greedy->ups, (std::vector<int>{SDLK_LEFT})); });
  // Moves to the Quit item first, because the greedy item would take Return as well.
  type('q').type('q').key(SDLK_RETURN, 13);
  run(*browser);
}

// A marker drawn beside the rows of the menu that has it.
class MarkerLayer : public Layers::Layer {
 public:
  explicit MarkerLayer(std::string id) : Layer(std::move(id)) {}
  // Covers x 700 to 740 and y 100 to 140, so the pixel at 720, 120 that the test reads lies in its
  // middle.
  void draw() override { draw_rectangle_fill(700, 100, 40, 40, SDL_Color{0xFF, 0, 0, 0}); }
};

class MarkedMenu : public Menu {
 public:
  using Menu::Menu;
  std::shared_ptr<Layers::Layer> build_additional_menu_browser_layer() override {
    // The menu's name in the id shows whose layer the browser is holding.
    return std::make_shared<MarkerLayer>("marker_" + get_name());
  }
};

TEST_F(MenuBrowserTest, AdditionalLayerBelongsToTheMenuShown) {
  auto top = std::make_shared<MarkedMenu>("Top");
  auto inner = std::make_shared<Menu>("Inner");
  inner->add_item(item("Plain"));
  top->add_item(inner);
  auto browser = MenuBrowser::create(top);
  auto marker_shown = [] { return ScreenProbe::pixel(720, 120) == ScreenProbe::Rgb{0xFF, 0, 0}; };
  check([&] {
    // A failed ASSERT leaves just this closure, which protects the next line from a null pointer
    // while the script goes on.
    ASSERT_NE(browser->peek_layer(), nullptr);
    EXPECT_EQ(browser->peek_layer()->get_id(), "marker_Top");
    EXPECT_TRUE(marker_shown());
  });
  shot("menu_browser_additional_layer");
  key(SDLK_RETURN, 13).check([&] {
    EXPECT_EQ(browser->peek_layer(), nullptr) << "the inner menu has none";
    EXPECT_FALSE(marker_shown());
  });
  key(SDLK_ESCAPE, 27).check([&] {
    ASSERT_NE(browser->peek_layer(), nullptr);
    EXPECT_EQ(browser->peek_layer()->get_id(), "marker_Top");
    EXPECT_TRUE(marker_shown());
  });
  key(SDLK_ESCAPE, 27);
  run(*browser);
}

TEST(MenuBrowserItemTest, ReplacedMenuNoLongerSpeaksForTheItem) {
  auto first = std::make_shared<Menu>("First");
  auto second = std::make_shared<Menu>("Second");
  MenuBrowserItem browser_item("Item", std::nullopt, first);
  int saved = 0;
  browser_item.signal_saved().connect([&] { ++saved; });
  // Must drop the link to the first menu as well as make one to the second. Otherwise saving the
  // first would still count.
  browser_item.set_menu(second);
  EXPECT_EQ(browser_item.get_menu(), second);
  first->save();
  EXPECT_EQ(saved, 0);
  second->save();
  EXPECT_EQ(saved, 1);
}

TEST(MenuBrowserDeathTest, MenuWithoutItemsIsFatal) {
  auto empty = std::make_shared<Menu>("Empty");
  // The statement runs in a child process, so the abort does not end the test program. The pattern
  // holds a source line number, so moving that statement in MenuBrowser means changing it here.
  EXPECT_DEATH(MenuBrowser::create(empty), "MenuBrowser:26: Menu 'Empty' has no items\\.");
}

}  // namespace
