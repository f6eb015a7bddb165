#pragma once

#include <SDL.h>

#include <cstdint>

#include "Keys/KeyTable.h"
#include "Lists/Jump.h"
#include "Lists/ListEngine.h"

// The game browser's keys, apart from the screen: what a key asks for. The letter jump that
// cycles through the items starting with the same character is the key table's (Lists::Jump).
namespace Browser {

using Action = Keys::BrowserAction;

// A jump character wins whatever the modifiers; any other key with a modifier does nothing.
Action action_for_key(SDLKey sym, SDLMod mod, uint16_t unicode);

// Whether the action discards the keys pressed while it ran.
bool drains_after(Action action);

}  // namespace Browser
