/*
 * Turns a key press into the action that one kind of screen understands, by a linear search of
 * that screen's own constant table. The four lookup functions differ only in the table they hand
 * to the shared template, so a key can mean different things on different screens. A second step
 * reduces a menu, list or entry action to accept, cancel or neither; browser actions have no such
 * step. Nothing here keeps state.
 */
#include "Keys/KeyTable.h"

#include <cstddef>
#include <utility>

namespace Keys {

namespace {

template <typename Action>
using Binding = std::pair<SDLKey, Action>;

constexpr Binding<BrowserAction> BROWSER_KEYS[] = {
    {SDLK_UP, BrowserAction::PREVIOUS},        {SDLK_DOWN, BrowserAction::NEXT},
    {SDLK_LEFT, BrowserAction::PREVIOUS_PAGE}, {SDLK_RIGHT, BrowserAction::NEXT_PAGE},
    {SDLK_PAGEUP, BrowserAction::FIRST},       {SDLK_PAGEDOWN, BrowserAction::LAST},
    {SDLK_RETURN, BrowserAction::ACTIVATE},    {SDLK_KP_ENTER, BrowserAction::ACTIVATE},
    {SDLK_END, BrowserAction::ACTIVATE},       {SDLK_HOME, BrowserAction::GO_BACK},
    {SDLK_COMMA, BrowserAction::FILTER},       {SDLK_SLASH, BrowserAction::FILTER},
    {SDLK_RSHIFT, BrowserAction::CHOOSE_VIEW}, {SDLK_RCTRL, BrowserAction::CHOOSE_PLATFORM},
    {SDLK_SPACE, BrowserAction::CONTEXT_MENU}, {SDLK_PERIOD, BrowserAction::MAIN_MENU},
    {SDLK_LCTRL, BrowserAction::MAIN_MENU},    {SDLK_ESCAPE, BrowserAction::QUIT},
};

// CLOSE is neither of the two answers below, so a screen that wants Space to work must handle the
// action itself.
constexpr Binding<MenuAction> MENU_KEYS[] = {
    {SDLK_UP, MenuAction::PREVIOUS},        {SDLK_DOWN, MenuAction::NEXT},
    {SDLK_PAGEUP, MenuAction::FIRST},       {SDLK_PAGEDOWN, MenuAction::LAST},
    {SDLK_LEFT, MenuAction::STEP_PREVIOUS}, {SDLK_RIGHT, MenuAction::STEP_NEXT},
    {SDLK_RETURN, MenuAction::ACTIVATE},    {SDLK_KP_ENTER, MenuAction::ACTIVATE},
    {SDLK_END, MenuAction::ACTIVATE},       {SDLK_ESCAPE, MenuAction::BACK},
    {SDLK_HOME, MenuAction::BACK},          {SDLK_SPACE, MenuAction::CLOSE},
};

// The two focus keys also reduce to no answer; a list without a second pane can ignore
// SWITCH_FOCUS.
constexpr Binding<ListAction> LIST_KEYS[] = {
    {SDLK_UP, ListAction::PREVIOUS},        {SDLK_DOWN, ListAction::NEXT},
    {SDLK_LEFT, ListAction::PREVIOUS_PAGE}, {SDLK_RIGHT, ListAction::NEXT_PAGE},
    {SDLK_PAGEUP, ListAction::FIRST},       {SDLK_PAGEDOWN, ListAction::LAST},
    {SDLK_RETURN, ListAction::ACCEPT},      {SDLK_KP_ENTER, ListAction::ACCEPT},
    {SDLK_END, ListAction::ACCEPT},         {SDLK_ESCAPE, ListAction::CANCEL},
    {SDLK_HOME, ListAction::CANCEL},        {SDLK_TAB, ListAction::SWITCH_FOCUS},
    {SDLK_SPACE, ListAction::SWITCH_FOCUS},
};

// Home and End move the cursor here, so only Return accepts.
constexpr Binding<EntryAction> ENTRY_KEYS[] = {
    {SDLK_RETURN, EntryAction::ACCEPT},         {SDLK_KP_ENTER, EntryAction::ACCEPT},
    {SDLK_ESCAPE, EntryAction::CANCEL},         {SDLK_BACKSPACE, EntryAction::DELETE_BACKWARD},
    {SDLK_DELETE, EntryAction::DELETE_FORWARD}, {SDLK_LEFT, EntryAction::CURSOR_LEFT},
    {SDLK_RIGHT, EntryAction::CURSOR_RIGHT},    {SDLK_HOME, EntryAction::CURSOR_HOME},
    {SDLK_END, EntryAction::CURSOR_END},        {SDLK_UP, EntryAction::STEP_UP},
    {SDLK_DOWN, EntryAction::STEP_DOWN},
};

// N is deduced from the table, so a row can be added without touching a size.
template <typename Action, std::size_t N>
Action look_up(const Binding<Action> (&table)[N], SDLKey sym, SDLMod mod) {
  // The whole mask must be zero: Space with the left Shift held gives NONE before the table is
  // searched.
  if (mod != KMOD_NONE) return Action::NONE;
  // The first match wins, so a second row for the same key would never be reached.
  for (const auto& [key, action] : table)
    if (key == sym) return action;
  return Action::NONE;
}

// The caller names which of its own actions mean accept and cancel. Home shows the effect: BACK in
// a menu becomes CANCEL, while CURSOR_HOME in an entry becomes NONE.
template <typename Action>
Answer answer_between(Action action, Action accept, Action cancel) {
  if (action == accept) return Answer::ACCEPT;
  return action == cancel ? Answer::CANCEL : Answer::NONE;
}

}  // namespace

BrowserAction browser_action(SDLKey sym, SDLMod mod) { return look_up(BROWSER_KEYS, sym, mod); }

MenuAction menu_action(SDLKey sym, SDLMod mod) { return look_up(MENU_KEYS, sym, mod); }

ListAction list_action(SDLKey sym, SDLMod mod) { return look_up(LIST_KEYS, sym, mod); }

EntryAction entry_action(SDLKey sym, SDLMod mod) { return look_up(ENTRY_KEYS, sym, mod); }

Answer answer_of(MenuAction action) {
  return answer_between(action, MenuAction::ACTIVATE, MenuAction::BACK);
}

Answer answer_of(ListAction action) {
  return answer_between(action, ListAction::ACCEPT, ListAction::CANCEL);
}

Answer answer_of(EntryAction action) {
  return answer_between(action, EntryAction::ACCEPT, EntryAction::CANCEL);
}

}  // namespace Keys
