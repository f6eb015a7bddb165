#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"

class Platform;

namespace Editors {

// Every platform definition. Its editor stores each creation, edit and deletion at once, so it
// ends as saved by "Return" and by Escape alike.
class PlatformListField : public Menus::Fields::ListField<std::shared_ptr<Platform>> {
 public:
  class PlatformListEditor : public Layers::Controls::ListEditor<std::shared_ptr<Platform>> {
   public:
    PlatformListEditor(std::string id, std::string title, std::shared_ptr<ValueList> list);

    // A new, empty ROM platform, not stored until its menu is saved.
    bool create_item(const SDL_Rect& selected_item_rect, std::shared_ptr<Platform>& value) override;
    // "Edit Platform".
    bool edit_list_item(Item& item, unsigned index) override;
    bool confirm_deletion() override { return true; }
    // Deletes the stored platform; a failure keeps the entry.
    bool on_delete(Item& item) override;
    // Every platform but the native one.
    bool can_delete(Item& item) override;
    std::optional<std::string> get_cancel_item_text() override { return std::nullopt; }
    std::optional<std::string> get_save_item_text() override { return std::string("Return"); }
  };

  PlatformListField(std::string id, std::string name, std::optional<std::string> help,
                    const std::shared_ptr<ValueList>& platforms,
                    std::optional<std::string> title = std::nullopt);

  // "FieldsPlatformListField".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;
};

}  // namespace Editors
