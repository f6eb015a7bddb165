/*
 * Checks how a screen treats the menus and the selector behind it: a refresh of a menu that is not
 * on show, and objects that live on after the screen is gone. The fixture builds a top menu
 * holding "Alpha", the submenu "More" and a cancel item, and the typed suite repeats both tests
 * for two screen classes. Keys and checks are queued on the fixture first and are played in that
 * order once run() gets the screen, so a check block sees what the keys before it have done.
 */
#include "Menus/MenuScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "Browser/MenuOverlay.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuHeaderLayer.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/MenuSelector.h"
#include "Menus/tests/MenuTestSupport.h"
#include "testsupport/ScriptedScreenTest.h"

namespace {

using Menus::Menu;
using Menus::MenuItem;

// What the menu browser and the menu overlay share, run on each of them.
template <class Screen>
class MenuScreenTest : public TestSupport::ScriptedScreenTest {
 public:
  // The members below are initialised before this body runs, so the base layer and both menus
  // already exist here.
  MenuScreenTest() {
    helper().push_screen_layer(base_, false);
    top_->add_item(std::make_shared<MenuItem>("Alpha"));
    inner_->add_item(std::make_shared<MenuItem>("One"));
    inner_->add_item(MenuItem::create_cancel_item());
    top_->add_item(inner_);
    top_->add_item(MenuItem::create_cancel_item());
  }

  std::shared_ptr<Layers::ScreenLayer> base_ = Layers::ScreenLayer::create("base", 0);
  std::shared_ptr<Menu> top_ = std::make_shared<Menu>("Top");
  std::shared_ptr<Menu> inner_ = std::make_shared<Menu>("More");
};

// GoogleTest calls GetName for each type in the list to label its share of the tests.
struct ScreenName {
  template <class Screen>
  static std::string GetName(int) {
    // Whatever is not MenuBrowser is named "MenuOverlay", so a third screen type needs its own
    // branch here.
    return std::is_same_v<Screen, Menus::MenuBrowser> ? "MenuBrowser" : "MenuOverlay";
  }
};

using Screens = testing::Types<Menus::MenuBrowser, Browser::MenuOverlay>;
TYPED_TEST_SUITE(MenuScreenTest, Screens, ScreenName);

// The fixture is a template, so its members are dependent names and have to be reached through
// this->.
TYPED_TEST(MenuScreenTest, RefreshOfAParentMenuLeavesTheShownMenuAlone) {
  auto screen = TypeParam::create(this->top_);
  auto& s = *screen;
  this->type('m').key(SDLK_RETURN, 13).check([&] {
    ASSERT_EQ(s.get_selector()->get_menu(), this->inner_);
    // This puts a text on the status line that a wrongly handled refresh of the top menu would
    // wipe out.
    this->inner_->signal_message().emit("Inner news");
    this->top_->refresh(0);
  });
  this->check([&] {
    EXPECT_EQ(s.get_selector()->get_menu(), this->inner_);
    EXPECT_EQ(s.get_status()->get_message(), "Inner news") << "the status line is not reset";
    EXPECT_EQ(s.get_header()->get_center(), "More");
  });
  // Two menus are open by now, so it takes one Escape for the inner menu and one for the top menu
  // before run() can return.
  this->key(SDLK_ESCAPE, 27).key(SDLK_ESCAPE, 27);
  this->run(s);
}

TYPED_TEST(MenuScreenTest, MenuAndSelectorOutlivingTheScreenNoLongerReachIt) {
  // The screen ends with the statement.
  std::shared_ptr<Menus::MenuSelector> kept = TypeParam::create(this->top_)->get_selector();
  // The fixture still owns top_, so a slot left on one of these signals would call into a screen
  // that no longer exists.
  EXPECT_TRUE(this->top_->signal_message().empty());
  EXPECT_TRUE(this->top_->signal_error().empty());
  EXPECT_TRUE(this->top_->signal_field_error().empty());
  EXPECT_TRUE(this->top_->signal_clear_error().empty());
  EXPECT_TRUE(kept->signal_changed().empty());
  EXPECT_TRUE(kept->signal_refreshed().empty());
  // Only the kept selector hears these now.
  auto field = std::make_shared<MenuTestSupport::LogField>("count", "Count");
  this->top_->signal_message().emit("Late");
  this->top_->signal_field_error().emit(field, 0, "Late error");
  // The selector still follows its menu without a screen: index 1 is "More", between "Alpha" at 0
  // and the cancel item at 2.
  this->top_->refresh(1);
  EXPECT_EQ(kept->get_selected_index(), 1);
}

}  // namespace
