/*
 * Pins down the values and texts a launch result hands to its callers. A result is either an
 * error, with a message and no process outcome, or the record of a process with its raw wait
 * status and both output streams. The tests build results directly through the factory methods and
 * start no process.
 */
#include "SpawningResult.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The frame is a row of 80 asterisks, used above and below the message.
const std::string kStars(80, '*');

TEST(SpawningResultTest, AnErrorResultHasNoProcessOutcome) {
  auto plain = SpawningResult::create_error("No pnd app found for program 'x'.");
  EXPECT_EQ(plain->get_error_message(), "No pnd app found for program 'x'.");
  EXPECT_EQ(plain->get_command_line(), "");
  // -1 marks that no process outcome exists.
  EXPECT_EQ(plain->get_exit_status(), -1);
  EXPECT_FALSE(plain->get_success());
  // The streams are absent, which differs from a process that ran and wrote an empty string.
  EXPECT_FALSE(plain->get_standard_output());
  EXPECT_FALSE(plain->get_standard_error());

  auto with_line = SpawningResult::create_error_with_command_line("Failed", "bin/x -y");
  EXPECT_EQ(with_line->get_command_line(), "bin/x -y");
  EXPECT_EQ(with_line->get_exit_status(), -1);
  EXPECT_FALSE(with_line->get_success());
}

TEST(SpawningResultTest, TheVerboseMessageFramesEverySection) {
  auto ran = SpawningResult::create(false, "bin/x a", "out", "err", 512);
  EXPECT_EQ(ran->get_verbose_result_message(),
            "\n" + kStars + "\nSpawning Result\n\nCommand: bin/x a\nSuccess: false\n" +
                "Exit Status: 512\n\nStandard Output:\nout\n\nStandard Error:\nerr\n\n" + kStars +
                "\n\n");
  auto failed = SpawningResult::create_error("gone");
  // An error prints its text in place of the exit status and both streams, and the command line
  // stays empty.
  EXPECT_EQ(failed->get_verbose_result_message(),
            "\n" + kStars + "\nSpawning Result\n\nCommand: \nSuccess: false\nError: gone\n" +
                kStars + "\n\n");
}

TEST(SpawningResultTest, AnExpectedExitCodeMatchesTheWaitStatusOrTheExitCode) {
  struct Case {
    int status;
    unsigned expected;
    bool matches;
  };
  // A wait status holds the exit code times 256, so 256 is exit code 1 and matches both 256 and 1,
  // while 512 is exit code 2 and does not match 1. Status 9 is a signal: its exit code bits are
  // zero, yet it must not match 0.
  const Case cases[] = {
      {256, 256, true},                                 // as the wait status
      {256, 1, true},                                   // as the exit code of a normal exit
      {512, 1, false},  {0, 0, true},    {9, 9, true},  // a signal is only its wait status
      {9, 0, false},    {256, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    auto result = SpawningResult::create(false, "x", "", "", c.status);
    EXPECT_EQ(result->matches_exit_code(c.expected), c.matches);
  }
  auto error = SpawningResult::create_error("no");
  // These are the values that -1 turns into when it is cut to 8 bits, to 16 bits or converted to
  // unsigned, so a careless comparison would match them.
  for (unsigned expected : {0u, 255u, 65535u, static_cast<unsigned>(-1)})
    EXPECT_FALSE(error->matches_exit_code(expected));
}

TEST(SpawningResultTest, TheGameMessageEscapesTheName) {
  EXPECT_EQ(SpawningResult::get_game_message("Tom & <Jerry>"), "\t<i>Tom &amp; &lt;Jerry&gt;</i>");
  // The byte e9 alone is not valid UTF-8, and GTK markup has to be.
  EXPECT_TRUE(g_utf8_validate(SpawningResult::get_game_message("caf\xe9").c_str(), -1, nullptr));
}

TEST(SpawningResultTest, WithoutADisplayTheResultIsLoggedInsteadOfShown) {
  // Both variables go, so GTK can find neither an X nor a Wayland display. They stay unset for the
  // rest of the process.
  g_unsetenv("DISPLAY");
  g_unsetenv("WAYLAND_DISPLAY");
  auto result = SpawningResult::create_error("boom");
  EXPECT_FALSE(result->show_result_dialog(std::string("Error running Emu"), "\t<i>g</i>"));
}

}  // namespace
