/*
 * Pins the key tables row by row, then the reduction of actions to answers, then the effect of
 * modifiers. The first four tests each walk a list of key and action pairs with no modifier held,
 * and add a few unbound keys that must give NONE. The answer test chains the two steps as a
 * control would, from key to action to answer. The tests share no state and need no SDL start-up,
 * since they only pass key constants to plain functions.
 */
#include <gtest/gtest.h>

#include "Keys/KeyTable.h"

namespace {

using Keys::Answer;
using Keys::BrowserAction;
using Keys::EntryAction;
using Keys::ListAction;
using Keys::MenuAction;

// One expected row; the template lets each table's test keep its own action type, so an action
// from the wrong set does not compile.
template <typename Action>
struct KeyCase {
  SDLKey key;
  Action action;
};

// A change to a browser binding has to be made both here and in the table, or this test fails.
TEST(KeyTableTest, TheBrowserKeysAskForWhatTheReadmeSays) {
  const KeyCase<BrowserAction> cases[] = {
      {SDLK_UP, BrowserAction::PREVIOUS},
      {SDLK_DOWN, BrowserAction::NEXT},
      {SDLK_LEFT, BrowserAction::PREVIOUS_PAGE},
      {SDLK_RIGHT, BrowserAction::NEXT_PAGE},
      {SDLK_PAGEUP, BrowserAction::FIRST},
      {SDLK_PAGEDOWN, BrowserAction::LAST},
      {SDLK_RETURN, BrowserAction::ACTIVATE},
      {SDLK_KP_ENTER, BrowserAction::ACTIVATE},
      {SDLK_END, BrowserAction::ACTIVATE},
      {SDLK_HOME, BrowserAction::GO_BACK},
      {SDLK_COMMA, BrowserAction::FILTER},
      {SDLK_SLASH, BrowserAction::FILTER},
      {SDLK_RSHIFT, BrowserAction::CHOOSE_VIEW},
      {SDLK_RCTRL, BrowserAction::CHOOSE_PLATFORM},
      {SDLK_SPACE, BrowserAction::CONTEXT_MENU},
      {SDLK_PERIOD, BrowserAction::MAIN_MENU},
      {SDLK_LCTRL, BrowserAction::MAIN_MENU},
      {SDLK_ESCAPE, BrowserAction::QUIT},
      // Neither the left Shift nor Tab does anything in the browser.
      {SDLK_LSHIFT, BrowserAction::NONE},
      {SDLK_TAB, BrowserAction::NONE},
      {SDLK_a, BrowserAction::NONE},
  };
  // EXPECT_EQ does not stop the loop, so one run reports each wrong row, and the key number in the
  // message tells which row it was.
  for (const auto& c : cases)
    EXPECT_EQ(Keys::browser_action(c.key, KMOD_NONE), c.action) << "key " << c.key;
}

// Tab and the full stop are bound on other screens, so their NONE rows show that the menu table
// does not pick up bindings from its neighbours.
TEST(KeyTableTest, TheMenuKeysMoveActGoBackStepAndClose) {
  const KeyCase<MenuAction> cases[] = {
      {SDLK_UP, MenuAction::PREVIOUS},        {SDLK_DOWN, MenuAction::NEXT},
      {SDLK_PAGEUP, MenuAction::FIRST},       {SDLK_PAGEDOWN, MenuAction::LAST},
      {SDLK_LEFT, MenuAction::STEP_PREVIOUS}, {SDLK_RIGHT, MenuAction::STEP_NEXT},
      {SDLK_RETURN, MenuAction::ACTIVATE},    {SDLK_KP_ENTER, MenuAction::ACTIVATE},
      {SDLK_END, MenuAction::ACTIVATE},       {SDLK_ESCAPE, MenuAction::BACK},
      {SDLK_HOME, MenuAction::BACK},          {SDLK_SPACE, MenuAction::CLOSE},
      {SDLK_TAB, MenuAction::NONE},           {SDLK_PERIOD, MenuAction::NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Keys::menu_action(c.key, KMOD_NONE), c.action) << "key " << c.key;
}

// Backspace belongs to the entries alone and must stay without effect in a list.
TEST(KeyTableTest, TheListPopUpKeysMovePageAcceptCancelAndSwitchFocus) {
  const KeyCase<ListAction> cases[] = {
      {SDLK_UP, ListAction::PREVIOUS},        {SDLK_DOWN, ListAction::NEXT},
      {SDLK_LEFT, ListAction::PREVIOUS_PAGE}, {SDLK_RIGHT, ListAction::NEXT_PAGE},
      {SDLK_PAGEUP, ListAction::FIRST},       {SDLK_PAGEDOWN, ListAction::LAST},
      {SDLK_RETURN, ListAction::ACCEPT},      {SDLK_KP_ENTER, ListAction::ACCEPT},
      {SDLK_END, ListAction::ACCEPT},         {SDLK_ESCAPE, ListAction::CANCEL},
      {SDLK_HOME, ListAction::CANCEL},        {SDLK_TAB, ListAction::SWITCH_FOCUS},
      {SDLK_SPACE, ListAction::SWITCH_FOCUS}, {SDLK_BACKSPACE, ListAction::NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Keys::list_action(c.key, KMOD_NONE), c.action) << "key " << c.key;
}

// End is the row to watch: it accepts in menus and lists but must move the cursor here. Space has
// to give NONE as well, because in an entry it is text and not a command.
TEST(KeyTableTest, TheEntryKeysEditMoveTheCursorAndStepAndOnlyReturnAccepts) {
  const KeyCase<EntryAction> cases[] = {
      {SDLK_RETURN, EntryAction::ACCEPT},
      {SDLK_KP_ENTER, EntryAction::ACCEPT},
      {SDLK_ESCAPE, EntryAction::CANCEL},
      {SDLK_BACKSPACE, EntryAction::DELETE_BACKWARD},
      {SDLK_DELETE, EntryAction::DELETE_FORWARD},
      {SDLK_LEFT, EntryAction::CURSOR_LEFT},
      {SDLK_RIGHT, EntryAction::CURSOR_RIGHT},
      {SDLK_HOME, EntryAction::CURSOR_HOME},
      {SDLK_END, EntryAction::CURSOR_END},
      {SDLK_UP, EntryAction::STEP_UP},
      {SDLK_DOWN, EntryAction::STEP_DOWN},
      {SDLK_PAGEUP, EntryAction::NONE},
      {SDLK_SPACE, EntryAction::NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Keys::entry_action(c.key, KMOD_NONE), c.action) << "key " << c.key;
}

// Goes through both steps for three action sets at once, so a row fails if either the table or the
// accept and cancel pair passed to the reduction is wrong.
TEST(KeyTableTest, MenusListsAndEntriesReadAcceptAndCancelAlike) {
  // The expected answers stand in the order menu, list, entry. For End they are ACCEPT, ACCEPT,
  // NONE, since an entry maps it to CURSOR_END.
  const struct {
    SDLKey key;
    Answer menu, list, entry;
  } cases[] = {
      {SDLK_RETURN, Answer::ACCEPT, Answer::ACCEPT, Answer::ACCEPT},
      {SDLK_KP_ENTER, Answer::ACCEPT, Answer::ACCEPT, Answer::ACCEPT},
      // Home and End move an entry's cursor.
      {SDLK_END, Answer::ACCEPT, Answer::ACCEPT, Answer::NONE},
      {SDLK_ESCAPE, Answer::CANCEL, Answer::CANCEL, Answer::CANCEL},
      {SDLK_HOME, Answer::CANCEL, Answer::CANCEL, Answer::NONE},
      // A menu's close and a list editor's focus switch are their own.
      {SDLK_SPACE, Answer::NONE, Answer::NONE, Answer::NONE},
      {SDLK_UP, Answer::NONE, Answer::NONE, Answer::NONE},
      {SDLK_a, Answer::NONE, Answer::NONE, Answer::NONE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Keys::answer_of(Keys::menu_action(c.key, KMOD_NONE)), c.menu) << "key " << c.key;
    EXPECT_EQ(Keys::answer_of(Keys::list_action(c.key, KMOD_NONE)), c.list) << "key " << c.key;
    EXPECT_EQ(Keys::answer_of(Keys::entry_action(c.key, KMOD_NONE)), c.entry) << "key " << c.key;
  }
}

// Takes one bound key from each table; all four would give an action without the modifier, so NONE
// can only come from the mask check.
TEST(KeyTableTest, AnyModifierHeldSilencesEveryKey) {
  // Joining two masks with | yields an int, and the cast back to SDLMod keeps the braced list of
  // one type, which the loop needs to compile. The joined mask covers two modifiers held together.
  for (SDLMod mod : {KMOD_LSHIFT, KMOD_RCTRL, KMOD_LALT, SDLMod(KMOD_LCTRL | KMOD_LSHIFT)}) {
    EXPECT_EQ(Keys::browser_action(SDLK_SPACE, mod), BrowserAction::NONE) << mod;
    EXPECT_EQ(Keys::menu_action(SDLK_RETURN, mod), MenuAction::NONE) << mod;
    EXPECT_EQ(Keys::list_action(SDLK_ESCAPE, mod), ListAction::NONE) << mod;
    EXPECT_EQ(Keys::entry_action(SDLK_BACKSPACE, mod), EntryAction::NONE) << mod;
  }
}

}  // namespace
