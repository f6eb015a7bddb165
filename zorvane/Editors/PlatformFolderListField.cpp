/*
 * Lets the user edit a list of platform folders, either the top level of the tree or the
 * subfolders of one folder. Which form it is rests on folder_: null means top level. The field
 * passes it to the list editor as the parent, where it decides whether a new entry becomes a child
 * or a root folder.
 */
#include "Editors/PlatformFolderListField.h"

#include <glib.h>

#include "Data/Platforms/PlatformFolder.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

namespace {

// Also passed to the list editor as its entry text function, so it has to cope with a null or
// unnamed folder; both give an empty string.
std::string folder_name(const PlatformFolderListField::Folder& folder) {
  return folder ? folder->get_name().value_or("") : std::string();
}

// A null folder gives a new empty list, so the base field is still built on a real list.
std::shared_ptr<PlatformFolderListField::ValueList> subfolders(
    const PlatformFolderListField::Folder& folder) {
  if (folder) return folder->get_folders();
  return std::make_shared<Quillory::Gee::ArrayList<PlatformFolderListField::Folder>>();
}

}  // namespace

PlatformFolderListField::PlatformFolderListField(std::string id, std::string name,
                                                 std::optional<std::string> help,
                                                 const std::shared_ptr<ValueList>& folders)
    : ListField(std::move(id), std::move(name), std::move(help), folders, std::nullopt) {}

// The base is initialised before folder_, so subfolders reads the parameter before it is moved
// from. A null folder is reported but the field still comes into being, with an empty list and the
// behaviour of the root form.
PlatformFolderListField::PlatformFolderListField(std::string id, std::string name,
                                                 std::optional<std::string> help, Folder folder,
                                                 std::optional<std::string> title)
    : ListField(std::move(id), std::move(name), std::move(help), subfolders(folder),
                std::move(title)),
      folder_(std::move(folder)) {
  if (!folder_)
    g_critical("fields_platform_folder_list_field_new: assertion 'folder != NULL' failed");
}

std::shared_ptr<PlatformFolderListField> PlatformFolderListField::create_root(
    std::string id, std::string name, std::optional<std::string> help,
    const std::shared_ptr<ValueList>& folders) {
  if (!folders) {
    g_critical("fields_platform_folder_list_field_new_root: assertion 'folders != NULL' failed");
    return nullptr;
  }
  // The root constructor is private, which std::make_shared cannot reach, hence the plain new.
  return std::shared_ptr<PlatformFolderListField>(
      new PlatformFolderListField(std::move(id), std::move(name), std::move(help), folders));
}

Quillory::Type PlatformFolderListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformFolderListField, ListField<Folder>>(
          "FieldsPlatformFolderListField")
          .build();
  return type;
}

std::shared_ptr<PlatformFolderListField::Editor> PlatformFolderListField::get_list_editor(
    const std::optional<std::string>& title) {
  // Both forms are reached from the same menus: a subfolder list says whose it is, so that it is
  // not taken for the top-level one. An unnamed (new) folder gives only the plain name.
  std::string shown = DEFAULT_TITLE;
  // A title from the caller wins, then the folder's name, then the default. A folder named
  // "Arcade" gives "Subfolders of Arcade"; an unnamed one gives the field's own name, which is
  // "Subfolders" in the folder editor's menu.
  if (title) {
    shown = *title;
  } else if (folder_) {
    const std::string name = folder_name(folder_);
    shown = name.empty() ? get_name() : SUBFOLDERS_TITLE + name;
  }
  return std::make_shared<PlatformFolderListEditor>(get_id(), std::move(shown), get_value(),
                                                    folder_);
}

PlatformFolderListField::PlatformFolderListEditor::PlatformFolderListEditor(
    std::string id, std::string title, std::shared_ptr<ValueList> list, Folder parent)
    : ListEditor(std::move(id), std::move(title), std::nullopt, std::move(list), folder_name),
      parent_(std::move(parent)) {}

bool PlatformFolderListField::PlatformFolderListEditor::create_item(const SDL_Rect&,
                                                                    Folder& value) {
  // The folder starts with an empty name, to be filled in through its menu. The parent is handed
  // to the new folder, but nothing is added to the parent's list here.
  value = parent_ ? Data::Platforms::PlatformFolder::create(std::string(), parent_)
                  : Data::Platforms::PlatformFolder::create_root(std::string());
  return true;
}

bool PlatformFolderListField::PlatformFolderListEditor::edit_list_item(Item& item, unsigned) {
  return Menus::ObjectMenu::edit("Edit Platform Folder", item.get_value());
}

}  // namespace Editors
