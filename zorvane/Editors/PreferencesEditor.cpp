#include "Editors/PreferencesEditor.h"

#include "Editors/GameBrowserAppearanceField.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

void PreferencesEditor::build_menu(Menus::MenuBuilder& builder) {
  Data::Preferences& preferences = edited();
  appearance_field_ =
      GameBrowserAppearanceField::create_preferences_field(preferences.get_appearance());
  builder.add_field(appearance_field_);
  auto folder = builder.add_folder(
      "default_rom_path", "Default Rom Path",
      std::string("Used as starting path when selecting platform roms for the first time."),
      preferences.get_default_rom_path(), std::nullopt);
  // The menu reloads its rows and keeps the folder row (the second) selected.
  folder->signal_changed().connect([&preferences] { preferences.signal_refreshed().emit(1); });
}

bool PreferencesEditor::save_object(Menus::Menu& menu) {
  if (edited().save_object(appearance_field_ && appearance_field_->has_changes())) return true;
  // The menu stays open: the values live in memory only until a save succeeds.
  menu.signal_error().emit("Unable to save preferences.");
  return false;
}

void PreferencesEditor::release_fields() { appearance_field_.reset(); }

}  // namespace Editors
