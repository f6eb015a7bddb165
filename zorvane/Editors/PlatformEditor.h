#pragma once

#include <memory>

#include "Data/Platforms/Platform.h"
#include "Menus/ObjectEditor.h"

namespace Menus::Fields {
class StringField;
template <class G>
class ListField;
}  // namespace Menus::Fields

namespace Editors {

class PlatformProgramSettingsMapField;
class ProgramSelectionField;

// A platform's menu: name, ROM folder root, extensions, programs, default program and program
// settings; the last two follow the programs row, and the settings the name row.
class PlatformEditor : public Menus::TypedObjectEditor<Platform> {
 public:
  using ProgramsField = Menus::Fields::ListField<std::shared_ptr<Program>>;

  explicit PlatformEditor(const std::shared_ptr<Quillory::Object>& object)
      : TypedObjectEditor(object) {}

  void build_menu(Menus::MenuBuilder& builder) override;
  // Saves under the id the (possibly new) name gives and rebuilds the game folders, telling
  // "Scanning folder '%s'..." per folder; a refusal is the menu's error.
  bool save_object(Menus::Menu& menu) override;
  void release_fields() override;

 private:
  std::shared_ptr<Menus::Fields::StringField> name_field_;
  std::shared_ptr<ProgramsField> programs_field_;
  std::shared_ptr<ProgramSelectionField> default_program_field_;
  std::shared_ptr<PlatformProgramSettingsMapField> program_settings_field_;
};

}  // namespace Editors
