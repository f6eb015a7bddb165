#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Programs/Program.h"
#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"

namespace Editors {

// The editing shared by both program lists: a new entry is the program for an application
// picked in the application chooser, an entry is edited in its own menu (which saves it).
class ProgramListEditorBase : public Layers::Controls::ListEditor<std::shared_ptr<Program>> {
 public:
  // A program the list already holds is refused with a message in the status line.
  bool create_item(const SDL_Rect& selected_item_rect, std::shared_ptr<Program>& value) override;
  bool edit_list_item(Item& item, unsigned index) override;

 protected:
  ProgramListEditorBase(std::string id, std::string title, std::shared_ptr<ValueList> list);
};

// The programs of one ROM platform; removing one from the list deletes nothing stored.
class ProgramListField : public Menus::Fields::ListField<std::shared_ptr<Program>> {
 public:
  class ProgramListEditor : public ProgramListEditorBase {
   public:
    ProgramListEditor(std::string id, std::string title, std::shared_ptr<ValueList> list);
  };

  ProgramListField(std::string id, std::string name, std::optional<std::string> help,
                   const std::shared_ptr<ValueList>& programs,
                   std::optional<std::string> title = std::nullopt);
  // Empty id or name, or no list, is refused with a critical warning (null).
  static std::shared_ptr<ProgramListField> create(std::string id, std::string name,
                                                  std::optional<std::string> help,
                                                  const std::shared_ptr<ValueList>& programs,
                                                  std::optional<std::string> title = std::nullopt);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;
};

// All stored programs. Its editor stores every edit and deletion at once, so leaving it by
// either way keeps the list as stored.
class ProgramDataListField : public Menus::Fields::ListField<std::shared_ptr<Program>> {
 public:
  class ProgramDataListEditor : public ProgramListEditorBase {
   public:
    ProgramDataListEditor(std::string id, std::string title, std::shared_ptr<ValueList> list);

    bool confirm_deletion() override { return true; }
    // Deletes the stored program; one that cannot be deleted stays.
    bool on_delete(Item& item) override;
    std::optional<std::string> get_cancel_item_text() override { return std::nullopt; }
    std::optional<std::string> get_save_item_text() override { return std::string("Return"); }
  };

  ProgramDataListField(std::string id, std::string name, std::optional<std::string> help,
                       const std::shared_ptr<ValueList>& programs,
                       std::optional<std::string> title = std::nullopt);
  static std::shared_ptr<ProgramDataListField> create(
      std::string id, std::string name, std::optional<std::string> help,
      const std::shared_ptr<ValueList>& programs, std::optional<std::string> title = std::nullopt);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;
};

}  // namespace Editors
