/*
 * Checks NumberKind for int, unsigned and double through its static functions alone: number to
 * text, stored value to number and back, and the narrowing of a range whose limits are reversed.
 * The log messages are compared word for word, so a change of their wording fails here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Numbers/NumberKind.h"
#include "pnd/testing/LogCapture.h"

using Numbers::NumberKind;

namespace {

using Int = NumberKind<int>;
using UInt = NumberKind<unsigned>;
using Double = NumberKind<double>;

TEST(NumberKindTest, WholeNumbersIgnoreThePrecisionAndDecimalsKeepTheirPoint) {
  EXPECT_EQ(Int::format(-42, 3), "-42");
  // The largest 32-bit unsigned value would show as -1 if it passed through a signed int.
  EXPECT_EQ(UInt::format(4294967295u, 2), "4294967295");
  EXPECT_EQ(Double::format(2.5, 3), "2.500");
  // The debug log writes a decimal as printf's %f does, whatever the shown decimals.
  EXPECT_EQ(Double::debug_text(2.5), "2.500000");
  EXPECT_EQ(Int::debug_text(-7), "-7");
}

TEST(NumberKindTest, StoredValuesBeyondTheTypeReadAsItsNearestLimit) {
  // The low 32 bits of 2 to the power 40 are all zero, so plain truncation would give 0 and not
  // the limit expected here.
  EXPECT_EQ(Int::from_value(Quillory::Value::from_int64(int64_t{1} << 40)),
            std::numeric_limits<int>::max());
  EXPECT_EQ(Int::from_value(Quillory::Value::from_int64(-(int64_t{1} << 40))),
            std::numeric_limits<int>::min());
  EXPECT_EQ(UInt::from_value(Quillory::Value::from_uint64(uint64_t{1} << 40)),
            std::numeric_limits<unsigned>::max());
  EXPECT_EQ(Double::from_value(Quillory::Value::from_double(0.25)), 0.25);
  EXPECT_EQ(Int::to_value(-3), Quillory::Value::from_int(-3));
  EXPECT_EQ(UInt::to_value(3), Quillory::Value::from_uint(3));
  EXPECT_EQ(Double::to_value(0.5), Quillory::Value::from_double(0.5));
}

TEST(NumberKindTest, AReversedRangeNarrowsToItsMaximumAndLogsItOnce) {
  // Counts the calls of the owner callback, to show that a valid range never builds the name.
  int asked = 0;
  const auto owner = [&asked] {
    ++asked;
    return std::string("IntegerEntry:");
  };
  {
    LibPnd::LogCapture log;
    EXPECT_EQ(Int::narrowed_minimum(2, 9, owner), 2);
    EXPECT_TRUE(log.texts(G_LOG_LEVEL_DEBUG).empty());
    EXPECT_EQ(asked, 0) << "the owner is named only for the message";
  }
  LibPnd::LogCapture log;
  EXPECT_EQ(Int::narrowed_minimum(9, -2, owner), -2);
  EXPECT_EQ(Double::narrowed_minimum(2.0, 1.5, [] { return std::string("DoubleField: 'r' has"); }),
            1.5);
  // One entry per reversed call, in call order; the limits have six decimals for double and none
  // for int.
  EXPECT_EQ(log.texts(G_LOG_LEVEL_DEBUG),
            (std::vector<std::string>{
                "IntegerEntry: max_value -2 below min_value 9; the range is narrowed to -2",
                "DoubleField: 'r' has max_value 1.500000 below min_value 2.000000; the range is "
                "narrowed to 1.500000"}));
}

}  // namespace
