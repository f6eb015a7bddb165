/*
 * Tests integer, unsigned and decimal fields through shared tables: what they show, how they step,
 * how their setters signal, and how their text entry behaves in a menu browser. Small functions
 * return makers, so a table row describes a field that is built later, inside the test. Clamping
 * to the range runs through all of it, at construction, on steps and in setters. The entry tests
 * queue keys and checks that play when run_browser is called.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Layers/Controls/TextEntry.h"
#include "Menus/Fields/DoubleField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/tests/ScriptedScreenTest.h"
#include "pnd/testing/LogCapture.h"

using Menus::Fields::DoubleField;
using Menus::Fields::IntegerField;
using Menus::Fields::MenuItemField;
using Menus::Fields::UIntField;

namespace {

using FieldMaker = std::function<std::shared_ptr<MenuItemField>()>;

// Captures its arguments by value, since the returned maker is called long after this function has
// ended. Each call makes a fresh field, so tests share no state.
FieldMaker integer(int value, int min_value, int max_value, int step = 1) {
  return [=] {
    return std::make_shared<IntegerField>("level", "Level", std::nullopt, value, min_value,
                                          max_value, step);
  };
}
FieldMaker uint(unsigned value, unsigned min_value, unsigned max_value, unsigned step = 1) {
  return [=] {
    return std::make_shared<UIntField>("count", "Count", std::nullopt, value, min_value, max_value,
                                       step);
  };
}
// The last argument is the number of decimals shown, so 0.5 with a precision of 2 reads "0.50".
FieldMaker decimal(double value, double min_value, double max_value, double step = 1,
                   unsigned precision = 1) {
  return [=] {
    return std::make_shared<DoubleField>("ratio", "Ratio", std::nullopt, value, min_value,
                                         max_value, step, precision);
  };
}

struct TextCase {
  const char* behaviour;
  FieldMaker make;
  std::string text;
  int minimum_column;
  // True when clamping at construction already counts as a change. Integer and decimal fields
  // start changed in that case, and unsigned ones do not.
  bool changed_at_start;
  // Counts the debug messages logged when a reversed range is narrowed.
  int narrowing_messages;
};

class NumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, ShowsTheClampedValueAndAsksForTheMaximumsWidth) {
  const TextCase& c = GetParam();
  // The capture has to start before the field is made, because the narrowing message comes from
  // construction.
  LibPnd::LogCapture log;
  auto field = c.make();
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), c.minimum_column);
  EXPECT_EQ(field->has_changes(), c.changed_at_start);
  EXPECT_TRUE(field->has_value());
  EXPECT_EQ(static_cast<int>(log.texts(G_LOG_LEVEL_DEBUG).size()), c.narrowing_messages);
}

// The column is the length of the maximum's text plus one: 24 gives 3, -1 gives 3, 100.0 gives 6
// and 1.00 gives 5. The minimum plays no part. A reversed range shrinks to its maximum, so 10 to 3
// becomes 3 to 3 and a value of 5 shows as 3.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberTextTest,
    testing::Values(
        TextCase{"IntegerInRange", integer(12, 10, 24), "12", 3, false, 0},
        TextCase{"IntegerAboveItsRangeStartsChanged", integer(30, 10, 24), "24", 3, true, 0},
        TextCase{"IntegerBelowItsRange", integer(-3, 0, 100), "0", 4, true, 0},
        TextCase{"IntegerNegativeMaximum", integer(-7, -9, -1), "-7", 3, false, 0},
        TextCase{"IntegerWholeRange", integer(0, INT_MIN, INT_MAX), "0", 11, false, 0},
        TextCase{"IntegerReversedRangeNarrowsToTheMaximum", integer(5, 10, 3), "3", 2, true, 1},
        TextCase{"UIntAboveItsRangeStartsUnchanged", uint(300, 0, 255), "255", 4, false, 0},
        TextCase{"UIntWholeRange", uint(7, 0, UINT_MAX), "7", 11, false, 0},
        TextCase{"UIntReversedRange", uint(1, 9, 4), "4", 2, false, 1},
        TextCase{"DoubleWithItsDecimals", decimal(0.5, 0, 1, 0.1, 2), "0.50", 5, false, 0},
        TextCase{"DoubleMaximumHundredOneDecimal", decimal(7, 0, 100), "7.0", 6, false, 0},
        TextCase{"DoubleNoDecimals", decimal(2.6, 0, 10, 1, 0), "3", 3, false, 0},
        TextCase{"DoubleBelowItsRange", decimal(-1, 0, 10), "0.0", 5, true, 0},
        TextCase{"DoubleReversedRange", decimal(1.5, 2, 1), "1.0", 4, true, 1}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.behaviour; });

struct StepCase {
  const char* behaviour;
  FieldMaker make;
  bool right;
  // Both the expected return value and whether one change is announced; a field already at its
  // limit gives false and stays silent.
  bool moved;
  std::string text;
};

class NumberStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(NumberStepTest, StepsWithinTheRangeWithoutWrapping) {
  const StepCase& c = GetParam();
  auto field = c.make();
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  EXPECT_EQ(c.right ? field->select_next() : field->select_previous(), c.moved);
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(changes, c.moved ? 1 : 0);
  EXPECT_EQ(field->has_changes(), c.moved);
}

// A step that would pass a limit stops there: 8 plus 5 gives 10. The rows at the ends of a type
// guard against overflow. UINT_MAX - 2 plus 10 would wrap round to 7, and -5 minus INT_MAX lies
// below INT_MIN, so the limit has to be applied without computing such a sum in the field's own
// type.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberStepTest,
    testing::Values(
        StepCase{"IntegerRightOnce", integer(3, 0, 10, 2), true, true, "5"},
        StepCase{"IntegerRightAtTheMaximum", integer(10, 0, 10), true, false, "10"},
        StepCase{"IntegerLeftAtTheMinimum", integer(0, 0, 10), false, false, "0"},
        StepCase{"IntegerRightAtTheTypesEnd", integer(INT_MAX, 0, INT_MAX), true, false,
                 "2147483647"},
        StepCase{"IntegerLeftAtTheTypesEnd", integer(INT_MIN, INT_MIN, 0, 5), false, false,
                 "-2147483648"},
        StepCase{"IntegerBigStepStopsAtTheEnd", integer(8, 0, 10, 5), true, true, "10"},
        StepCase{"IntegerHugeStepLeft", integer(-5, INT_MIN, 0, INT_MAX), false, true,
                 "-2147483648"},
        StepCase{"UIntLeftPastZero", uint(1, 0, 100, 5), false, true, "0"},
        StepCase{"UIntRightAtTheTypesEnd", uint(UINT_MAX, 0, UINT_MAX), true, false, "4294967295"},
        StepCase{"UIntBigStepRight", uint(UINT_MAX - 2, 0, UINT_MAX, 10), true, true, "4294967295"},
        StepCase{"UIntLeftToTheMinimum", uint(7, 5, 10, 3), false, true, "5"},
        StepCase{"DoubleRight", decimal(0.5, 0, 1, 0.25, 2), true, true, "0.75"},
        StepCase{"DoubleBigStepStopsAtTheEnd", decimal(0.9, 0, 1, 0.5), true, true, "1.0"},
        StepCase{"DoubleLeftAtTheMinimum", decimal(0, 0, 1, 0.5), false, false, "0.0"}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.behaviour; });

TEST(NumberFieldTest, SettersClampAnnounceOnlyAMoveAndAlwaysNotify) {
  auto field = std::make_shared<IntegerField>("level", "Level", std::nullopt, 3, 0, 10, 1);
  std::vector<std::string> log;
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  field->set_value(99);
  // The field was clamped from 99 to 10 just before, so this is no move and logs "value" alone.
  field->set_value(10);
  EXPECT_EQ(field->get_value(), 10);
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "value", "value"}));
  log.clear();
  field->set_field_value(Quillory::Value::from_uint(4));
  EXPECT_EQ(field->get_value(), 4);
  EXPECT_TRUE(field->set_property("value", Quillory::Value::from_int(-4)));
  EXPECT_EQ(field->get_value(), 0);
  // Setting the generic value logs "changed" without "value", while the property setter logs both.
  // The -4 moves the field from 4 to its minimum, 0.
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "changed", "value"}));
  EXPECT_EQ(field->get_field_value(), Quillory::Value::from_int(0));

  auto count = std::make_shared<UIntField>("count", "Count", std::nullopt, 3, 1, 10, 1);
  count->set_field_value(Quillory::Value::from_int(-1));
  EXPECT_EQ(count->get_value(), 10u) << "a negative number reads as a huge one, then clamps";
  EXPECT_EQ(count->get_field_value(), Quillory::Value::from_uint(10));
  auto ratio = std::make_shared<DoubleField>("ratio", "Ratio", std::nullopt, 1, 0, 2, 1, 3);
  ratio->set_value(1.25);
  EXPECT_EQ(ratio->get_field_value(), Quillory::Value::from_double(1.25));
  // Formats the number it is given with the field's three decimals and leaves the field's own
  // value out of it.
  EXPECT_EQ(ratio->get_value_string(0.5), "0.500");
}

// The entry of a number field, opened from its row in a menu browser of its own.
struct EntryCase {
  const char* behaviour;
  FieldMaker make;
  std::string id;
  // The entry's width in characters, before the value cell limits it.
  int width_chars;
  // An empty text skips the stage with bad input, for ranges in which no number can fall outside.
  std::string invalid_text;
  std::string error;
  std::string typed;
  // The field's text after the entry is accepted, formatted by the field and not copied from what
  // was typed.
  std::string result;
};

class NumberEntryTest : public ScriptedScreenTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(NumberEntryTest, OpensOnTheValueCellReportsBadTextAndTakesTheNumber) {
  const EntryCase& c = GetParam();
  auto field = c.make();
  auto menu = std::make_shared<Menus::Menu>("Numbers");
  menu->add_item(field);
  menu->add_item(Menus::MenuItem::create_cancel_item());
  auto browser = Menus::MenuBrowser::create(menu);
  auto status = browser->get_status();
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  std::optional<SDL_Rect> cell;
  // The cell is measured in a step before Return, so that the entry's position can be compared
  // with the row it opened from.
  check([&] { cell = browser->get_selector()->get_selected_item_value_entry_rect(); });
  enter().check([&] {
    auto entry = std::dynamic_pointer_cast<Layers::Controls::TextEntry>(popup());
    ASSERT_TRUE(entry);
    ASSERT_TRUE(cell);
    EXPECT_EQ(entry->get_id(), c.id);
    EXPECT_EQ(entry->get_xpos(), cell->x);
    EXPECT_EQ(entry->get_ypos(), cell->y);
    // The entry is as wide as its characters need but no wider than the cell.
    EXPECT_EQ(entry->get_width(),
              std::min<int>(helper().get_monospaced_font_width(c.width_chars), cell->w));
    EXPECT_EQ(entry->get_value(), field->get_value_text());
  });
  if (!c.invalid_text.empty()) {
    // Twelve Backspaces outnumber the characters of any text in these cases, so the entry is empty
    // before typing starts.
    for (int i = 0; i < 12; ++i) key(SDLK_BACKSPACE);
    type_text(c.invalid_text).check([&] { EXPECT_EQ(status->get_error(), c.error); });
    shot(std::string("number_field_invalid_") + c.behaviour);
    // Return on bad text must neither close the entry nor change the field.
    enter().check([&] {
      EXPECT_TRUE(popup()) << "the entry stays open";
      EXPECT_EQ(changes, 0);
    });
  }
  // Clears the bad text when there was one, or else the field's original text.
  for (int i = 0; i < 12; ++i) key(SDLK_BACKSPACE);
  type_text(c.typed).check([&] { EXPECT_FALSE(status->get_error()) << "the error is cleared"; });
  enter().settle().check([&] {
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(field->get_value_text(), c.result);
    EXPECT_EQ(changes, 1);
  });
  // Left unchanged, the entry announces nothing.
  enter().settle().escape().settle().check([&] { EXPECT_EQ(changes, 1); });
  escape();
  run_browser(browser);
}

// The widths in these rows fit the longer limit's text plus two, with ten as the least: 123456789
// has nine characters and gives 11, -2147483648 has eleven and gives 13, and 255 gives 10.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberEntryTest,
    testing::Values(EntryCase{"Integer", integer(7, -20, 255), "level_entry", 10, "300",
                              "Level must be an integer between -20 and 255.", "-12", "-12"},
                    // Every text is a number in range there: the entry clamps what it reads.
                    EntryCase{"IntegerWholeRangeLimitedByTheCell", integer(7, INT_MIN, INT_MAX),
                              "level_entry", 13, "", "", "42", "42"},
                    EntryCase{"UInt", uint(7, 5, 255), "count_entry", 10, "3",
                              "Count must be an unsigned integer between 5 and 255.", "42", "42"},
                    EntryCase{
                        "UIntNineDigits", uint(7, 0, 123456789), "count_entry", 11, "999999999",
                        "Count must be an unsigned integer between 0 and 123456789.", "42", "42"},
                    EntryCase{"Double", decimal(0.5, 0, 100), "ratio_entry", 10, "100.5",
                              "Ratio must be an double between 0.0 and 100.0.", "42.5", "42.5"}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.behaviour; });

class NumberMessageTest : public ScriptedScreenTest {};

TEST_F(NumberMessageTest, DecimalMessageCopiesThePercentOfANameAsText) {
  // The name holds format directives on purpose. They must come out in the message as plain
  // characters and not be filled in.
  auto field = std::make_shared<DoubleField>("ratio", "Rate %s %d", std::nullopt, 1, 0, 2, 1, 1);
  auto menu = std::make_shared<Menus::Menu>("Numbers");
  menu->add_item(field);
  auto browser = Menus::MenuBrowser::create(menu);
  std::vector<std::string> errors;
  field->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  // Three Backspaces remove "1.0" and the 5 lies above the maximum of 2. One message is expected
  // for the whole sequence, so the shortened texts on the way there report nothing.
  enter().key(SDLK_BACKSPACE).key(SDLK_BACKSPACE).key(SDLK_BACKSPACE).type('5');
  // The first Escape drops the entry with its bad text, and the second leaves the browser.
  escape().settle().escape();
  run_browser(browser);
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Rate %s %d must be an double between 0.0 and 2.0."}));
  EXPECT_EQ(field->get_value(), 1.0) << "Escape keeps the value";
}

}  // namespace
