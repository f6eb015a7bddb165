/*
 * Builds a pop-up from the allowed actions and turns the chosen row back into an action. Rows
 * carry only label text, so the label is the key both ways.
 */
#include "Layers/Controls/ListEditorParts/ListItemActionSelector.h"

namespace Layers::Controls::ListEditorParts {

ListItemActionSelector::ListItemActionSelector(std::string id, int16_t x, int16_t y, bool can_edit,
                                               bool can_delete, bool can_move, bool can_insert)
    : StringSelector(std::move(id), x, y, WIDTH) {
  // A single allowed action is still offered rather than refused.
  set_can_select_single_item(true);
  if (can_edit) add_action(ListItemActionType::EDIT);
  if (can_insert) {
    add_action(ListItemActionType::INSERT_ABOVE);
    add_action(ListItemActionType::INSERT_BELOW);
  }
  if (can_delete) add_action(ListItemActionType::DELETE);
  if (can_move) add_action(ListItemActionType::MOVE);
}

// The label must be the one list_item_action_type_from_name() knows, as run() looks it up again.
void ListItemActionSelector::add_action(ListItemActionType action) {
  add_item(list_item_action_type_name(action));
}

ListItemActionType ListItemActionSelector::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  if (get_item_count() == 0) return ListItemActionType::NONE;
  StringSelector::run(backdrop_alpha, backdrop_rgb);
  // Cancellation is checked first so that a row left selected is not taken for a choice.
  if (get_was_canceled()) return ListItemActionType::NONE;
  return list_item_action_type_from_name(selected_item());
}

}  // namespace Layers::Controls::ListEditorParts
