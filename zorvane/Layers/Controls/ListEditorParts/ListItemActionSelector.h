#pragma once

#include <cstdint>
#include <string>

#include "Layers/Controls/ListEditorParts/ListItemActionType.h"
#include "Layers/Controls/StringSelector.h"

namespace Layers::Controls::ListEditorParts {

// The pop-up of what may be done with a list editor's entry, in the order Edit, Insert Above,
// Insert Below, Delete, Move, each only when allowed.
class ListItemActionSelector : public StringSelector {
 public:
  static constexpr int16_t WIDTH = 300;

  ListItemActionSelector(std::string id, int16_t x, int16_t y, bool can_edit, bool can_delete,
                         bool can_move, bool can_insert);

  void add_action(ListItemActionType action);
  // None after Escape or Home; without any action nothing is shown and the result is none.
  ListItemActionType run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);
};

}  // namespace Layers::Controls::ListEditorParts
