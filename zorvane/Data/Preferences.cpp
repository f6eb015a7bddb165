/*
 * Exposes the preferences as named properties, announces each change made through a setter, and
 * saves them on request.
 */
#include "Data/Preferences.h"

#include "Data/BrowserLook.h"
#include "Data/Provider.h"

#include "libquillory/ClassBuilder.h"

namespace Data {

Quillory::Type Preferences::static_type() {
  // Built once, on the first call. The property names must match those the setters pass to
  // notify().
  static const Quillory::Type type =
      Quillory::ClassBuilder<Preferences, Quillory::Entity>("DataPreferences")
          .implements<MenuObject>()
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
    // Without a running browser look there is nothing to update; the preferences are already
    // stored, so the result is still true.
    if (auto* look = BrowserLook::get()) look->set_appearance(appearance_, nullptr);
  }
  return true;
}

}  // namespace Data
