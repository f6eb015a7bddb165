/*
 * Shows the native platform's category list as one menu row and leaves saving to the platform
 * itself.
 */
#include "Editors/NativePlatformEditor.h"

#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Editors/NativePlatformCategoryListField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

void NativePlatformEditor::build_menu(Menus::MenuBuilder& builder) {
  builder.add_field(std::make_shared<NativePlatformCategoryListField>(
      "categories", "Included Categories",
      std::string("If specified, only apps in these categories will be included."),
      edited().get_categories()));
}

// The callbacks turn the platform's progress and failure texts into menu signals. They hold the
// menu by reference, so they may run only while it exists.
bool NativePlatformEditor::save_object(Menus::Menu& menu) {
  return edited().save_from_menu(
      *Data::platforms(), [&menu](const std::string& text) { menu.signal_message().emit(text); },
      [&menu](const std::string& text) { menu.signal_error().emit(text); });
}

}  // namespace Editors
