/*
 * Pins down how setting text is turned into numbers and back. Reading never fails: it takes the
 * longest numeric start of the text and gives 0 if there is none. Both directions must use a
 * decimal point whatever the locale of the process.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "Data/Options/SettingText.h"

namespace {

using Data::Options::SettingText;

// "0x10" gives 0 because base ten stops at the x, and numbers too large for 32 bits stick at the
// nearest limit.
TEST(SettingTextTest, IntegersReadAsStrtolInBaseTen) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"7", 7},
      {" 7", 7},
      {"-3", -3},
      {"+4", 4},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"0x10", 0},
      {"99999999999", std::numeric_limits<int32_t>::max()},
      {"-99999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingText::read_int(c.text), c.value) << c.text;
}

TEST(SettingTextTest, UnsignedReadsWrapNegativeNumbers) {
  EXPECT_EQ(SettingText::read_uint("600"), 600u);
  // Negative input wraps modulo 2^32, so -1 becomes 4294967295.
  EXPECT_EQ(SettingText::read_uint("-1"), 4294967295u);
  EXPECT_EQ(SettingText::read_uint("4294967295"), 4294967295u);
  EXPECT_EQ(SettingText::read_uint("fast"), 0u);
}

TEST(SettingTextTest, DoublesReadWithAPointOnly) {
  EXPECT_EQ(SettingText::read_double("1.5"), 1.5);
  EXPECT_EQ(SettingText::read_double("1e3"), 1000);
  // Reading stops at the comma, which leaves just the 0.
  EXPECT_EQ(SettingText::read_double("0,5"), 0);
  EXPECT_EQ(SettingText::read_double("abc"), 0);
  EXPECT_EQ(SettingText::read_double("nan"), 0);
  EXPECT_EQ(SettingText::read_double("-nan"), 0);
}

TEST(SettingTextTest, DoublesAreFormattedWithTheirPrecision) {
  EXPECT_EQ(SettingText::format_double(1.5, 2), "1.50");
  EXPECT_EQ(SettingText::format_double(4, 2), "4.00");
  EXPECT_EQ(SettingText::format_double(2.25, 0), "2");
  EXPECT_EQ(SettingText::format_double(-0.125, 3), "-0.125");
  // The largest double has 309 digits before the point; with the point and one decimal that makes
  // 311 characters, so a small fixed buffer would not do.
  EXPECT_EQ(SettingText::format_double(std::numeric_limits<double>::max(), 1).size(), 311u);
}

TEST(SettingTextTest, DoublesKeepTheirPointInADecimalCommaLocale) {
  // Copied into a string because later setlocale calls may overwrite the returned buffer.
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* found = nullptr;
  for (const char* locale : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
    if ((found = std::setlocale(LC_NUMERIC, locale))) break;
  if (!found) GTEST_SKIP() << "no decimal-comma locale installed";
  EXPECT_EQ(SettingText::format_double(1.5, 2), "1.50");
  EXPECT_EQ(SettingText::read_double("1.50"), 1.5);
  // The locale belongs to the whole process and would otherwise carry over into later tests.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(SettingTextTest, BlankAndStrip) {
  EXPECT_TRUE(SettingText::is_blank(std::nullopt));
  EXPECT_TRUE(SettingText::is_blank(std::string("")));
  EXPECT_TRUE(SettingText::is_blank(std::string(" \t\n ")));
  EXPECT_FALSE(SettingText::is_blank(std::string(" a ")));
  EXPECT_EQ(SettingText::strip("  -a -b \n"), "-a -b");
  EXPECT_EQ(SettingText::strip("   "), "");
}

}  // namespace
