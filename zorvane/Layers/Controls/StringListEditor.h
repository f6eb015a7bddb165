#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/ListEditorParts/ListEditorBase.h"

namespace Layers::Controls {

// The editor of a list of strings: each entry is edited in a text entry over its row, with the
// editor's two masks. A new entry starts empty and is kept only when the user types a text.
class StringListEditor : public ListEditorParts::ListEditorBase<std::string> {
 public:
  static constexpr int16_t ENTRY_WIDTH = 300;

  StringListEditor(std::string id, std::string title, std::optional<std::string> help,
                   std::shared_ptr<ValueList> list,
                   std::optional<std::string> character_mask_regex = std::nullopt,
                   std::optional<std::string> value_mask_regex = std::nullopt);

  const std::optional<std::string>& get_character_mask_regex() const {
    return character_mask_regex_;
  }
  const std::optional<std::string>& get_value_mask_regex() const { return value_mask_regex_; }

  std::shared_ptr<Item> get_list_item(const std::string& value) override;
  bool create_item(const SDL_Rect& selected_item_rect, std::string& value) override;
  bool edit_list_item(Item& item, unsigned index) override;

 private:
  std::optional<std::string> character_mask_regex_;
  std::optional<std::string> value_mask_regex_;
};

}  // namespace Layers::Controls
