#include "Editors/NativePlatformCategoryEditor.h"

#include "Editors/NativePlatformCategoryListField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

// The fields are not kept: each holds what it needs of the category.
void NativePlatformCategoryEditor::build_menu(Menus::MenuBuilder& builder) {
  const auto& self = edited_ptr();
  builder.add_field(std::make_shared<NativePlatformSubCategoryListField>(
      "excluded_subcategories", "Excluded SubCategories",
      std::string("If specified, apps in these subcategories will be excluded."), self));
  builder.add_field(std::make_shared<NativePlatformCategoryAppListField>(
      "excluded_apps", "Excluded Apps",
      std::string("If specified, these specific apps will be excluded."), self));
}

}  // namespace Editors
