/*
 * Checks how a key press becomes a browser action and how repeated letters step through matches.
 * action_for_key() weighs the key, the modifiers and the typed character together, and
 * jump_character() decides which characters count as a jump. Lists::Jump then remembers the last
 * character between calls, so the order of its type() calls matters, while the other functions are
 * tested one call at a time.
 */
#include <gtest/gtest.h>

#include "Browser/GameBrowserKeys.h"

namespace {

using Browser::Action;

struct KeyCase {
  int sym;
  Action action;
};

TEST(GameBrowserKeysTest, EachKeyOfTheTableAsksForItsAction) {
  // The typed character is 0 and no modifier is held in these cases, so the key code alone
  // decides.
  const KeyCase cases[] = {
      {13, Action::ACTIVATE},
      {271, Action::ACTIVATE},
      {279, Action::ACTIVATE},
      {27, Action::QUIT},
      {32, Action::CONTEXT_MENU},
      {44, Action::FILTER},
      {47, Action::FILTER},
      {46, Action::MAIN_MENU},
      {306, Action::MAIN_MENU},
      {273, Action::PREVIOUS},
      {274, Action::NEXT},
      {275, Action::NEXT_PAGE},
      {276, Action::PREVIOUS_PAGE},
      {280, Action::FIRST},
      {281, Action::LAST},
      {278, Action::GO_BACK},
      {303, Action::CHOOSE_VIEW},
      {305, Action::CHOOSE_PLATFORM},
      {9, Action::NONE},
      {282, Action::NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Browser::action_for_key(SDLKey(c.sym), KMOD_NONE, 0), c.action) << c.sym;
}

TEST(GameBrowserKeysTest, ModifiersSilenceEveryKeyButTheLetterJump) {
  EXPECT_EQ(Browser::action_for_key(SDLK_DOWN, KMOD_LCTRL, 0), Action::NONE);
  EXPECT_EQ(Browser::action_for_key(SDLK_RETURN, KMOD_LALT, 13), Action::NONE);
  // A capital typed with Shift held still jumps.
  EXPECT_EQ(Browser::action_for_key(SDLK_s, KMOD_LSHIFT, 'S'), Action::JUMP);
  // Even Ctrl does not stop a jump: the character '7' decides here, while Ctrl+Down above carries
  // no character and gives NONE.
  EXPECT_EQ(Browser::action_for_key(SDLK_7, KMOD_LCTRL, '7'), Action::JUMP);
}

TEST(GameBrowserKeysTest, OnlyAsciiLettersAndDigitsJump) {
  EXPECT_EQ(Lists::jump_character('a'), 'a');
  EXPECT_EQ(Lists::jump_character('Z'), 'Z');
  EXPECT_EQ(Lists::jump_character('0'), '0');
  // 0x100 + 'a' is 0x161, whose low byte is 0x61, the code of 'a'. Narrowing the value to a char
  // before testing it would wrongly accept it.
  for (uint16_t unicode : {uint16_t(0), uint16_t(' '), uint16_t(','), uint16_t(0xE9),
                           uint16_t(0x161), uint16_t(0x100 + 'a')})
    EXPECT_EQ(Lists::jump_character(unicode), 0) << unicode;
  // Comma and slash carry their character but are the filter keys.
  EXPECT_EQ(Browser::action_for_key(SDLK_COMMA, KMOD_NONE, ','), Action::FILTER);
  EXPECT_EQ(Browser::action_for_key(SDLK_SLASH, KMOD_NONE, '/'), Action::FILTER);
}

TEST(GameBrowserKeysTest, ActivationAndBackDrainTheQueue) {
  EXPECT_TRUE(Browser::drains_after(Action::ACTIVATE));
  EXPECT_TRUE(Browser::drains_after(Action::GO_BACK));
  EXPECT_FALSE(Browser::drains_after(Action::FILTER));
  EXPECT_FALSE(Browser::drains_after(Action::NEXT));
}

TEST(GameBrowserKeysTest, TheSameCharacterAsksForTheNextOccurrence) {
  Lists::Jump jump;
  EXPECT_EQ(jump.type('s'), 0);
  EXPECT_EQ(jump.type('s'), 1);
  EXPECT_EQ(jump.type('s'), 2);
  jump.restart();
  // restart() resets the count but keeps the character: 's' again gives 1, not 0. A different
  // character starts at 0, and so does 's' after 't'.
  EXPECT_EQ(jump.type('s'), 1);
  EXPECT_EQ(jump.type('t'), 0);
  EXPECT_EQ(jump.type('s'), 0);
}

}  // namespace
