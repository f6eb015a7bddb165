#pragma once

#include <memory>

#include "Data/Platforms/NativePlatformCategory.h"
#include "Menus/ObjectEditor.h"

namespace Editors {

// A native category's menu: the subcategories and the applications it leaves out; the name
// stays as the category was made.
class NativePlatformCategoryEditor
    : public Menus::TypedObjectEditor<Data::Platforms::NativePlatformCategory> {
 public:
  explicit NativePlatformCategoryEditor(const std::shared_ptr<Quillory::Object>& object)
      : TypedObjectEditor(object) {}

  void build_menu(Menus::MenuBuilder& builder) override;
};

}  // namespace Editors
