/*
 * Turns a key press into a browser action, trying the typed character before the key table's
 * bindings.
 */
#include "Browser/GameBrowserKeys.h"

namespace Browser {

Action action_for_key(SDLKey sym, SDLMod mod, uint16_t unicode) {
  if (Lists::jump_character(unicode)) return Action::JUMP;
  return Keys::browser_action(sym, mod);
}

bool drains_after(Action action) { return action == Action::ACTIVATE || action == Action::GO_BACK; }

}  // namespace Browser
