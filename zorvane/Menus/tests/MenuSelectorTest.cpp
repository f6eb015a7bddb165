/*
 * Tests the list that shows a menu's items and holds the selection: its column widths, navigation,
 * scrolling window, refresh handling, drawing and in-place editing of values. Small field classes
 * supply chosen widths and texts, and the fixture wraps items in a menu, hangs a selector for it
 * on a screen layer and hands it back. Geometry is checked through the selector's own getters,
 * drawing through pixels and saved screenshots. The editing test feeds key events from an idle
 * function while the field's entry runs, and the last suite records the order of messages and
 * action when an item is activated.
 */
#include "Menus/MenuSelector.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/TextEntry.h"
#include "Layers/ScreenLayer.h"
#include "Menus/Menu.h"
#include "Menus/MenuItem.h"
#include "Menus/MenuItemSeparator.h"
#include "Menus/tests/MenuTestSupport.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScreenShot.h"

using Menus::Menu;
using Menus::MenuItem;
using Menus::MenuSelector;
using MenuTestSupport::LogField;

namespace {

// A field whose value cell needs a given number of characters.
class WidthField : public LogField {
 public:
  // The id doubles as the field's name, so its length also counts towards the name column.
  WidthField(std::string id, int need) : LogField(id, id), need_(need) {}
  int get_minimum_menu_value_text_length() const override { return need_; }

 private:
  int need_;
};

// A text field that edits its value in a text entry on its value cell.
class TextField : public LogField {
 public:
  TextField(std::string id, std::string text) : LogField(id, id), text_(std::move(text)) {}
  std::string get_value_text() const override { return text_; }
  // The selector works out the rectangle of the value cell and the callback runs the entry there.
  // The call to run() blocks until editing ends and returns the resulting text. Listeners hear
  // signal_changed just when that text differs from the old one, and text_ is updated first, so
  // they already read the new value.
  void activate(MenuSelector& selector) override {
    edit_on_value_cell(selector, [this](const SDL_Rect& rect) {
      auto entry = std::make_shared<Layers::Controls::TextEntry>(get_id() + "_entry", rect.x,
                                                                 rect.y, 200, text_);
      std::string result = entry->run(128, 0);
      if (result != text_) {
        text_ = std::move(result);
        signal_changed().emit();
      }
    });
  }

 private:
  std::string text_;
};

// A text field without a fixed width need, as string and path fields are.
class WideTextField : public TextField {
 public:
  using TextField::TextField;
  // A need of -1 stands for no fixed width and makes the selector use its whole value column, 40
  // characters in these tests.
  int get_minimum_menu_value_text_length() const override { return -1; }
};

class MenuSelectorTest : public testing::Test {
 protected:
  // The layer has to be on the harness screen's stack before a test updates it and reads pixels
  // back.
  MenuSelectorTest() { screen_.helper().push_screen_layer(screen_layer_, false); }

  static std::shared_ptr<Menu> menu_of(const std::vector<std::shared_ptr<MenuItem>>& items) {
    auto menu = std::make_shared<Menu>("Demo");
    for (const auto& item : items) menu->add_item(item);
    return menu;
  }
  static std::shared_ptr<MenuItem> item(const std::string& name, bool enabled = true) {
    auto made = std::make_shared<MenuItem>(name);
    made->set_enabled(enabled);
    return made;
  }
  // The expected rectangles below count from x 100 and y 40 as given here. The selector becomes a
  // child of the current screen layer, so updating that layer draws it, and a second call in one
  // test adds a second selector to the same layer.
  std::shared_ptr<MenuSelector> selector_for(const std::shared_ptr<Menu>& menu) {
    auto selector = std::make_shared<MenuSelector>("selector", 100, 40, menu, 400, 40, 40);
    screen_layer_->add_layer(selector);
    return selector;
  }
  // Converts a count of characters to pixels, so the expected widths follow the font instead of
  // fixed numbers.
  int chars(int n) const { return screen_.helper().get_monospaced_font_width(n); }

  // Declared ahead of screen_layer_, so the harness is constructed before the layer and destroyed
  // after it.
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> screen_layer_ = Layers::ScreenLayer::create("screen", 0);
};

// The value column is one character wider than the largest need: needs of 3 and 7 give 8. The name
// column takes the longest name, 12 characters, plus 3 more in the total width, which makes 15 + 8
// characters here.
TEST_F(MenuSelectorTest, ColumnsFitTheLongestNameAndTheWidestValue) {
  auto selector = selector_for(menu_of({item("Twelve chars"), std::make_shared<WidthField>("a", 3),
                                        std::make_shared<WidthField>("b", 7)}));
  EXPECT_EQ(selector->get_name_chars(), 12);
  EXPECT_EQ(selector->get_value_chars(), 8);
  EXPECT_EQ(selector->get_width(), chars(12 + 3) + chars(8));
}

// One field with a need of -1 is enough to widen the column for the whole menu, whatever the
// others ask for.
TEST_F(MenuSelectorTest, NoFixedValueNeedTakesTheWholeValueColumn) {
  auto selector = selector_for(
      menu_of({std::make_shared<WidthField>("a", 3), std::make_shared<WidthField>("b", -1)}));
  EXPECT_EQ(selector->get_value_chars(), 40);
}

// A name of 50 characters is cut to a column of 40. With no field in the menu the width is the
// name column plus 2 characters, hence 42, rather than the 3 extra that stand before a value
// column.
TEST_F(MenuSelectorTest, LongNamesAreCappedAndMenusWithoutFieldsHaveNoValueColumn) {
  auto selector = selector_for(menu_of({item(std::string(50, 'x')), item("")}));
  EXPECT_EQ(selector->get_name_chars(), 40);
  EXPECT_EQ(selector->get_width(), chars(42));
  auto empty = selector_for(menu_of({item("")}));
  EXPECT_EQ(empty->get_name_chars(), 1);  // never an empty surface
}

// The enabled items sit at 0 and 2, with a separator at 1 and a disabled item at 3. Going back
// from 0 wraps to the end and then passes over 3, so it also lands on 2. With wrapping off, a step
// that finds no enabled item returns false and leaves the selection where it was.
TEST_F(MenuSelectorTest, NavigationSkipsDisabledItemsAndWraps) {
  auto selector = selector_for(menu_of({item("One"), std::make_shared<Menus::MenuItemSeparator>(),
                                        item("Two"), item("Off", false)}));
  ASSERT_TRUE(selector->select_first());
  EXPECT_EQ(selector->get_selected_index(), 0);
  EXPECT_TRUE(selector->select_next());
  EXPECT_EQ(selector->get_selected_index(), 2);
  EXPECT_TRUE(selector->select_next());  // wraps past the disabled last item
  EXPECT_EQ(selector->get_selected_index(), 0);
  EXPECT_TRUE(selector->select_previous());
  EXPECT_EQ(selector->get_selected_index(), 2);
  selector->set_wrap_selector(false);
  EXPECT_FALSE(selector->select_next());
  EXPECT_EQ(selector->get_selected_index(), 2);
}

// A jump to an end remembers where it came from, and repeating it goes back there: from 2 to 0 and
// then to 2 again. A step in between cancels that. After the jump to 4, select_previous() moves to
// 3, so the next select_last() goes to 4 again and not back to 2. The same holds at the top, where
// select_next() moves to 1 and select_first() then returns to 0.
TEST_F(MenuSelectorTest, FirstAndLastToggleBackUnlessTheSelectionMoved) {
  auto selector = selector_for(menu_of({item("A"), item("B"), item("C"), item("D"), item("E")}));
  selector->select_item(2);
  selector->select_first();
  EXPECT_EQ(selector->get_selected_index(), 0);
  selector->select_first();
  EXPECT_EQ(selector->get_selected_index(), 2);
  selector->select_last();
  EXPECT_EQ(selector->get_selected_index(), 4);
  selector->select_previous();
  selector->select_last();
  EXPECT_EQ(selector->get_selected_index(), 4);
  selector->select_first();
  selector->select_next();
  selector->select_first();
  EXPECT_EQ(selector->get_selected_index(), 0);
}

// The search begins with the item after the selection and wraps, so repeating a letter walks
// through its matches. From "Save" at 0 the letter finds "Scan" at 1, and from there it passes
// "Quit" and comes round to "Save". Without a match the call returns false and the selection stays
// put.
TEST_F(MenuSelectorTest, TypeToSelectSearchesAfterTheSelectionCaselessly) {
  auto selector = selector_for(menu_of({item("Save"), item("Scan"), item("Quit")}));
  selector->select_first();
  EXPECT_TRUE(selector->select_item_starting_with("s"));
  EXPECT_EQ(selector->get_selected_index(), 1);
  EXPECT_TRUE(selector->select_item_starting_with("S"));
  EXPECT_EQ(selector->get_selected_index(), 0);
  EXPECT_FALSE(selector->select_item_starting_with("x"));
  EXPECT_EQ(selector->get_selected_index(), 0);
}

// With 9 rows the selection has 4 rows above it, so item 15 puts the top at 11 and item 5 puts it
// at 1. The result is held between 0 and 20 - 9 = 11, which is why items 17 and 19 also give 11
// and item 2 gives 0.
TEST_F(MenuSelectorTest, TheWindowKeepsTheSelectionCentredWithinTheList) {
  const struct {
    int selected, top;
  } cases[] = {{15, 11}, {17, 11}, {19, 11}, {2, 0}, {4, 0}, {5, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(MenuSelector::window_top(c.selected, 9, 20), c.top) << c.selected;
  }
  // Five items fit into 9 rows, so the list does not scroll and the top stays at 0.
  EXPECT_EQ(MenuSelector::window_top(2, 9, 5), 0);
}

// The entry rectangle is a little larger than the cell: it starts 4 pixels to the left and 5
// pixels above the text, so that the value typed lies where the value was drawn.
TEST_F(MenuSelectorTest, EntryRectangleSitsOnTheSelectedValueCell) {
  auto field = std::make_shared<WidthField>("count", 4);
  auto selector = selector_for(menu_of({item("A"), item("B"), field}));
  selector->select_item(2);
  auto rect = selector->get_selected_item_value_entry_rect();
  ASSERT_TRUE(rect);
  const auto& helper = screen_.helper();
  // One row is the height of the font plus the gap between items, so the third item starts two
  // such rows below the selector's top.
  const int row = helper.get_monospaced_font_height() + helper.get_monospaced_font_item_spacing();
  EXPECT_EQ(rect->x, 100 + chars(5 + 3) - 4);  // name column: "count" is the longest name
  EXPECT_EQ(rect->y, 40 + 2 * row - 5);
  // The width follows the value column, which is the need of 4 characters plus one.
  EXPECT_EQ(rect->w, chars(5));
  selector->select_item(0);
  // A plain item has no value cell, so callers have to expect an empty result.
  EXPECT_FALSE(selector->get_selected_item_value_entry_rect());
}

// Two long paths that differ only at their ends: the rows show their ends, so they differ too,
// and no row runs into the screen's edge, even when the value column would reach past it.
TEST_F(MenuSelectorTest, LongValuesLoseTheirMiddleSoTheirEndsShow) {
  struct Case {
    const char* name;
    const char* shot;
    std::string first_name;
    std::string second_name;
  };
  const Case cases[] = {
      {"short names", "menu_selector_long_values", "one", "two"},
      {"names that push the value column past the screen's edge",
       "menu_selector_long_values_long_names", "Rom File Extensions 1", "Rom File Extensions 2"},
  };
  // Each path comes to 101 characters, 17 + 80 + 4, which is far more than the 40 the column can
  // show. The two are equal up to the last part, so a row that showed just the start of its path
  // would look the same as the other.
  const std::string folder = "/media/card/roms/" + std::string(80, 'x');
  const int font_height = screen_.helper().get_monospaced_font_height();
  const int screen_width = screen_.helper().get_screen_width();
  const ScreenProbe::Rgb black{0, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh layer, because the selector of the case before is still a child of
    // the old one and would be drawn along with the new one.
    screen_layer_ = Layers::ScreenLayer::create("screen", 0);
    screen_.helper().pop_screen_layer();
    screen_.helper().push_screen_layer(screen_layer_, false);
    auto one = std::make_shared<WideTextField>(c.first_name, folder + "/one");
    auto two = std::make_shared<WideTextField>(c.second_name, folder + "/two");
    auto selector = selector_for(menu_of({one, two}));
    ASSERT_EQ(selector->get_value_chars(), 40);
    selector->select_item(0);
    // The pixels are read from the screen further down, so the layer has to be drawn first.
    screen_layer_->update(true);
    ScreenShot::save_step(c.shot);
    const auto first = selector->get_selected_item_value_entry_rect();
    selector->select_item(1);
    const auto second = selector->get_selected_item_value_entry_rect();
    // Both rectangles are dereferenced below, so the test has to stop here if one of them is
    // empty.
    ASSERT_TRUE(first && second);
    // Adding 4 to x here, and 5 to y below, undoes the margin of the entry rectangle and gives the
    // corner of the drawn text.
    const int cell_x = first->x + 4;
    // Names of 21 characters move the value cell so far right that 40 characters may pass the
    // screen's edge, and the comparison must not read pixels beyond it.
    const int shown_end = std::min(cell_x + chars(40), screen_width);
    int differing = 0;
    // Compares the two value cells pixel by pixel, both measured from their own top left corner.
    for (int y = 0; y < font_height; ++y)
      for (int x = cell_x; x < shown_end; ++x)
        if (!(ScreenProbe::pixel(x, first->y + 5 + y) == ScreenProbe::pixel(x, second->y + 5 + y)))
          ++differing;
    EXPECT_GT(differing, 0) << "the ends are shown";
    for (const auto& rect : {*first, *second})
      EXPECT_EQ(ScreenProbe::count_not(black, screen_width - 10, rect.y + 5, 10, font_height), 0)
          << "the value stops before the screen's edge";
  }
}

// Index 7 lies past the list and item 2 is disabled, so the selection falls back to 1. The
// selector announces the refresh once, even though the index it was given could not be used.
TEST_F(MenuSelectorTest, RefreshPastTheEnabledItemsSelectsTheLastEnabledOne) {
  auto menu = menu_of({item("A"), item("B"), item("Off", false)});
  auto selector = selector_for(menu);
  selector->select_first();
  int refreshed = 0;
  selector->signal_refreshed().connect([&] { ++refreshed; });
  menu->refresh(7);
  EXPECT_EQ(selector->get_selected_index(), 1);
  EXPECT_EQ(refreshed, 1);

  // Without an enabled item there is no selection: the index is -1, the selected item is null and
  // stepping fails.
  auto none = menu_of({item("Off", false)});
  auto empty_selector = selector_for(none);
  none->refresh(0);
  EXPECT_EQ(empty_selector->get_selected_index(), -1);
  EXPECT_EQ(empty_selector->selected_item(), nullptr);
  EXPECT_FALSE(empty_selector->select_next());
}

// Puts the kinds of row side by side for the screenshot: plain item, field with a value, submenu,
// separator, disabled item and save item. The assertion covers just the selection, which drawing
// must not move.
TEST_F(MenuSelectorTest, DemoMenuIsDrawnWithItsSelection) {
  auto count = std::make_shared<LogField>("count", "Count");
  count->value = 42;
  auto sub = std::make_shared<Menu>("More settings");
  auto selector = selector_for(
      menu_of({item("Scan folders"), count, sub, std::make_shared<Menus::MenuItemSeparator>(),
               item("Disabled", false), MenuItem::create_save_item()}));
  selector->select_item(1);
  screen_layer_->update(true);
  ScreenShot::save_step("menu_selector_demo");
  EXPECT_EQ(selector->get_selected_index(), 1);
}

TEST_F(MenuSelectorTest, FieldEditsItsValueInAnEntryOnTheValueCell) {
  auto name = std::make_shared<TextField>("name", "Ann");
  auto selector = selector_for(menu_of({item("Scan folders"), name, item("Quit")}));
  selector->select_item(1);
  screen_layer_->update(true);
  // The events are prepared up front because activate() does not return until the entry has
  // closed. The typed letters are added after the existing "Ann", and Return ends the entry.
  std::vector<SDL_Event> keys;
  for (char c : std::string("ika")) {
    keys.push_back(HarnessSession::key_event(SDL_KEYDOWN, static_cast<SDLKey>(c), KMOD_NONE,
                                             static_cast<uint16_t>(c)));
  }
  keys.push_back(HarnessSession::key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 13));
  std::size_t fed = 0;
  // The idle function runs inside the entry's own loop and pushes one event per call. When fed is
  // 3 the three letters have been sent and Return has not, so the screenshot catches the entry
  // while it is still open.
  screen_.helper().connect_idle_function("feed_keys", [&] {
    if (fed == 3) ScreenShot::save_step("menu_field_entry_open");
    if (fed < keys.size()) SDL_PushEvent(&keys[fed++]);
  });
  name->activate(*selector);
  // The function refers to keys and fed, which are locals of this test, so it must be gone before
  // they are.
  screen_.helper().disconnect_idle_function("feed_keys");
  ScreenShot::save_step("menu_field_entry_closed");
  EXPECT_EQ(name->get_value_text(), "Annika");
  EXPECT_TRUE(name->has_changes());
  // The entry has to take itself off the screen layer when it closes, or it would go on covering
  // the value cell.
  EXPECT_EQ(screen_layer_->peek_layer(), nullptr);
}

// An absent working message and an empty one are different cases: the first sends no messages, the
// second sends an empty text before and after the action.
struct ActivationCase {
  const char* behaviour;
  std::optional<std::string> working_message;
  std::vector<std::string> log;
};

// Joins the selector fixture with the parameter interface, so these cases can use selector_for()
// and GetParam() together.
class CustomActivationTest : public MenuSelectorTest,
                             public testing::WithParamInterface<ActivationCase> {};

// The item is activated through a selector and its messages arrive at the menu's signal. Action
// and messages go into one log, so their order is compared as well as their content.
TEST_P(CustomActivationTest, ShowsTheWorkingMessageAroundTheAction) {
  std::vector<std::string> log;
  auto custom = std::make_shared<MenuItem>("Run", std::nullopt, GetParam().working_message,
                                           [&log] { log.push_back("action"); });
  auto menu = menu_of({custom});
  menu->signal_message().connect(
      [&log](const std::string& text) { log.push_back("message '" + text + "'"); });
  auto selector = selector_for(menu);
  custom->activate(*selector);
  EXPECT_EQ(log, GetParam().log);
}

// The closing empty message clears the working text from the display once the action is done.
INSTANTIATE_TEST_SUITE_P(
    Items, CustomActivationTest,
    testing::Values(ActivationCase{"NoMessage", std::nullopt, {"action"}},
                    ActivationCase{"EmptyMessage", "", {"message ''", "action", "message ''"}},
                    ActivationCase{"Message",
                                   "Scanning...",
                                   {"message 'Scanning...'", "action", "message ''"}}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return info.param.behaviour; });

}  // namespace
