#pragma once

#include <string>
#include <string_view>

#include "libquillory/Type.h"

namespace Layers::Controls::ListEditorParts {

// What the user chose to do with a list editor's entry.
enum class ListItemActionType {
  NONE = 0,
  EDIT = 1,
  INSERT_ABOVE = 2,
  INSERT_BELOW = 3,
  DELETE = 4,
  MOVE = 5
};

// "LayersControlsListListItemActionType", nicks "none", "edit", "insert-above", "insert-below",
// "delete", "move".
Quillory::Type quillory_type(ListItemActionType);

// The label of the action in the action pop-up ("" for none).
const std::string& list_item_action_type_name(ListItemActionType action);
// The first action whose label is name; none (with a warning) when no label matches.
ListItemActionType list_item_action_type_from_name(std::string_view name);

}  // namespace Layers::Controls::ListEditorParts
