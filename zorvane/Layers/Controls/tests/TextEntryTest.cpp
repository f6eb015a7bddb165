/*
 * Exercises the text entry and its integer, unsigned and double variants with key events on a test
 * screen. Keys arrive in two ways: handed straight to on_keydown_event, where each effect can be
 * checked at once, or queued before run(), whose modal loop then receives them through SDL's event
 * queue. Signals are written to a log as strings, so a test can compare both which ones fired and
 * in what order. Some tests also push the entry as a layer and save screenshots.
 */
#include "Layers/Controls/TextEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Layers/Controls/DoubleEntry.h"
#include "Layers/Controls/IntegerEntry.h"
#include "Layers/Controls/UIntEntry.h"
#include "Layers/ScreenLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/HarnessSession.h"
#include "testsupport/ScreenShot.h"

using Layers::Controls::DoubleEntry;
using Layers::Controls::IntegerEntry;
using Layers::Controls::TextEntry;
using Layers::Controls::UIntEntry;

namespace {

// Holds the screen, the base layer, the signal log and the key script for one test. A fresh
// fixture is made for each test, so logs and scripts do not carry over.
class TextEntryTest : public testing::Test {
 protected:
  // screen_layer_ is already created here, because member initialisers run before the constructor
  // body.
  TextEntryTest() { screen_.helper().push_screen_layer(screen_layer_, false); }
  // The idle function captures this, so it is removed while the members it uses still exist. This
  // also runs for tests that queued nothing.
  ~TextEntryTest() override { screen_.helper().disconnect_idle_function("feed_keys"); }

  // The key symbol and the character are separate: key(SDLK_a, 'A', KMOD_LSHIFT) is the A key
  // producing a capital. An editing key sent with unicode 0 carries no character.
  static SDL_KeyboardEvent key(SDLKey sym, uint16_t unicode = 0, SDLMod mod = KMOD_NONE) {
    return HarnessSession::key_event(SDL_KEYDOWN, sym, mod, unicode).key;
  }
  // Sends one key-down per char with its code as both symbol and character, so the text must be
  // ASCII.
  static void type(TextEntry& entry, const std::string& text) {
    for (char c : text) {
      entry.on_keydown_event(key(static_cast<SDLKey>(c), static_cast<uint16_t>(c)));
    }
  }
  // Keys for the next modal run, fed one per idle pass (the loop drains what was queued before).
  void queue(SDLKey sym, uint16_t unicode = 0) {
    // A script must end with a key that closes the entry, such as Return or Escape, or run() would
    // go on waiting after the last one.
    pending_.push_back(HarnessSession::key_event(SDL_KEYDOWN, sym, KMOD_NONE, unicode));
    screen_.helper().connect_idle_function("feed_keys", [this] {
      // SDL copies the event, so the pointer into pending_ is needed only during the call. Using
      // an index keeps the position valid when a later queue() makes the vector grow.
      if (fed_ < pending_.size()) SDL_PushEvent(&pending_[fed_++]);
    });
  }
  // Logs the entry's signals.
  void watch(TextEntry& entry) {
    // Only signals sent after watch() are logged. An empty text is logged as "text " with its
    // trailing space.
    entry.signal_text_changed().connect(
        [this](const std::string& t) { log_.push_back("text " + t); });
    entry.signal_validation_error().connect([this] { log_.push_back("validation-error"); });
    entry.signal_error_cleared().connect([this] { log_.push_back("error-cleared"); });
    entry.signal_quit_event_loop().connect([this] { log_.push_back("quit"); });
  }

  // Declared before screen_layer_, so it is built first and destroyed last.
  HarnessScreen screen_;
  std::shared_ptr<Layers::ScreenLayer> screen_layer_ = Layers::ScreenLayer::create("screen", 0);
  std::vector<std::string> log_;
  std::vector<SDL_Event> pending_;
  // Index of the next event to push. It is not reset, so a second run in the same test goes on
  // after the first one's keys.
  std::size_t fed_ = 0;
};

// "ab" becomes "abc", Left puts the cursor before c, and Backspace removes the b, leaving "ac".
TEST_F(TextEntryTest, RunReturnsTheTypedTextOnReturn) {
  auto entry = std::make_shared<TextEntry>("name_entry", 100, 100, 300, "ab");
  queue(SDLK_c, 'c');
  queue(SDLK_LEFT);
  queue(SDLK_BACKSPACE, 8);
  queue(SDLK_RETURN, 13);
  EXPECT_EQ(entry->run(128, 0), "ac");
  // run() must take the entry off the layer again before it returns.
  EXPECT_EQ(screen_layer_->peek_layer(), nullptr);
}

// Escape reports the restored text first and quits afterwards, so listeners see "start" before the
// loop ends.
TEST_F(TextEntryTest, EscapeRestoresTheStartingValue) {
  auto entry = std::make_shared<TextEntry>("name_entry", 100, 100, 300, "start");
  watch(*entry);
  type(*entry, "ed");
  entry->on_keydown_event(key(SDLK_ESCAPE, 27));
  EXPECT_EQ(entry->get_value(), "start");
  EXPECT_EQ(log_, (std::vector<std::string>{"text starte", "text started", "text start", "quit"}));
}

// The text is typed before run(), which shows that Escape also drops edits made before the loop
// began.
TEST_F(TextEntryTest, EscapeWithoutStartingValueGivesTheEmptyText) {
  auto entry = std::make_shared<TextEntry>("name_entry", 100, 100, 300, std::nullopt);
  type(*entry, "xyz");
  queue(SDLK_ESCAPE, 27);
  EXPECT_EQ(entry->run(128, 0), "");
}

// Had Shift+Left moved the cursor, the A would land before the b; had Ctrl+Backspace worked, the b
// would be gone.
TEST_F(TextEntryTest, ModifiersStopEditingKeysButNotTypedCharacters) {
  auto entry = std::make_shared<TextEntry>("name_entry", 100, 100, 300, "ab");
  entry->on_keydown_event(key(SDLK_LEFT, 0, KMOD_LSHIFT));
  entry->on_keydown_event(key(SDLK_BACKSPACE, 0, KMOD_LCTRL));
  entry->on_keydown_event(key(SDLK_a, 'A', KMOD_LSHIFT));
  EXPECT_EQ(entry->get_value(), "abA");
  EXPECT_EQ(entry->get_cursor(), 3);
}

TEST_F(TextEntryTest, HomeAndEndMoveTheCursorWithoutClosing) {
  auto entry = std::make_shared<TextEntry>("name_entry", 100, 100, 300, "abc");
  watch(*entry);
  entry->on_keydown_event(key(SDLK_HOME));
  EXPECT_EQ(entry->get_cursor(), 0);
  entry->on_keydown_event(key(SDLK_END));
  EXPECT_EQ(entry->get_cursor(), 3);
  // Cursor moves alone send neither a text change nor a quit.
  EXPECT_TRUE(log_.empty());
}

// Right puts the cursor at 1, so the two Deletes take b and then c. Delete carries character code
// 127, which must not be typed into the text.
TEST_F(TextEntryTest, DeleteTakesTheCharacterAtTheCursorAndKeypadEnterAccepts) {
  auto entry = std::make_shared<TextEntry>("name_entry", 100, 100, 300, "abcd");
  queue(SDLK_HOME);
  queue(SDLK_RIGHT);
  queue(SDLK_DELETE, 127);
  queue(SDLK_DELETE, 127);
  queue(SDLK_END);
  queue(SDLK_DELETE, 127);  // nothing after the cursor
  queue(SDLK_KP_ENTER, 13);
  EXPECT_EQ(entry->run(128, 0), "ad");
}

// The numbers are start 5, minimum 1, maximum 9 and step 1. The edit that empties the text reports
// one error and each Return one more, without quitting. Typing 7 reports the text and then a
// single error-cleared.
TEST_F(TextEntryTest, InvalidReturnReportsEveryTimeAndTheFirstValidTextClearsOnce) {
  auto entry = std::make_shared<IntegerEntry>("count_entry", 100, 100, 200, 5, 1, 9, 1);
  watch(*entry);
  entry->on_keydown_event(key(SDLK_BACKSPACE, 8));  // "" is 0: below the minimum
  entry->on_keydown_event(key(SDLK_RETURN, 13));
  entry->on_keydown_event(key(SDLK_RETURN, 13));
  type(*entry, "7");
  EXPECT_EQ(log_, (std::vector<std::string>{"text ", "validation-error", "validation-error",
                                            "validation-error", "text 7", "error-cleared"}));
  entry->on_keydown_event(key(SDLK_RETURN, 13));
  EXPECT_EQ(log_.back(), "quit");
}

// Up from 8 by 5 would give 13 and stops at 10. A second Up changes nothing, so it adds no signal
// to the log.
TEST_F(TextEntryTest, IntegerEntryStepsAtItsLimits) {
  auto entry = std::make_shared<IntegerEntry>("count_entry", 100, 100, 200, 8, -10, 10, 5);
  watch(*entry);
  screen_.helper().push_layer(entry, 128, 0);
  entry->on_keydown_event(key(SDLK_UP));
  EXPECT_EQ(entry->get_value(), 10);
  entry->on_keydown_event(key(SDLK_UP));
  EXPECT_EQ(log_, (std::vector<std::string>{"text 10"}));
  ScreenShot::save_step("integer_entry_at_maximum");
  entry->on_keydown_event(key(SDLK_DOWN));
  EXPECT_EQ(entry->get_current_text_value(), "5");
  // With Shift held the key is ignored and the value stays 5.
  entry->on_keydown_event(key(SDLK_UP, 0, KMOD_LSHIFT));
  EXPECT_EQ(entry->get_value(), 5);
  screen_.helper().pop_layer();
}

// The first minus would make "12-" and is refused; after Home it makes "-12" with the cursor
// behind it.
TEST_F(TextEntryTest, IntegerEntryTakesAMinusOnlyAtTheStart) {
  auto entry = std::make_shared<IntegerEntry>("count_entry", 100, 100, 200, 12, -100, 100, 1);
  type(*entry, "-");
  EXPECT_EQ(entry->get_current_text_value(), "12");
  entry->on_keydown_event(key(SDLK_HOME));
  type(*entry, "-");
  EXPECT_EQ(entry->get_value(), -12);
  EXPECT_EQ(entry->get_cursor(), 1);
}

// 3 - 5 must stop at the minimum 0 rather than wrap round as unsigned. Backspace then removes that
// 0, the minus is refused, and 3000000000 checks a value too large for a signed 32-bit integer.
TEST_F(TextEntryTest, UIntEntryTakesDigitsOnly) {
  auto entry = std::make_shared<UIntEntry>("size_entry", 100, 100, 200, 3, 0, 4294967295u, 5);
  entry->on_keydown_event(key(SDLK_DOWN));
  EXPECT_EQ(entry->get_value(), 0u);
  entry->on_keydown_event(key(SDLK_BACKSPACE, 8));
  type(*entry, "-3000000000");
  EXPECT_EQ(entry->get_value(), 3000000000u);
}

TEST_F(TextEntryTest, DoubleEntryShowsItsPrecisionAndStartsClamped) {
  auto entry = std::make_shared<DoubleEntry>("ratio_entry", 100, 100, 200, 1.5, 0, 10, 0.25, 2);
  EXPECT_EQ(entry->get_current_text_value(), "1.50");
  entry->on_keydown_event(key(SDLK_UP));
  EXPECT_EQ(entry->get_current_text_value(), "1.75");
  // The text already has a decimal point, so a second one is refused.
  type(*entry, ".");
  EXPECT_EQ(entry->get_current_text_value(), "1.75");
  // The start of 12 lies above the maximum and is cut to 10. Escape therefore gives back 10, not
  // 12.
  auto high = std::make_shared<DoubleEntry>("ratio_entry", 100, 100, 200, 12, 0, 10, 1, 1);
  EXPECT_EQ(high->get_current_text_value(), "10.0");
  queue(SDLK_ESCAPE, 27);
  EXPECT_DOUBLE_EQ(high->run(128, 0), 10.0);
}

// With minimum 10 and maximum 5, the maximum wins and the minimum comes down to it.
TEST_F(TextEntryTest, ReversedBoundsNarrowToTheMaximum) {
  auto entry = std::make_shared<IntegerEntry>("count_entry", 100, 100, 200, 3, 10, 5, 1);
  EXPECT_EQ(entry->get_min_value(), 5);
  EXPECT_EQ(entry->get_max_value(), 5);
}

// The text has 43 characters, so twenty Lefts take the cursor from 43 to 23. The window itself is
// recorded only in the screenshots; the assertion checks just the final cursor.
TEST_F(TextEntryTest, LongTextKeepsTheCursorInItsWindow) {
  auto entry = std::make_shared<TextEntry>("name_entry", 100, 100, 200, std::nullopt);
  screen_.helper().push_layer(entry, 128, 0);
  type(*entry, "The quick brown fox jumps over the lazy dog");
  ScreenShot::save_step("text_entry_long_text_end");
  for (int i = 0; i < 20; ++i) entry->on_keydown_event(key(SDLK_LEFT));
  ScreenShot::save_step("text_entry_long_text_middle");
  entry->on_keydown_event(key(SDLK_HOME));
  ScreenShot::save_step("text_entry_long_text_start");
  EXPECT_EQ(entry->get_cursor(), 0);
  screen_.helper().pop_layer();
}

}  // namespace
