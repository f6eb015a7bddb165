/*
 * Builds the definition menu of an option grouping and hands out the row that stands for it in
 * settings menus. A changed member list goes into the grouping through apply_changed_field, while
 * the members are re-keyed under its name at save. The setting calls meant for single options
 * yield nothing here, so a settings row has to come from get_grouping_field.
 */
#include "Editors/OptionGroupingEditor.h"

#include <glib.h>

#include "Data/Options/OptionSet.h"
#include "Data/Programs/ProgramSettings.h"
#include "Editors/OptionGroupingField.h"
#include "Editors/ProgramOptionsListField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/MenuBuilder.h"

namespace Editors {

using Data::Options::OptionSet;

bool OptionGroupingEditor::save_object(Menus::Menu&) {
  edited().apply_member_prefix();
  return true;
}

void OptionGroupingEditor::build_menu(Menus::MenuBuilder& builder) {
  const Data::Options::OptionGrouping& grouping = edited();
  add_name_field(grouping.get_name(), builder);
  const auto& members = grouping.get_options();
  // A grouping without a member list shows an empty set, which is not stored in it here. The row
  // is marked required only if add_field gives one back.
  if (auto options = builder.add_field(ProgramOptionsListField::create(
          "options", "Options", std::nullopt, members ? members : OptionSet::create())))
    options->set_required(true);
  builder.add_string("help", "Help", std::string("Help text to display during option selection"),
                     grouping.get_help().value_or(""));
}

void OptionGroupingEditor::build_edit_fields(Menus::MenuBuilder&) {}

bool OptionGroupingEditor::apply_changed_field(Menus::Menu&, Menus::Fields::MenuItemField& field) {
  // For the name and help rows the answer is false and the grouping is left untouched here.
  if (field.get_id() != "options") return false;
  edited().set_options(field.get_field_value().get_object_as<OptionSet>());
  return true;
}

std::shared_ptr<Menus::Fields::MenuItemField> OptionGroupingEditor::get_setting_field(const Text&) {
  g_critical("OptionGrouping: '%s' has no setting field; use its grouping field.",
             edited().get_name().value_or("").c_str());
  return nullptr;
}

OptionGroupingEditor::Text OptionGroupingEditor::get_setting_value_from_field(
    Menus::Fields::MenuItemField&) {
  return std::string();
}

std::shared_ptr<OptionGroupingField> OptionGroupingEditor::get_grouping_field(
    const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
    const std::string& program_name, const std::optional<std::string>& title_prefix) {
  g_return_val_if_fail(grouping != NULL, nullptr);
  g_return_val_if_fail(settings != NULL, nullptr);
  // The name serves as both id and title. An unnamed grouping passes an empty string, which create
  // refuses, so callers must be ready for null.
  return OptionGroupingField::create(grouping->get_name().value_or(""),
                                     grouping->get_name().value_or(""), grouping->get_help(),
                                     grouping, settings, defaults, program_name, title_prefix);
}

}  // namespace Editors
