#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/GameSettings.h"
#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"

namespace Editors {

// Every stored game's settings, by game id: opened in the game's settings menu or deleted from
// storage at once; no entry is made here.
class GameSettingsListField : public Menus::Fields::ListField<std::shared_ptr<GameSettings>> {
 public:
  class GameSettingsListEditor
      : public Layers::Controls::ListEditor<std::shared_ptr<GameSettings>> {
   public:
    GameSettingsListEditor(std::string id, std::string title, std::shared_ptr<ValueList> list);

    bool create_item(const SDL_Rect& selected_item_rect,
                     std::shared_ptr<GameSettings>& value) override;
    // The game's settings menu; settings whose platform is gone say so in the status line.
    bool edit_list_item(Item& item, unsigned index) override;
    bool confirm_deletion() override { return true; }
    // Deletes the entry's file; one that cannot be deleted stays.
    bool on_delete(Item& item) override;
    bool can_insert() override { return false; }
    std::optional<std::string> get_cancel_item_text() override { return std::nullopt; }
    std::optional<std::string> get_save_item_text() override { return std::string("Return"); }
  };

  GameSettingsListField(std::string id, std::string name, std::optional<std::string> help,
                        std::optional<std::string> title = std::nullopt);
  // Empty id or name is refused with a critical warning (null).
  static std::shared_ptr<GameSettingsListField> create(std::string id, std::string name,
                                                       std::optional<std::string> help,
                                                       std::optional<std::string> title);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The stored entries sorted by id caselessly, read on the first activation; a file that cannot
  // be read is left out with a warning naming it.
  const std::shared_ptr<ValueList>& get_loaded() { return load(); }

  // "No game settings found." when there are none, else the editor; its end always saves.
  void activate(Menus::MenuSelector& selector) override;
  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;

 private:
  const std::shared_ptr<ValueList>& load();

  std::shared_ptr<ValueList> loaded_;
};

}  // namespace Editors
