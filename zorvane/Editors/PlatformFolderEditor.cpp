/*
 * Builds a platform folder's menu and checks, before it is accepted, that the folder would not be
 * left empty. The two list fields made in build_menu are kept so that validate_menu can count what
 * the user sees, until release_fields drops them.
 */
#include "Editors/PlatformFolderEditor.h"

#include "Data/Platforms/PlatformNode.h"
#include "Editors/PlatformFolderListField.h"
#include "Editors/PlatformNodeListField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

void PlatformFolderEditor::build_menu(Menus::MenuBuilder& builder) {
  const auto& self = edited_ptr();
  builder.add_string("name", "Name", std::nullopt, self->get_name())->set_required(true);
  platforms_field_ = builder.add_field(
      std::make_shared<PlatformNodeListField>("platforms", "Platforms", std::nullopt, self));
  folders_field_ = builder.add_field(
      std::make_shared<PlatformFolderListField>("folders", "Subfolders", std::nullopt, self));
}

bool PlatformFolderEditor::validate_menu(Menus::Menu& menu) {
  const Data::Platforms::PlatformFolder& folder = edited();
  // The list fields edit copies, so the folder may still hold the old children. If its one
  // platform has just been removed in the menu, the field counts 0 while the folder still counts
  // 1. The folder's own lists are used only when there is no field.
  const size_t folders = folders_field_ ? static_cast<size_t>(folders_field_->get_value()->size())
                                        : static_cast<size_t>(folder.get_folders()->size());
  const size_t platforms = platforms_field_
                               ? static_cast<size_t>(platforms_field_->get_value()->size())
                               : static_cast<size_t>(folder.get_platforms()->size());
  auto error = Data::Platforms::PlatformFolder::validate_children(folders, platforms);
  if (!error) return true;
  menu.signal_error().emit(*error);
  return false;
}

void PlatformFolderEditor::release_fields() {
  platforms_field_.reset();
  folders_field_.reset();
}

}  // namespace Editors
