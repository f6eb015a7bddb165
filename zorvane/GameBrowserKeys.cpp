/*
 * Turns a key press into a browser action and counts repeats of a jump character. Letters and
 * digits are sorted out first, then modified keys are dropped, and only then does the key symbol
 * decide.
 */
#include "GameBrowserKeys.h"

namespace GameBrowserKeys {

char jump_character(uint16_t unicode) {
  // Checked before narrowing: 0x0141 would otherwise shrink to 0x41 and pass as 'A'.
  if (unicode > 255) return 0;
  char c = static_cast<char>(unicode);
  bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  return letter_or_digit ? c : 0;
}

Action action_for_key(SDLKey sym, SDLMod mod, uint16_t unicode) {
  // Comes before the modifier test so that a capital typed with Shift still jumps.
  if (jump_character(unicode)) return Action::JUMP;
  if (mod != KMOD_NONE) return Action::NONE;
  switch (static_cast<int>(sym)) {
    case 13:
    case 271:
    case 279:
      return Action::ACTIVATE;
    case 27:
      return Action::QUIT;
    case 32:
      return Action::CONTEXT_MENU;
    case 44:
    case 47:
      return Action::FILTER;
    case 46:
    case 306:
      return Action::MAIN_MENU;
    case 273:
      return Action::PREVIOUS;
    case 274:
      return Action::NEXT;
    case 275:
      return Action::NEXT_PAGE;
    case 276:
      return Action::PREVIOUS_PAGE;
    case 280:
      return Action::FIRST;
    case 281:
      return Action::LAST;
    case 278:
      return Action::GO_BACK;
    case 303:
      return Action::CHOOSE_VIEW;
    case 305:
      return Action::CHOOSE_PLATFORM;
    default:
      return Action::NONE;
  }
}

bool drains_after(Action action) { return action == Action::ACTIVATE || action == Action::GO_BACK; }

// Repeats count from 0, and another character starts over: s, s, s, a gives 0, 1, 2, 0.
int Jump::type(char character) {
  if (character == character_) {
    ++count_;
  } else {
    character_ = character;
    count_ = 0;
  }
  return count_;
}

}  // namespace GameBrowserKeys
