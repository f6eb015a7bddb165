/*
 * Checks the arithmetic behind the number entries by calling parse(), step_value() and format() as
 * static functions, so no entry is built. Most tests walk a table of inputs and expected results,
 * and the streamed text names the row that failed. The rows gather at the limits, where plain int
 * or unsigned arithmetic would overflow, and at decimals whose shown text hides a small step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Layers/Controls/DoubleEntry.h"
#include "Layers/Controls/IntegerEntry.h"
#include "Layers/Controls/UIntEntry.h"

using Layers::Controls::DoubleEntry;
using Layers::Controls::IntegerEntry;
using Layers::Controls::UIntEntry;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr unsigned kUIntMax = std::numeric_limits<unsigned>::max();

// An empty text or a lone sign reads as 0, reading stops at the first foreign character, and
// numbers too long for int end at its limits.
TEST(IntegerEntryLogicTest, ParsesLeadingDigitsAndClampsToTheIntRange) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"", 0},
               {"-", 0},
               {"42", 42},
               {"-17", -17},
               {"12x", 12},
               {"99999999999", kIntMax},
               {"-99999999999", kIntMin}};
  for (const auto& c : cases) EXPECT_EQ(IntegerEntry::parse(c.text), c.value) << c.text;
}

// 8 + 5 = 13 is cut to 10, and -8 - 5 = -13 to -10. The last two rows would overflow if the result
// were formed in int.
TEST(IntegerEntryLogicTest, StepsWithoutWrappingIntoTheBounds) {
  const struct {
    int value, step;
    bool up;
    int min, max, result;
  } cases[] = {{8, 5, true, -10, 10, 10},
               {10, 5, true, -10, 10, 10},
               {10, 5, false, -10, 10, 5},
               {-8, 5, false, -10, 10, -10},
               {kIntMax, 1, true, 0, kIntMax, kIntMax},
               {kIntMin, 1, false, kIntMin, 0, kIntMin}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerEntry::step_value(c.value, c.step, c.up, c.min, c.max), c.result)
        << c.value << (c.up ? " + " : " - ") << c.step;
  }
}

// 3000000000 lies above the int maximum but fits in unsigned, so this row fails if parsing passes
// through int.
TEST(UIntEntryLogicTest, ParsesAndClampsToTheUnsignedRange) {
  const struct {
    const char* text;
    unsigned value;
  } cases[] = {{"", 0}, {"3000000000", 3000000000u}, {"99999999999", kUIntMax}};
  for (const auto& c : cases) EXPECT_EQ(UIntEntry::parse(c.text), c.value) << c.text;
}

// If 3 - 5 wrapped, the huge result would be clamped to 100 instead of 0. In the last row 7 - 5 =
// 2 is raised to the minimum 4.
TEST(UIntEntryLogicTest, StepsWithoutWrappingIntoTheBounds) {
  const struct {
    unsigned value, step;
    bool up;
    unsigned min, max, result;
  } cases[] = {{3, 5, false, 0, 100, 0},
               {kUIntMax, 1, true, 0, kUIntMax, kUIntMax},
               {3, 5, true, 0, 100, 8},
               {7, 5, false, 4, 100, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(UIntEntry::step_value(c.value, c.step, c.up, c.min, c.max), c.result)
        << c.value << (c.up ? " + " : " - ") << c.step;
  }
}

// The whole numbers step through the same search as the decimals: one step always changes their
// text, so they move once; a step of 0 leaves them, and a number outside the range steps into it.
TEST(NumberEntryLogicTest, WholeNumbersMoveOnceAndAZeroStepNowhere) {
  EXPECT_EQ(IntegerEntry::step_value(4, 0, true, 0, 10), 4);
  EXPECT_EQ(IntegerEntry::step_value(50, 5, true, 0, 10), 10);
  // One step up gives -45, still below the range, so the minimum is the result.
  EXPECT_EQ(IntegerEntry::step_value(-50, 5, true, 0, 10), 0);
  EXPECT_EQ(UIntEntry::step_value(4u, 0u, false, 0u, 10u), 4u);
  EXPECT_EQ(UIntEntry::step_value(50u, 5u, false, 0u, 10u), 10u);
  EXPECT_EQ(UIntEntry::step_value(1u, 5u, true, 3u, 10u), 6u);
}

TEST(DoubleEntryLogicTest, FormatsWithTheGivenDecimalsAndParsesBack) {
  EXPECT_EQ(DoubleEntry::format(1.5, 2), "1.50");
  // -0.25 is exact in binary, so one decimal is a true tie, which goes to the even digit.
  EXPECT_EQ(DoubleEntry::format(-0.25, 1), "-0.2");
  EXPECT_EQ(DoubleEntry::format(3.0, 0), "3");
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0}, {"-", 0}, {".", 0}, {"1.75", 1.75}, {"-2.", -2}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(DoubleEntry::parse(c.text), c.value) << c.text;
}

// 9.9 + 0.25 = 10.15 is cut to 10. Without decimals 1.4 looks like 1.0, so a second step goes on
// to 1.8, shown as "2". Downwards 0.6 is cut to 0.9, which still shows "1" but is the bound.
TEST(DoubleEntryLogicTest, StepsUntilTheTextChangesOrABoundIsReached) {
  const struct {
    double value, step;
    bool up;
    double min, max;
    unsigned precision;
    double result;
  } cases[] = {
      {1.5, 0.25, true, 0, 10, 2, 1.75},
      {9.9, 0.25, true, 0, 10, 2, 10},
      {1.0, 0.4, true, 0, 10, 0, 1.8},     // 1.4 still shows "1"
      {1.0, 0.4, false, 0.9, 10, 0, 0.9},  // the bound ends the search
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(DoubleEntry::step_value(c.value, c.step, c.up, c.min, c.max, c.precision),
                     c.result)
        << c.value << (c.up ? " + " : " - ") << c.step;
  }
}

}  // namespace
