#include "Data/Preferences.h"

#include "Data/BrowserLook.h"
#include "Data/Provider.h"

#include "Fields/GameBrowserAppearanceField.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"
#include "libquillory/ClassBuilder.h"

namespace Data {

Quillory::Type Preferences::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Preferences, Quillory::Entity>("DataPreferences")
          .implements<Menus::MenuObject>()
          .property("appearance", &Preferences::get_appearance, &Preferences::set_appearance)
          .property("default-rom-path", &Preferences::get_default_rom_path,
                    &Preferences::set_default_rom_path)
          .build();
  return type;
}

Preferences::Preferences() : appearance_(GameBrowserAppearance::create_default()) {}

void Preferences::set_appearance(const std::shared_ptr<GameBrowserAppearance>& appearance) {
  appearance_ = appearance ? appearance : GameBrowserAppearance::create_default();
  notify("appearance");
}

void Preferences::set_default_rom_path(const std::optional<std::string>& path) {
  default_rom_path_ = path;
  notify("default-rom-path");
}

bool Preferences::save_object(bool appearance_changed) {
  if (!save_preferences()) return false;
  if (appearance_changed) {
    if (auto* look = BrowserLook::get()) look->set_appearance(appearance_, nullptr);
  }
  return true;
}

void Preferences::build_menu(Menus::MenuBuilder& builder) {
  appearance_field_ = Fields::GameBrowserAppearanceField::create_preferences_field(appearance_);
  builder.add_field(appearance_field_);
  auto folder = builder.add_folder(
      "default_rom_path", "Default Rom Path",
      std::string("Used as starting path when selecting platform roms for the first time."),
      default_rom_path_, std::nullopt);
  // The menu reloads its rows and keeps the folder row (the second) selected.
  folder->signal_changed().connect([this] { signal_refreshed().emit(1); });
}

bool Preferences::save_object(Menus::Menu& menu) {
  if (save_object(appearance_field_ && appearance_field_->has_changes())) return true;
  // The menu stays open: the values live in memory only until a save succeeds.
  menu.signal_error().emit("Unable to save preferences.");
  return false;
}

void Preferences::release_fields() { appearance_field_.reset(); }

}  // namespace Data
