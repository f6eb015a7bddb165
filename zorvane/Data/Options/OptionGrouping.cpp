#include "Data/Options/OptionGrouping.h"

#include <glib.h>

#include "Data/Options/OptionSet.h"
#include "Data/Programs/ProgramSettings.h"
#include "Fields/OptionGroupingField.h"
#include "Fields/ProgramOptionsListField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/MenuBuilder.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/NodeBuilder.h"

namespace Data::Options {

Quillory::Type OptionGrouping::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<OptionGrouping, Option>("DataOptionsOptionGrouping")
          .property("options", &OptionGrouping::get_options, &OptionGrouping::set_options)
          .build();
  return type;
}

OptionGrouping::OptionGrouping(const std::shared_ptr<OptionSet>& parent) : Option(parent) {}

std::shared_ptr<OptionGrouping> OptionGrouping::create(const std::shared_ptr<OptionSet>& parent) {
  g_return_val_if_fail(parent != NULL, nullptr);
  auto grouping = std::make_shared<OptionGrouping>(parent);
  grouping->options_ = OptionSet::create();
  return grouping;
}

void OptionGrouping::set_options(const std::shared_ptr<OptionSet>& options) {
  options_ = options;
  notify("options");
}

void OptionGrouping::apply_member_prefix() {
  if (!options_) return;
  std::string prefix = get_setting_name().value_or("") + "/";
  for (const auto& member : *options_)
    if (member) member->set_setting_prefix(prefix);
}

void OptionGrouping::set_setting_prefix(const std::string& prefix) {
  Option::set_setting_prefix(prefix);
  apply_member_prefix();
}

Option::Text OptionGrouping::get_option_from_setting_value(const Text&) const {
  return std::string();
}

void OptionGrouping::populate_yaml_mapping(const Quillory::Yaml::NodeBuilder& builder,
                                           Quillory::Yaml::MappingNode& mapping) const {
  builder.add_mapping(mapping, std::string("name"), get_name());
  builder.add_mapping(mapping, std::string("help"), get_help());
  builder.add_mapping(mapping, std::string("options"), options_);
}

void OptionGrouping::post_yaml_load() { apply_member_prefix(); }

bool OptionGrouping::save_object(Menus::Menu&) {
  apply_member_prefix();
  return true;
}

void OptionGrouping::build_menu(Menus::MenuBuilder& builder) {
  add_name_field(get_name(), builder);
  if (auto options = builder.add_field(Fields::ProgramOptionsListField::create(
          "options", "Options", std::nullopt, options_ ? options_ : OptionSet::create())))
    options->set_required(true);
  builder.add_string("help", "Help", std::string("Help text to display during option selection"),
                     get_help().value_or(""));
}

void OptionGrouping::build_edit_fields(Menus::MenuBuilder&) {}

bool OptionGrouping::apply_changed_field(Menus::Menu&, Menus::Fields::MenuItemField& field) {
  if (field.get_id() != "options") return false;
  set_options(field.get_field_value().get_object_as<OptionSet>());
  return true;
}

std::shared_ptr<Menus::Fields::MenuItemField> OptionGrouping::get_setting_field(const Text&) {
  g_critical("OptionGrouping: '%s' has no setting field; use its grouping field.",
             get_name().value_or("").c_str());
  return nullptr;
}

Option::Text OptionGrouping::get_setting_value_from_field(Menus::Fields::MenuItemField&) {
  return std::string();
}

std::shared_ptr<Fields::OptionGroupingField> OptionGrouping::get_grouping_field(
    const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
    const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
    const std::string& program_name, const std::optional<std::string>& title_prefix) {
  g_return_val_if_fail(settings != NULL, nullptr);
  return Fields::OptionGroupingField::create(
      get_name().value_or(""), get_name().value_or(""), get_help(),
      std::static_pointer_cast<OptionGrouping>(shared_from_this()), settings, defaults,
      program_name, title_prefix);
}

}  // namespace Data::Options
