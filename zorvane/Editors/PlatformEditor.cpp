/*
 * Builds the menu of a platform, keeps its dependent rows in step while the user edits, and stores
 * the platform at save. A change of the name row is passed to the program settings row, and a
 * change of the programs row to both the default program and the settings rows. The fields are
 * kept as members from build_menu until release_fields, and the links between them are weak.
 */
#include "Editors/PlatformEditor.h"

#include "Data/GameList/GameFolder.h"
#include "Data/Platforms/PlatformProgramSettingsMap.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Data/Provider.h"
#include "Editors/PlatformProgramSettingsMapField.h"
#include "Editors/ProgramListField.h"
#include "Editors/ProgramSelectionField.h"
#include "Menus/Fields/FolderField.h"
#include "Menus/Fields/ListField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

namespace {

// Copies the list but not the programs: both lists hold the same Program objects. Adding to or
// removing from one list leaves the other alone, while a change to a program shows in both.
std::shared_ptr<Platform::Programs> programs_copy(
    const Quillory::Gee::List<std::shared_ptr<Program>>& list) {
  auto copy = std::make_shared<Platform::Programs>();
  for (int i = 0; i < list.size(); ++i) copy->add(list.get(i));
  return copy;
}

}  // namespace

void PlatformEditor::build_menu(Menus::MenuBuilder& builder) {
  Platform& platform = edited();
  name_field_ = builder.add_string("name", "Name", std::nullopt, platform.get_name());
  name_field_->set_required(true);
  auto rom_folder = builder.add_folder("rom_folder_root", "Rom Folder Root", std::nullopt,
                                       platform.get_rom_folder_root(), std::nullopt);
  rom_folder->set_required(true);
  // A platform without a ROM folder is chosen one from where the user keeps them.
  if (auto preferences = Data::preferences())
    rom_folder->set_start_path(preferences->get_default_rom_path());
  builder
      .add_string("rom_file_extensions", "Rom File Extensions", std::nullopt,
                  platform.get_rom_file_extensions())
      ->set_required(true);
  const auto& programs = platform.get_programs();
  programs_field_ = builder.add_field<ProgramsField>(
      ProgramListField::create("programs", "Programs", std::nullopt, programs));
  programs_field_->set_required(true);
  default_program_field_ = builder.add_field(
      std::make_shared<ProgramSelectionField>("default_program", "Default Program", std::nullopt,
                                              programs, platform.get_default_program()));
  default_program_field_->set_required(true);
  // The settings map is dereferenced here, so the platform must have one before its menu is built.
  // A missing name is passed as an empty string, as in the name handler below.
  program_settings_field_ = builder.add_field(std::make_shared<PlatformProgramSettingsMapField>(
      "program_settings", "Program Settings", std::nullopt, platform.get_name().value_or(""),
      *platform.get_program_settings(), programs));

  // Weak: the menu owns the fields, and each field's signals hold these links.
  std::weak_ptr<Menus::Fields::StringField> name = name_field_;
  std::weak_ptr<ProgramsField> programs_link = programs_field_;
  std::weak_ptr<ProgramSelectionField> default_program = default_program_field_;
  std::weak_ptr<PlatformProgramSettingsMapField> settings = program_settings_field_;
  name_field_->signal_changed().connect([name, settings] {
    auto name_field = name.lock();
    auto settings_field = settings.lock();
    if (name_field && settings_field)
      settings_field->set_platform_name(name_field->get_value().value_or(""));
  });
  // The default program and the settings rows receive one shared copy of the new list, separate
  // from the list the programs field goes on editing. The default program row gets its list before
  // choose_only_program is called, as the choice has to be made from the new programs.
  programs_field_->signal_changed().connect([programs_link, default_program, settings] {
    auto programs_field = programs_link.lock();
    if (!programs_field) return;
    auto list = programs_copy(*programs_field->get_value());
    if (auto field = default_program.lock()) {
      field->set_programs(list);
      // A platform's only program is its default, as when it is read back.
      field->choose_only_program();
    }
    if (auto field = settings.lock()) field->set_programs(list);
  });
}

bool PlatformEditor::save_object(Menus::Menu& menu) {
  auto self = edited_ptr();
  std::string error_text;
  // The id is generated from the name the platform holds at this moment, so an edited name must
  // have reached the platform before this call. The folder callback refers to the menu by
  // reference and is therefore valid only while save_object runs. The error text is shown only if
  // add_platform returns false.
  const bool saved = Data::platforms()->add_platform(
      self, self->generate_id().value_or(""), &error_text,
      [&menu](Data::GameList::GameFolder& folder) {
        menu.signal_message().emit("Scanning folder '" + folder.unique_name() + "'...");
      });
  if (!saved) menu.signal_error().emit(error_text);
  return saved;
}

// Gives up the editor's own shares of the fields. As the signal handlers hold weak pointers, they
// do not keep a field alive after this, and a handler that finds its field gone skips it.
void PlatformEditor::release_fields() {
  name_field_.reset();
  programs_field_.reset();
  default_program_field_.reset();
  program_settings_field_.reset();
}

}  // namespace Editors
