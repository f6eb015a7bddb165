#pragma once

#include <SDL.h>

// What each key asks for, in one place: one set of actions for each kind of screen, and one table
// from SDL's keys to those actions. A key pressed with any modifier held asks for nothing; the
// letters and digits typed to jump or to enter text are characters, which the screens read before
// they look a key up.
namespace Keys {

// The game browser.
enum class BrowserAction {
  NONE,
  JUMP,  // never from the table: a typed letter or digit
  ACTIVATE,
  QUIT,
  CONTEXT_MENU,
  FILTER,
  MAIN_MENU,
  PREVIOUS,
  NEXT,
  NEXT_PAGE,
  PREVIOUS_PAGE,
  FIRST,
  LAST,
  GO_BACK,
  CHOOSE_VIEW,
  CHOOSE_PLATFORM,
};

// A menu screen and the value field of its selected row.
enum class MenuAction {
  NONE,
  ACTIVATE,
  BACK,   // one level up
  CLOSE,  // the whole menu, where it lies over the browser
  PREVIOUS,
  NEXT,
  FIRST,
  LAST,
  STEP_PREVIOUS,  // the selected row's value
  STEP_NEXT,
};

// The pop-ups that pick from a list: the choosers, the value selector and the list editor.
enum class ListAction {
  NONE,
  ACCEPT,
  CANCEL,
  PREVIOUS,
  NEXT,
  PREVIOUS_PAGE,
  NEXT_PAGE,
  FIRST,
  LAST,
  SWITCH_FOCUS,  // between the list editor's entries and its menu
};

// The text and number entries.
enum class EntryAction {
  NONE,
  ACCEPT,
  CANCEL,
  DELETE_BACKWARD,
  DELETE_FORWARD,
  CURSOR_LEFT,
  CURSOR_RIGHT,
  CURSOR_HOME,
  CURSOR_END,
  STEP_UP,  // a number entry's value
  STEP_DOWN,
};

// The two answers that every control waiting for keys reads alike, whichever set of actions it
// has: accept (a menu's activation) and cancel (a menu's one level back).
enum class Answer {
  NONE,
  ACCEPT,
  CANCEL,
};

BrowserAction browser_action(SDLKey sym, SDLMod mod);
MenuAction menu_action(SDLKey sym, SDLMod mod);
ListAction list_action(SDLKey sym, SDLMod mod);
EntryAction entry_action(SDLKey sym, SDLMod mod);

Answer answer_of(MenuAction action);
Answer answer_of(ListAction action);
Answer answer_of(EntryAction action);

}  // namespace Keys
