/*
 * Checks popup selectors against a harness screen: which index a run returns, how keys move,
 * accept or cancel, how the popup is placed and sized, and what is drawn. Tests that call run()
 * first queue key events and screenshots as steps, which an idle callback feeds to the modal loop
 * one at a time. The others pass keys straight to on_keydown_event() and watch the index and the
 * quit signal. A queue has to end with an accepting or cancelling key, since those end the loop.
 */
#include "Layers/Controls/ValueSelector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Layers/Controls/StringSelector.h"
#include "Layers/ScreenLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/ScreenProbe.h"
#include "testsupport/ScreenShot.h"

using Layers::Controls::StringSelector;
using Layers::Controls::ValueSelector;

namespace {

// The order and case matter: "banana" and "Berry" are neighbours that share a first letter but not
// its case, so typing b twice must step from index 1 to index 2.
const std::vector<std::string> kFruit = {"Apple", "banana", "Berry", "Cherry", "Damson"};

class ValueSelectorTest : public testing::Test {
 protected:
  ValueSelectorTest() { screen_.helper().push_screen_layer(screen_layer_, false); }
  // The idle callback captures this, so it is disconnected before the steps and events it reads
  // are destroyed.
  ~ValueSelectorTest() override { screen_.helper().disconnect_idle_function("feed_steps"); }

  static SDL_KeyboardEvent key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE) {
    return HarnessSession::key_event(SDL_KEYDOWN, sym, mod, unicode).key;
  }
  // Steps for the next modal run, one per idle pass (the loop drains what was queued before).
  void step(std::function<void()> action) {
    steps_.push_back(std::move(action));
    // The callback finds its step through next_, so steps run in the order they were added, and
    // once all have run it does nothing.
    screen_.helper().connect_idle_function("feed_steps", [this] {
      if (next_ < steps_.size()) steps_[next_++]();
    });
  }
  void queue(SDLKey sym, uint16_t unicode = 0) {
    events_.push_back(HarnessSession::key_event(SDL_KEYDOWN, sym, KMOD_NONE, unicode));
    const std::size_t index = events_.size() - 1;
    step([this, index] { SDL_PushEvent(&events_[index]); });
  }
  void shoot(const std::string& name) {
    step([name] { ScreenShot::save_step(name); });
  }
  int char_width() const { return screen_.helper().get_monospaced_font_width(1); }

  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> screen_layer_ = Layers::ScreenLayer::create("screen", 0);
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  // Reserved so that pushed events keep their addresses.
  std::vector<SDL_Event> events_ = [] {
    std::vector<SDL_Event> events;
    events.reserve(64);
    return events;
  }();
};

TEST_F(ValueSelectorTest, PopupAtTheBottomEdgeMovesUpByWholeRowsAndCancelRestoresTheIndex) {
  auto selector = std::make_shared<StringSelector>("fruit_selector", 200, 460, 300, kFruit, 2);
  queue(SDLK_DOWN);
  queue(SDLK_DOWN);
  shoot("value_selector_bottom_edge_moved");
  queue(SDLK_ESCAPE, 27);

  EXPECT_EQ(selector->run(128, 0), 2u);
  EXPECT_TRUE(selector->get_was_canceled());
  EXPECT_EQ(selector->get_selected_index(), 2u);
  EXPECT_EQ(screen_layer_->peek_layer(), nullptr);

  const int row = selector->get_row_height();
  const int y = selector->get_y();
  // Say rows are 20 high and the popup 108: from 460 it must go up five rows to 360, where it ends
  // at 468, since at 380 it would end at 488, past 480.
  EXPECT_EQ((460 - y) % row, 0) << "moved by whole rows";
  EXPECT_LE(y + selector->get_popup_height(), 480);
  EXPECT_GT(y + row + selector->get_popup_height(), 480) << "moved no further than needed";
}

TEST_F(ValueSelectorTest, AcceptReturnsTheMovedSelection) {
  auto selector = std::make_shared<StringSelector>("fruit_selector", 200, 100, 300, kFruit, 0);
  // From Apple, the first b selects banana, the second goes on to Berry, and Down reaches Cherry
  // at index 3.
  queue(SDLK_b, 'b');
  queue(SDLK_b, 'b');
  queue(SDLK_DOWN);
  shoot("value_selector_before_accept");
  queue(SDLK_RETURN, 13);

  EXPECT_EQ(selector->run(128, 0), 3u);
  EXPECT_FALSE(selector->get_was_canceled());
  EXPECT_EQ(selector->selected_item(), "Cherry");
  EXPECT_EQ(selector->get_y(), 100);
}

TEST_F(ValueSelectorTest, AcceptAndCancelKeys) {
  struct Case {
    SDLKey sym;
    uint16_t unicode;
    bool cancels;
  };
  const Case cases[] = {{SDLK_RETURN, 13, false},
                        {SDLK_KP_ENTER, 13, false},
                        {SDLK_END, 0, false},
                        {SDLK_ESCAPE, 27, true},
                        {SDLK_HOME, 0, true}};
  for (const Case& c : cases) {
    auto selector = std::make_shared<StringSelector>("fruit_selector", 10, 10, 300, kFruit, 1);
    int quits = 0;
    selector->signal_quit_event_loop().connect([&quits] { ++quits; });
    selector->ensure_selection();
    selector->on_keydown_event(key(SDLK_DOWN));
    selector->on_keydown_event(key(c.sym, c.unicode));
    EXPECT_EQ(quits, 1) << "key " << c.sym;
    EXPECT_EQ(selector->get_was_canceled(), c.cancels) << "key " << c.sym;
    // Down has moved the index from 1 to 2, so an accepting key leaves 2 and a cancelling key puts
    // 1 back.
    EXPECT_EQ(selector->get_selected_index(), c.cancels ? 1u : 2u) << "key " << c.sym;
  }
}

TEST_F(ValueSelectorTest, KeysWithModifiersAreIgnoredAfterTypeToSelect) {
  auto selector = std::make_shared<StringSelector>("fruit_selector", 10, 10, 300, kFruit, 0);
  int quits = 0;
  selector->signal_quit_event_loop().connect([&quits] { ++quits; });
  selector->ensure_selection();
  // Down with Shift must not move, and Ctrl+Return must not quit although it carries character 13.
  selector->on_keydown_event(key(SDLK_DOWN, 0, KMOD_LSHIFT));
  selector->on_keydown_event(key(SDLK_RETURN, 13, KMOD_LCTRL));
  EXPECT_EQ(selector->get_selected_index(), 0u);
  EXPECT_EQ(quits, 0);
  // A typed character is looked at before the modifiers, so Shift+C still selects Cherry.
  selector->on_keydown_event(key(SDLK_c, 'C', KMOD_LSHIFT));
  EXPECT_EQ(selector->get_selected_index(), 3u);
  // Punctuation and characters beyond ASCII select nothing and fall through to the key table.
  selector->on_keydown_event(key(SDLK_DOWN, 0xe9));
  EXPECT_EQ(selector->get_selected_index(), 4u);
  selector->on_keydown_event(key(SDLK_PERIOD, '.'));
  EXPECT_EQ(selector->get_selected_index(), 4u);
}

TEST_F(ValueSelectorTest, EscapeReturnsTheConstructorsIndexNotALaterOne) {
  auto selector = std::make_shared<StringSelector>("fruit_selector", 10, 10, 300, kFruit, 9);
  // An index of 9 is past the five items and becomes 0 in the constructor, while the setter brings
  // 99 down to the last index, 4.
  EXPECT_EQ(selector->get_selected_index(), 0u);
  selector->set_selected_index(99);
  EXPECT_EQ(selector->get_selected_index(), 4u);
  queue(SDLK_UP);
  queue(SDLK_HOME);
  // Cancelling goes back to 0, the constructor's index, and not to the 4 that was selected when
  // the run began.
  EXPECT_EQ(selector->run(128, 0), 0u);
  EXPECT_TRUE(selector->get_was_canceled());
}

TEST_F(ValueSelectorTest, ASingleItemRunsOnlyWhenAllowed) {
  auto selector = std::make_shared<StringSelector>("only_selector", 10, 10, 300,
                                                   std::vector<std::string>{"Only"}, 0);
  // EXPECT_DEATH runs its statement in a child process, so the selector here is still usable
  // afterwards.
  EXPECT_DEATH(selector->ensure_selection(), "has too few items \\(1\\)");
  selector->set_can_select_single_item(true);
  queue(SDLK_DOWN);
  queue(SDLK_RETURN, 13);
  EXPECT_EQ(selector->run(128, 0), 0u);
  EXPECT_FALSE(selector->get_was_canceled());
}

TEST_F(ValueSelectorTest, NoItemsAtAllIsFatalEvenWhenASingleItemIsAllowed) {
  auto selector = std::make_shared<StringSelector>("empty_selector", 10, 10, 300);
  selector->set_can_select_single_item(true);
  // The flag lowers the minimum to one item, not to none.
  EXPECT_DEATH(selector->ensure_selection(), "Value selector has no values");
  EXPECT_DEATH(selector->selected_item_name(),
               "ValueSelectorBase:81: ValueSelector "
               "'empty_selector' has no items");
}

TEST_F(ValueSelectorTest, WidthCountsCharactersOfTheLongestNameWithinTheMaximum) {
  struct Case {
    std::vector<std::string> items;
    int max_characters;
    int expected_characters;
  };
  // The first name is six bytes but five characters, as its accented letter takes two bytes in
  // UTF-8; ten-letter Strawberry is cut to the maximum of 4; empty names still get a width of 1.
  const Case cases[] = {
      {{"h\xc3\xa9llo", "ab"}, 20, 5},
      {{"Strawberry", "Fig"}, 4, 4},
      {{"", ""}, 20, 1},
  };
  for (const Case& c : cases) {
    // The 8 pixels are what the popup adds around its text, so this width leaves room for exactly
    // max_characters.
    const auto max_width = static_cast<int16_t>(8 + c.max_characters * char_width());
    auto selector = std::make_shared<StringSelector>("sized_selector", 10, 10, max_width, c.items);
    selector->ensure_selection();
    EXPECT_EQ(selector->get_max_characters(), c.expected_characters) << c.items[0];
    EXPECT_EQ(selector->get_popup_width(), c.expected_characters * char_width() + 8) << c.items[0];
  }
}

TEST_F(ValueSelectorTest, AnEmptyNameIsDrawnAsAnEmptyRow) {
  auto selector = std::make_shared<StringSelector>("blank_selector", 100, 100, 300,
                                                   std::vector<std::string>{"", "Named"}, 0);
  screen_.helper().push_layer(selector, 128, 0);
  selector->ensure_selection();
  selector->update(true);
  ScreenShot::save_step("value_selector_empty_row");
  const auto white = ScreenProbe::from_sdl(screen_.helper().get_white_color());
  const int row = selector->get_row_height();
  // The probed area starts 4 pixels in from the popup's left edge, half of the 8 added to its
  // width, and is 8 pixels less high than a row, so it stays inside one row.
  const int width = selector->get_max_characters() * char_width();
  // The selected empty row is plain white; the named row below it carries its text.
  EXPECT_EQ(ScreenProbe::count_not(white, 104, 105, width, row - 8), 0);
  EXPECT_GT(ScreenProbe::count_not(ScreenProbe::Rgb{}, 104, 105 + row, width, row - 8), 0);
  screen_.helper().pop_layer();
}

TEST_F(ValueSelectorTest, ValueSelectorNamesItsItemsWithTheCallersFunction) {
  auto selector = std::make_shared<ValueSelector<int>>(
      "speed_selector", 10, 10, 300, [](const int& mhz) { return std::to_string(mhz) + " MHz"; },
      std::vector<int>{500, 600, 800}, 1);
  EXPECT_EQ(selector->selected_item_name(), "600 MHz");
  selector->add_item(1000);
  EXPECT_EQ(selector->get_item_count(), 4u);
  selector->ensure_selection();
  // Typing matches the names made by the function, digits included: 1 finds "1000 MHz", the item
  // just added.
  selector->on_keydown_event(key(SDLK_1, '1'));
  EXPECT_EQ(selector->selected_item(), 1000);
}

TEST_F(ValueSelectorTest, ReplacingTheItemsKeepsTheSelectionWithinThem) {
  auto selector = std::make_shared<StringSelector>("fruit_selector", 10, 10, 300, kFruit, 4);
  selector->set_items(std::vector<std::string>{"Fig", "Grape"});
  // Index 4 does not exist among two items, so the last one, 1, is selected.
  EXPECT_EQ(selector->get_selected_index(), 1u);
  EXPECT_EQ(selector->selected_item(), "Grape");
  queue(SDLK_UP);
  queue(SDLK_ESCAPE, 27);
  // Escape returns 1 as well: the index restored on cancelling also lies within the new items, not
  // at the constructor's 4.
  EXPECT_EQ(selector->run(128, 0), 1u);
}

}  // namespace
