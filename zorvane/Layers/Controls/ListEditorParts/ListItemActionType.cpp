/*
 * Translates entry actions to and from their on-screen labels, and describes the enum to the type
 * system. Both label lookups share one table indexed by the enum's numeric value.
 */
#include "Layers/Controls/ListEditorParts/ListItemActionType.h"

#include <glib.h>

#include <array>

#include "libquillory/ClassBuilder.h"

namespace Layers::Controls::ListEditorParts {

namespace {

using NameTable = std::array<std::string, 6>;

// The order must follow the enum values: index 4 is "Delete" because DELETE is 4. The table is
// allocated once and never freed, so references to its strings stay valid even during program
// exit.
const NameTable& display_names() {
  static const auto* names =
      new NameTable{"", "Edit", "Insert Above", "Insert Below", "Delete", "Move"};
  return *names;
}

}  // namespace

// The type is built on the first call, and later calls return the same one.
Quillory::Type quillory_type(ListItemActionType) {
  static const Quillory::Type type =
      Quillory::EnumBuilder<ListItemActionType>("LayersControlsListListItemActionType")
          .value(ListItemActionType::NONE, "LAYERS_CONTROLS_LIST_LIST_ITEM_ACTION_TYPE_NONE",
                 "none")
          .value(ListItemActionType::EDIT, "LAYERS_CONTROLS_LIST_LIST_ITEM_ACTION_TYPE_EDIT",
                 "edit")
          .value(ListItemActionType::INSERT_ABOVE,
                 "LAYERS_CONTROLS_LIST_LIST_ITEM_ACTION_TYPE_INSERT_ABOVE", "insert-above")
          .value(ListItemActionType::INSERT_BELOW,
                 "LAYERS_CONTROLS_LIST_LIST_ITEM_ACTION_TYPE_INSERT_BELOW", "insert-below")
          .value(ListItemActionType::DELETE, "LAYERS_CONTROLS_LIST_LIST_ITEM_ACTION_TYPE_DELETE",
                 "delete")
          .value(ListItemActionType::MOVE, "LAYERS_CONTROLS_LIST_LIST_ITEM_ACTION_TYPE_MOVE",
                 "move")
          .build();
  return type;
}

const std::string& list_item_action_type_name(ListItemActionType action) {
  // A negative value becomes a huge index and, like one past the end, yields the empty label.
  const auto index = static_cast<std::size_t>(action);
  const NameTable& names = display_names();
  return index < names.size() ? names[index] : names[0];
}

// The match is exact, including case: "Move" gives MOVE, "move" gives a warning and NONE. An empty
// name matches row 0 and returns NONE without a warning.
ListItemActionType list_item_action_type_from_name(std::string_view name) {
  const NameTable& names = display_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<ListItemActionType>(i);
  }
  // A string_view need not end in a null character, which %s requires, hence the copy.
  const std::string text(name);
  g_warning("ListItemActionType:24: No ListItemActionType found for action name '%s'.",
            text.c_str());
  return ListItemActionType::NONE;
}

}  // namespace Layers::Controls::ListEditorParts
