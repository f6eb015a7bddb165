/*
 * Checks format_double and parse_double against fixed texts and against each other.
 */
#include <gtest/gtest.h>

#include "libquillory/Yaml/DoubleFormat.h"

using namespace Quillory::Yaml;

TEST(YamlDoubleFormat, WritesSeventeenSignificantDigitsWithAPoint) {
  EXPECT_EQ(format_double(0.1), "0.10000000000000001");
  EXPECT_EQ(format_double(2), "2");
  EXPECT_EQ(format_double(-1.5), "-1.5");
}

TEST(YamlDoubleFormat, ReadsWhatItWritesAndPointNumbersOnly) {
  // Seventeen significant digits identify a double, so the comparison can be exact.
  for (double value : {0.1, 1.0 / 3.0, -2.5e-300, 123456789.123456789}) {
    EXPECT_EQ(parse_double(format_double(value)), value);
  }
  EXPECT_EQ(parse_double("1e3"), 1000);
  // Parsing stops at the comma.
  EXPECT_EQ(parse_double("0,5"), 0);
  EXPECT_EQ(parse_double("abc"), 0);
}
