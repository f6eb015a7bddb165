#pragma once

#include <memory>

#include "Data/Platforms/NativePlatform.h"
#include "Menus/ObjectEditor.h"

namespace Editors {

// The native platform's menu: the included categories. Its save stores and rescans the
// platform, telling "Scanning category '%s'..." per folder.
class NativePlatformEditor : public Menus::TypedObjectEditor<NativePlatform> {
 public:
  explicit NativePlatformEditor(const std::shared_ptr<Quillory::Object>& object)
      : TypedObjectEditor(object) {}

  void build_menu(Menus::MenuBuilder& builder) override;
  bool save_object(Menus::Menu& menu) override;
};

}  // namespace Editors
