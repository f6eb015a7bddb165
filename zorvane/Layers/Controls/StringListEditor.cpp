/*
 * Supplies the list editor base with string rows, blank new values and in-place editing. An edit
 * runs a text entry over the selected row and writes the text back only when it differs.
 */
#include "Layers/Controls/StringListEditor.h"

#include "Layers/Controls/ListEditorParts/StringListItem.h"
#include "Layers/Controls/TextEntry.h"

namespace Layers::Controls {

StringListEditor::StringListEditor(std::string id, std::string title,
                                   std::optional<std::string> help, std::shared_ptr<ValueList> list,
                                   std::optional<std::string> character_mask_regex,
                                   std::optional<std::string> value_mask_regex)
    : ListEditorBase<std::string>(std::move(id), std::move(title), std::move(help),
                                  std::move(list)),
      character_mask_regex_(std::move(character_mask_regex)),
      value_mask_regex_(std::move(value_mask_regex)) {}

std::shared_ptr<StringListEditor::Item> StringListEditor::get_list_item(const std::string& value) {
  return std::make_shared<ListEditorParts::StringListItem>(value);
}

bool StringListEditor::create_item(const SDL_Rect&, std::string& value) {
  value.clear();
  return true;
}

bool StringListEditor::edit_list_item(Item& item, unsigned index) {
  const SDL_Rect rect = get_selected_item_rect();
  // The entry must be owned by a shared_ptr, as its run() calls shared_from_this(). It draws its
  // text 4 pixels in, so moving it 4 left puts the first character at rect.x.
  auto entry = std::make_shared<TextEntry>(
      get_id() + "_item_" + std::to_string(index), static_cast<int16_t>(rect.x - 4), rect.y,
      ENTRY_WIDTH, item.get_value(), character_mask_regex_, value_mask_regex_);
  std::string text = entry->run(128, 0);
  // Cancelling restores the old text and so also ends here, as does a new entry left empty.
  if (text == item.get_value()) return false;
  item.set_value(std::move(text));
  return true;
}

}  // namespace Layers::Controls
