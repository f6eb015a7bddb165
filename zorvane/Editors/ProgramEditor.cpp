/*
 * Builds a program's edit menu, keeps its rows in step while the user edits, and writes the name
 * and options back on save. build_menu stores the rows that depend on each other in members and
 * connects their "changed" signals, with on_app_id_changed doing the widest update. On save,
 * apply_changed_field records what it replaces and save_object either drops that record or
 * restores from it. release_fields comes last: it undoes a save that never reached save_object and
 * lets go of the rows.
 */
#include "Editors/ProgramEditor.h"

#include "Data/Options/OptionSet.h"
#include "Data/Packages/PndData.h"
#include "Data/Programs/ProgramDefaultSettings.h"
#include "Data/Provider.h"
#include "Editors/CustomCommandField.h"
#include "Editors/ProgramAppIdField.h"
#include "Editors/ProgramDefaultSettingsField.h"
#include "Editors/ProgramOptionsListField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/Menu.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

using Data::Packages::AppIdType;

void ProgramEditor::build_menu(Menus::MenuBuilder& builder) {
  Program& program = edited();
  const AppIdType app_id_type = program.get_app_id_type();
  name_field_ = builder.add_string("name", "Name", std::nullopt, program.get_name());
  app_id_type_field_ = builder.add_enum(
      "app_id_type", "App Id Type", std::nullopt,
      Quillory::Value::from_enum(quillory_type(app_id_type), static_cast<int>(app_id_type)));
  app_id_field_ = builder.add_field(ProgramAppIdField::create("app_id", "App Id", std::nullopt,
                                                              app_id_type, program.get_app_id()));
  // Shown, never edited: the package the application is taken from, which an id found in more
  // than one package leaves in doubt.
  package_field_ =
      builder.add_string("package", "Package", std::nullopt, package_of(program.get_app()));
  package_field_->set_enabled(false);
  // No other row depends on this one, so it is not kept in a member. Its id is not handled in
  // apply_changed_field either, which answers false for it.
  builder.add_uint("expected_exit_code", "Expected Exit Code",
                   std::string("Some apps return an error code even on success."),
                   program.get_expected_exit_code(), 0, 9999, 1);
  custom_command_field_ = builder.add_field(CustomCommandField::create(
      "custom_command", "Command", std::nullopt, program, program.get_custom_command()));
  options_field_ = builder.add_field(
      ProgramOptionsListField::create("options", "Options", std::nullopt, program.get_options()));
  default_settings_field_ = builder.add_field(std::make_shared<ProgramDefaultSettingsField>(
      "default_settings", "Default Settings", std::nullopt, program.get_name(),
      *program.get_default_settings(), program.get_options()));

  // The handlers reach the fields through the editor, which outlives its menu's fields.
  if (app_id_type_field_) {
    app_id_type_field_->signal_changed().connect([this] {
      // release_fields empties these members, so the handlers test them again at the time of the
      // signal, not just when connecting. Switching the type emits no "changed" on the id row, so
      // package, name and command stay as they are until the id itself changes.
      if (app_id_type_field_ && app_id_field_)
        app_id_field_->set_app_id_type(static_cast<AppIdType>(app_id_type_field_->get_value()));
    });
  }
  if (app_id_field_) app_id_field_->signal_changed().connect([this] { on_app_id_changed(); });
  if (options_field_) {
    options_field_->signal_changed().connect([this] {
      // Without this the default settings menu would go on using the option set it was given when
      // the row was built.
      if (options_field_ && default_settings_field_)
        default_settings_field_->set_options(options_field_->options());
    });
  }
  if (name_field_) {
    name_field_->signal_changed().connect([this] {
      if (!name_field_) return;
      const std::string name = name_field_->get_value().value_or("");
      if (custom_command_field_) custom_command_field_->set_program_name(name);
      if (default_settings_field_) default_settings_field_->set_program_name(name);
    });
  }
}

std::shared_ptr<Data::Packages::AppItem> ProgramEditor::running_app(const std::string& app_id,
                                                                    AppIdType type) {
  // An empty id is turned away before the index is asked, so it counts as no application even when
  // the type is a pattern.
  auto index = app_id.empty() ? nullptr : Data::pnd_data();
  if (!index) return nullptr;
  const auto apps = index->get_matching_apps(app_id, type);
  return apps.empty() ? nullptr : apps.front();
}

std::string ProgramEditor::package_of(const std::shared_ptr<Data::Packages::AppItem>& app) {
  // A null application and one without a package both give the empty string, which clears the
  // package row.
  return app && app->has_pnd() ? app->get_fullpath() : std::string();
}

void ProgramEditor::on_app_id_changed() {
  if (!app_id_field_) return;
  auto index = Data::pnd_data();
  const AppIdType type = app_id_field_->get_app_id_type();
  // The package row is updated before the early return below, so an id that matches nothing also
  // clears the package shown for the previous id.
  if (package_field_)
    package_field_->set_value(package_of(running_app(app_id_field_->get_value(), type)));
  auto app = index ? index->get_app(app_id_field_->get_value(), std::nullopt, type) : nullptr;
  if (!app) {
    // With no application found, the command row loses its application, while the name and the
    // default settings keep what they had.
    if (custom_command_field_) custom_command_field_->set_app(nullptr);
    return;
  }
  const std::string title = app->get_title().value_or("");
  // An exact id stands for one application, so its title and own defaults can be taken over. A
  // pattern may match several, so it leaves the user's name and the defaults alone.
  if (type == AppIdType::EXACT) {
    if (name_field_) name_field_->set_value(title);
    if (default_settings_field_) {
      default_settings_field_->set_clockspeed(static_cast<int>(app->get_clockspeed()));
      default_settings_field_->set_extra_arguments(app->get_exec_arguments().value_or(""));
    }
  }
  // For a pattern this is the one case that sets the name: the placeholder gives way to the title
  // of the application found, while a name the user typed stays.
  if (name_field_ && name_field_->get_value() == "(Unknown)") name_field_->set_value(title);
  if (custom_command_field_) custom_command_field_->set_app(app);
}

bool ProgramEditor::apply_changed_field(Menus::Menu&, Menus::Fields::MenuItemField& field) {
  Program& program = edited();
  if (field.get_id() == "name") {
    std::string name = field.get_field_value().get_string().value_or("");
    const char* blanks = " \t\n\v\f\r";
    const auto first = name.find_first_not_of(blanks);
    // Cuts blanks at both ends and keeps those inside. For "  My Game " first is 2 and the last
    // non-blank is at 8, so 8 - 2 + 1 = 7 characters remain: "My Game". A name of blanks alone has
    // no first position and becomes empty.
    name = first == std::string::npos
               ? std::string()
               : name.substr(first, name.find_last_not_of(blanks) - first + 1);
    // Recorded once per save, so applying the field again cannot overwrite the original with a
    // value already changed. The outer optional says whether the name was replaced; the inner one
    // is the stored name, which may itself be absent.
    if (!name_before_save_) name_before_save_ = program.get_stored_name();
    program.set_name(name);
    return true;
  }
  if (field.get_id() == "package") return true;  // shown only
  if (field.get_id() == "options") {
    if (auto* list = dynamic_cast<ProgramOptionsListField*>(&field)) {
      if (!options_before_save_) options_before_save_ = program.get_options();
      program.set_options(list->options());
    }
    return true;
  }
  // True means the field has been dealt with here; false leaves it to the menu.
  return false;
}

bool ProgramEditor::save_object(Menus::Menu& menu) {
  Program& program = edited();
  std::string error_text;
  const bool saved = program.save_object(error_text);
  if (!saved) {
    // The old values go back before the error is emitted, so a handler of that signal already sees
    // the program as it was.
    if (name_before_save_) program.set_name(*name_before_save_);
    if (options_before_save_) program.set_options(options_before_save_);
    menu.signal_error().emit(error_text);
  }
  // Cleared after success as well; otherwise release_fields would take the leftovers for an
  // unfinished save and undo the one just made.
  name_before_save_.reset();
  options_before_save_.reset();
  return saved;
}

void ProgramEditor::release_fields() {
  Program& program = edited();
  // A save that stopped before save_object ran leaves these behind.
  if (name_before_save_) program.set_name(*name_before_save_);
  if (options_before_save_) program.set_options(options_before_save_);
  name_before_save_.reset();
  options_before_save_.reset();
  // Called before the pointer is dropped, because the menu can still hold the row and resetting
  // this member alone need not destroy it.
  if (custom_command_field_) custom_command_field_->release();
  name_field_.reset();
  app_id_type_field_.reset();
  app_id_field_.reset();
  package_field_.reset();
  custom_command_field_.reset();
  options_field_.reset();
  default_settings_field_.reset();
}

}  // namespace Editors
