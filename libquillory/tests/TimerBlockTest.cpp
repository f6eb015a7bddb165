/*
 * Captures what GLib would print and checks the timing lines in it. SetUp empties the shared list
 * and installs the handler, and TearDown puts the earlier handler back, so tests do not see each
 * other's output.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libquillory/Helpers/RegexHelper.h"
#include "libquillory/TimerBlock.h"

using Quillory::TimerBlock;

namespace {

// Global because a GPrintFunc carries no user data.
std::vector<std::string> printed;

void capture(const char* text) { printed.emplace_back(text); }

class TimerBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    printed.clear();
    previous_ = g_set_print_handler(capture);
  }
  void TearDown() override { g_set_print_handler(previous_); }

  // The message goes into the pattern unescaped, so it must hold no regex metacharacters. For
  // "load" the number starts at offset 6, past the colon and blank.
  static double seconds_of(const std::string& line, const std::string& message) {
    EXPECT_TRUE(
        Quillory::Helpers::RegexHelper("^" + message + R"(: \d+\.\d{6} seconds\n$)").match(line))
        << line;
    return g_ascii_strtod(line.c_str() + message.size() + 2, nullptr);
  }

 private:
  GPrintFunc previous_ = nullptr;
};

}  // namespace

// The inner scope ends the block before the checks.
TEST_F(TimerBlockTest, PrintsTheElapsedTimeWhenDestroyed) {
  {
    TimerBlock block("load");
    g_usleep(100 * 1000);
  }
  ASSERT_EQ(printed.size(), 1u);
  const double seconds = seconds_of(printed[0], "load");
  EXPECT_GE(seconds, 0.1);
  EXPECT_LT(seconds, 2.0);
}

TEST_F(TimerBlockTest, BlockWithoutMessagePrintsNothingButElapsedPrintStillWorks) {
  {
    TimerBlock block;
    block.elapsed_print("step");
    EXPECT_EQ(printed.size(), 1u);
  }
  ASSERT_EQ(printed.size(), 1u);
  seconds_of(printed[0], "step");
}

TEST_F(TimerBlockTest, ElapsedPrintTwiceGivesIncreasingTimes) {
  TimerBlock block;
  block.elapsed_print("t");
  g_usleep(10 * 1000);
  block.elapsed_print("t");
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_LT(seconds_of(printed[0], "t"), seconds_of(printed[1], "t"));
}
