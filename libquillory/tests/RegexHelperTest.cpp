/*
 * Exercises the shared patterns and the match and replace calls on small literal texts. Two
 * getters hand out patterns that hit unwanted characters, while the third accepts a text as a
 * whole, so the sense of a match differs between them.
 */
#include <gtest/gtest.h>

#include "libquillory/Helpers/RegexHelper.h"

using Quillory::Helpers::RegexHelper;

TEST(RegexHelper, NonFilenamePatternFindsCharactersThatCannotBeInAnId) {
  const auto& pattern = RegexHelper::get_non_filename_characters();
  for (const char* id : {"snes9x", "my.file-1", "game_2"}) EXPECT_FALSE(pattern.match(id)) << id;
  for (const char* id : {"a b", "a/b", "a|b"}) EXPECT_TRUE(pattern.match(id)) << id;
}

TEST(RegexHelper, NonWordPatternRemovesEverythingButWordCharacters) {
  EXPECT_EQ(RegexHelper::get_non_word_characters().replace("Super Nintendo (SNES)", ""),
            "SuperNintendoSNES");
}

// The two bytes \xc3\xa9 are one UTF-8 letter; a pattern working on ASCII alone would strip them.
TEST(RegexHelper, WordCharactersIncludeNonAsciiLetters) {
  EXPECT_EQ(RegexHelper::get_non_word_characters().replace("Caf\xc3\xa9 Racer", ""),
            "Caf\xc3\xa9Racer");
}

// Unlike the filename pattern, a match here means the text conforms, and the empty text fails.
TEST(RegexHelper, AnchorPatternMatchesWholeConformingTextsOnly) {
  const auto& pattern = RegexHelper::get_non_alpha_numeric_characters();
  EXPECT_TRUE(pattern.match("abc_1-2"));
  EXPECT_FALSE(pattern.match("a b"));
  EXPECT_FALSE(pattern.match(""));
}

TEST(RegexHelper, SharedGettersReturnTheSameInstance) {
  EXPECT_EQ(&RegexHelper::get_non_word_characters(), &RegexHelper::get_non_word_characters());
  EXPECT_EQ(&RegexHelper::get_non_filename_characters(),
            &RegexHelper::get_non_filename_characters());
  EXPECT_EQ(&RegexHelper::get_non_alpha_numeric_characters(),
            &RegexHelper::get_non_alpha_numeric_characters());
}

TEST(RegexHelper, NullTextNeverMatchesAndNullReplacementKeepsTheText) {
  RegexHelper blanks("[ ']");
  EXPECT_FALSE(blanks.match(static_cast<const char*>(nullptr)));
  EXPECT_EQ(blanks.replace("it's a game", static_cast<const char*>(nullptr)), "it's a game");
  EXPECT_EQ(blanks.replace("it's a game", "_"), "it_s_a_game");
}

TEST(RegexHelper, ReplacementMayReferToGroups) {
  EXPECT_EQ(RegexHelper("(\\w+)@(\\w+)").replace("me@home", "\\2 of \\1"), "home of me");
}

// The unfinished group reference \g< makes the replacement fail, and the caller gets the input
// back, not an empty text.
TEST(RegexHelper, FailingReplaceKeepsTheText) {
  EXPECT_EQ(RegexHelper("a").replace("banana", "\\g<"), "banana");
}

TEST(RegexHelperDeathTest, PatternThatDoesNotCompileStopsTheProgram) {
  // This style re-runs the test binary for the child process instead of only forking.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(RegexHelper("(unclosed"), "RegexHelper:39: ");
}
