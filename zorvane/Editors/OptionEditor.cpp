/*
 * Lays out the definition menu that all option kinds share and finds the editor for a given
 * option. build_menu fixes the order of the rows and calls build_edit_fields in the middle for a
 * kind's own. The base versions of the three kind-specific methods only report the call on the
 * option and return an empty result where one is due.
 */
#include "Editors/OptionEditor.h"

#include <glib.h>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

OptionEditor::OptionEditor(const std::shared_ptr<Quillory::Object>& object)
    : TypedObjectEditor(object) {}

// The option must already be owned by a shared_ptr, since the editor is made from
// shared_from_this. Ownership is released only after the cast succeeds, so an editor of another
// type is still destroyed by its unique_ptr.
std::unique_ptr<OptionEditor> OptionEditor::create_for(Data::Options::Option& option) {
  auto editor = Menus::ObjectEditor::create_for(option.shared_from_this());
  if (auto* option_editor = dynamic_cast<OptionEditor*>(editor.get())) {
    editor.release();
    return std::unique_ptr<OptionEditor>(option_editor);
  }
  // A kind nobody registered answers as the abstract option does.
  return std::make_unique<OptionEditor>(option.shared_from_this());
}

void OptionEditor::add_name_field(const Text& name, Menus::MenuBuilder& builder) {
  auto field = builder.add_string("name", "Name", std::nullopt, name.value_or(""),
                                  std::string("[[:alnum:] ]"));
  field->set_required(true);
}

void OptionEditor::build_menu(Menus::MenuBuilder& builder) {
  Data::Options::Option& option = edited();
  add_name_field(option.get_name(), builder);
  auto option_field = builder.add_string("option", "Option", std::string("-o, --option, etc"),
                                         option.get_option().value_or(""));
  // The kind decides whether the option text must be filled in; the name is required for all.
  if (option.is_option_required()) option_field->set_required(true);
  build_edit_fields(builder);
  builder.add_bool("locked", "Locked", std::string("If true, games cannot change this setting."),
                   option.get_locked(), "true", "false");
  builder.add_string("help", "Help", std::string("Help text to display during option selection"),
                     option.get_help().value_or(""));
}

void OptionEditor::build_edit_fields(Menus::MenuBuilder&) {
  edited().report_abstract("data_options_option_build_edit_fields");
}

// Callers that may meet a kind without its own row have to expect null here.
std::shared_ptr<Menus::Fields::MenuItemField> OptionEditor::get_setting_field(const Text&) {
  edited().report_abstract("data_options_option_get_setting_field");
  return nullptr;
}

OptionEditor::Text OptionEditor::get_setting_value_from_field(Menus::Fields::MenuItemField&) {
  edited().report_abstract("data_options_option_get_setting_value_from_field");
  return std::nullopt;
}

// The result is always false, so validate_bounds can return it directly as its refusal.
bool OptionEditor::refuse_crossed_bounds(Menus::Menu& menu) {
  menu.signal_error().emit("Minimum Value must not be greater than Maximum Value.");
  return false;
}

}  // namespace Editors
