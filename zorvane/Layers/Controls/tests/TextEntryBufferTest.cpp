/*
 * Runs short editing scripts against TextEntry::Buffer and checks the text and cursor they leave,
 * without a screen or key events. Each table row gives a starting text, two optional masks and a
 * list of steps; apply() turns one step into one buffer call, and the steps run in order on a
 * buffer made for that row. The calls' bool results are ignored there, so a separate test checks
 * them on an empty buffer. The last test feeds plain numbers to TextEntry::visible_window, which
 * picks the part of a long text to show.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/TextEntry.h"

using Layers::Controls::TextEntry;

namespace {

// One key of an editing script: a typed code, or an editing operation by name.
struct Step {
  // Read only when op is null.
  uint16_t typed = 0;
  // Null marks a typed code, so code(0) is still sent to the buffer as a character.
  const char* op = nullptr;
};

// Goes through unsigned char so that a byte above 127 is not sign-extended where char is signed:
// 0xC3 becomes 195, not 65475.
Step type(char c) { return Step{static_cast<uint16_t>(static_cast<unsigned char>(c)), nullptr}; }
Step code(uint16_t c) { return Step{c, nullptr}; }
Step op(const char* name) { return Step{0, name}; }

// A name other than the five compared here moves to the end; that is how op("end") works.
bool apply(TextEntry::Buffer& buffer, const Step& step) {
  if (!step.op) return buffer.type_character(step.typed);
  const std::string name = step.op;
  if (name == "backspace") return buffer.backspace();
  if (name == "delete") return buffer.delete_forward();
  if (name == "left") return buffer.move_left();
  if (name == "right") return buffer.move_right();
  if (name == "home") return buffer.move_home();
  return buffer.move_end();
}

struct EditCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* behaviour;
  std::string start;
  // Without a value the buffer uses its default mask, which takes a space, '!' and '%' but refuses
  // tab and code 200.
  std::optional<std::string> character_mask;
  // Tested against the whole text an edit would give, not against the typed character alone.
  std::optional<std::string> value_mask;
  std::vector<Step> steps;
  std::string text;
  // A byte offset, not a character count: with x typed behind one two-byte UTF-8 character it is
  // 3.
  int cursor;
};

class TextEntryBufferTest : public testing::TestWithParam<EditCase> {};

TEST_P(TextEntryBufferTest, EditsTheTextAndCursor) {
  const EditCase& c = GetParam();
  // The cursor starts at the end of the starting text, so rows that edit elsewhere first move it
  // with left or home.
  TextEntry::Buffer buffer(c.start, c.character_mask, c.value_mask);
  for (const Step& step : c.steps) apply(buffer, step);
  EXPECT_EQ(buffer.get_text(), c.text);
  EXPECT_EQ(buffer.get_cursor(), c.cursor);
}

// On "12", a minus typed at cursor 1 would give "1-2" and is refused; at cursor 0 it gives "-12"
// and passes.
const char* const kSignedMask = "^-?\\d*$";

// Codes 27 and 8 match the "." mask yet leave the text alone, so control codes are refused
// whatever the mask says. "[a-" and "((" are not valid patterns: the first gives way to the
// default mask, the second counts as no value mask. In new UTF-8 rows the letter after a \x escape
// must not be a hex digit, or it becomes part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Editing, TextEntryBufferTest,
    testing::Values(
        EditCase{"TypesAtTheEnd", "ab", {}, {}, {type('c'), type(' '), type('!')}, "abc !", 5},
        EditCase{"InsertsAtTheCursor", "ac", {}, {}, {op("left"), type('b')}, "abc", 2},
        EditCase{"DefaultMaskRefusesTabAndHighCodes", "a", {}, {}, {code(9), code(200)}, "a", 1},
        EditCase{"ControlCodesNeverReachALooseMask",
                 "a",
                 std::string("."),
                 {},
                 {code(13), code(27), code(8), code(0)},
                 "a",
                 1},
        EditCase{"CharacterMaskMissLeavesTheCursor",
                 "12",
                 std::string("[-\\d]"),
                 {},
                 {op("left"), type('x')},
                 "12",
                 1},
        EditCase{"ValueMaskRefusesMinusInside",
                 "12",
                 std::string("[-\\d]"),
                 kSignedMask,
                 {op("left"), type('-')},
                 "12",
                 1},
        EditCase{"ValueMaskTakesMinusAtTheStart",
                 "12",
                 std::string("[-\\d]"),
                 kSignedMask,
                 {op("home"), type('-')},
                 "-12",
                 1},
        EditCase{"BackspaceAndDeleteOnEmptyDoNothing",
                 "",
                 {},
                 {},
                 {op("backspace"), op("delete")},
                 "",
                 0},
        EditCase{"BackspaceRemovesBeforeTheCursor",
                 "abc",
                 {},
                 {},
                 {op("left"), op("backspace")},
                 "ac",
                 1},
        EditCase{"DeleteRemovesAtTheCursor", "abc", {}, {}, {op("home"), op("delete")}, "bc", 0},
        EditCase{"BackspaceRemovesAWholeUtf8Character",
                 "caf\xc3\xa9",
                 {},
                 {},
                 {op("backspace")},
                 "caf",
                 3},
        EditCase{"DeleteRemovesAWholeUtf8Character",
                 "\xc3\xa9t\xc3\xa9",
                 {},
                 {},
                 {op("home"), op("delete")},
                 "t\xc3\xa9",
                 0},
        EditCase{"CursorStepsOverUtf8Characters",
                 "\xc3\xa9t",
                 {},
                 {},
                 {op("home"), op("right"), type('x')},
                 "\xc3\xa9xt",
                 3},
        EditCase{"HomeAndEndMoveTheCursor",
                 "abc",
                 {},
                 {},
                 {op("home"), type('x'), op("end"), type('y')},
                 "xabcy",
                 5},
        EditCase{"BadCharacterMaskFallsBackToTheDefault",
                 "",
                 std::string("[a-"),
                 {},
                 {type('a'), type('%'), code(9)},
                 "a%",
                 2},
        EditCase{"BadValueMaskMeansNone", "", {}, std::string("(("), {}, "", 0}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.behaviour; });

// The result tells whether the text or cursor changed; in an empty buffer no move or removal can
// do either.
TEST(TextEntryBufferTest, KeysThatChangeNothingSaySo) {
  TextEntry::Buffer buffer("", std::nullopt, std::nullopt);
  EXPECT_FALSE(buffer.move_left());
  EXPECT_FALSE(buffer.move_right());
  EXPECT_FALSE(buffer.move_home());
  EXPECT_FALSE(buffer.move_end());
  EXPECT_FALSE(buffer.backspace());
  EXPECT_FALSE(buffer.delete_forward());
  EXPECT_TRUE(buffer.type_character('A'));
}

struct WindowCase {
  int text_chars;
  int cursor;
  int visible;
  TextEntry::Window window;
};

// The expected values are the first character shown, the number of cells and the cursor's place
// among them. The cursor may need a blank cell after the text, so 5 characters take 6 cells, and
// 20 take 21, whose last ten start at 11. In the middle, e = 4 characters stand before the cursor:
// 10 - 4 = 6. Up to half the width the window stays at 0, so cursor 5 of 10 does not start it at
// 1.
TEST(TextEntryWindowTest, KeepsTheCursorInsideTheVisibleCharacters) {
  const WindowCase cases[] = {
      {0, 0, 10, {0, 1, 0}},      // empty: only the cursor
      {5, 5, 10, {0, 6, 5}},      // everything fits
      {20, 3, 10, {0, 10, 3}},    // near the start
      {20, 5, 10, {0, 10, 5}},    // k = M / 2
      {20, 20, 10, {11, 10, 9}},  // at the end: last M of text plus blank
      {20, 17, 10, {11, 10, 6}},  // near the end
      {20, 10, 10, {6, 10, 4}},   // centred: e = 4
      {20, 10, 9, {6, 9, 4}},     // odd width: e = 4
  };
  for (const WindowCase& c : cases) {
    EXPECT_EQ(TextEntry::visible_window(c.text_chars, c.cursor, c.visible), c.window)
        << c.text_chars << " chars, cursor " << c.cursor << ", " << c.visible << " visible";
  }
}

}  // namespace
