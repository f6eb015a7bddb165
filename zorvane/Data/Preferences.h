#pragma once

#include "Data/GameBrowserAppearance.h"

#include "Menus/MenuObject.h"
#include "libquillory/Entity.h"

#include <memory>
#include <optional>
#include <string>

namespace Data {

// The look of the game browser and the folder first offered for a platform's ROMs: the entity
// "preferences" in the configuration folder.
class Preferences : public Quillory::Entity, public Menus::MenuObject {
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

  // The preferences menu: the default ROM path, whose every change refreshes the menu on its
  // row. The appearance row joins it once the appearance editor's field exists.
  void build_menu(Menus::MenuBuilder& builder) override;
  bool save_object(Menus::Menu& menu) override;
  void release_fields() override;

  std::optional<std::string> generate_id() const override { return std::string("preferences"); }

 private:
  std::shared_ptr<GameBrowserAppearance> appearance_;
  std::optional<std::string> default_rom_path_;
  // The appearance field of the latest build_menu, whose changes the save applies at once.
  std::shared_ptr<Menus::Fields::MenuItemField> appearance_field_;
};

}  // namespace Data
