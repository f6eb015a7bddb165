#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"

namespace Data::Platforms {
class PlatformFolder;
}

namespace Editors {

// A list of platform folders: the top-level ones of the folder tree (root form) or one folder's
// subfolders. Like every list field it edits a copy; its owner takes the value, while a folder
// edited through its own menu changes in place.
class PlatformFolderListField
    : public Menus::Fields::ListField<std::shared_ptr<Data::Platforms::PlatformFolder>> {
 public:
  using Folder = std::shared_ptr<Data::Platforms::PlatformFolder>;

  // The root form's editor title; the folder form's names its folder.
  static constexpr const char* DEFAULT_TITLE = "Platform Folders";
  static constexpr const char* SUBFOLDERS_TITLE = "Subfolders of ";

  class PlatformFolderListEditor : public Layers::Controls::ListEditor<Folder> {
   public:
    // parent is null for top-level folders.
    PlatformFolderListEditor(std::string id, std::string title, std::shared_ptr<ValueList> list,
                             Folder parent);

    // A new, empty folder: a child of the parent, else a top-level one.
    bool create_item(const SDL_Rect& selected_item_rect, Folder& value) override;
    // "Edit Platform Folder"; a saved menu has changed the folder itself.
    bool edit_list_item(Item& item, unsigned index) override;

   private:
    Folder parent_;
  };

  // The root form over the top-level folders.
  static std::shared_ptr<PlatformFolderListField> create_root(
      std::string id, std::string name, std::optional<std::string> help,
      const std::shared_ptr<ValueList>& folders);
  // The folder form over folder's subfolders; folder must not be null.
  PlatformFolderListField(std::string id, std::string name, std::optional<std::string> help,
                          Folder folder, std::optional<std::string> title = std::nullopt);

  // "FieldsPlatformFolderListField".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const Folder& get_parent_folder() const { return folder_; }
  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;

 private:
  PlatformFolderListField(std::string id, std::string name, std::optional<std::string> help,
                          const std::shared_ptr<ValueList>& folders);

  Folder folder_;
};

}  // namespace Editors
