#pragma once

#include <memory>

#include "Data/Platforms/PlatformFolder.h"
#include "Menus/ObjectEditor.h"

namespace Editors {

class PlatformFolderListField;
class PlatformNodeListField;

// A platform folder's menu: name, platforms and subfolders; the folder is stored as part of the
// tree by whoever edits it.
class PlatformFolderEditor : public Menus::TypedObjectEditor<Data::Platforms::PlatformFolder> {
 public:
  explicit PlatformFolderEditor(const std::shared_ptr<Quillory::Object>& object)
      : TypedObjectEditor(object) {}

  void build_menu(Menus::MenuBuilder& builder) override;
  // The edited folder must keep a subfolder or a platform.
  bool validate_menu(Menus::Menu& menu) override;
  void release_fields() override;

 private:
  std::shared_ptr<PlatformNodeListField> platforms_field_;
  std::shared_ptr<PlatformFolderListField> folders_field_;
};

}  // namespace Editors
