#pragma once

#include "Data/GameBrowserAppearance.h"

#include "Data/MenuObject.h"
#include "libquillory/Entity.h"

#include <memory>
#include <optional>
#include <string>

namespace Data {

// The look of the game browser and the folder first offered for a platform's ROMs: the entity
// "preferences" in the configuration folder.
class Preferences : public Quillory::Entity, public MenuObject {
 public:
  // The default appearance and no default ROM path.
  Preferences();

  // "DataPreferences".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Never null: setting null (as a file's null does) sets the default appearance.
  const std::shared_ptr<GameBrowserAppearance>& get_appearance() const { return appearance_; }
  void set_appearance(const std::shared_ptr<GameBrowserAppearance>& appearance);
  const std::optional<std::string>& get_default_rom_path() const { return default_rom_path_; }
  void set_default_rom_path(const std::optional<std::string>& path);

  // The menu's save: saves through the provider and, when the menu changed the appearance,
  // applies it to the running browser at once. False when nothing could be stored; the
  // appearance is then not applied.
  bool save_object(bool appearance_changed);

  std::optional<std::string> generate_id() const override { return std::string("preferences"); }

 private:
  std::shared_ptr<GameBrowserAppearance> appearance_;
  std::optional<std::string> default_rom_path_;
};

}  // namespace Data
