/*
 * Nests a list of options in an option and hands its own setting name down as the members' key
 * prefix. Prefixes travel from the outside in: the grouping updates its own key, then its members,
 * and a member that is itself a grouping does the same for its list. Names and members must be in
 * place first, since changing them applies no prefix.
 */
#include "Data/Options/OptionGrouping.h"

#include <glib.h>

#include "Data/Options/OptionSet.h"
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
  // The constructor leaves the list null; only this step gives the grouping one to add members to.
  grouping->options_ = OptionSet::create();
  return grouping;
}

void OptionGrouping::set_options(const std::shared_ptr<OptionSet>& options) {
  options_ = options;
  notify("options");
}

void OptionGrouping::apply_member_prefix() {
  if (!options_) return;
  // A grouping named Video yields "Video/"; one without a name yields "/".
  std::string prefix = get_setting_name().value_or("") + "/";
  for (const auto& member : *options_)
    if (member) member->set_setting_prefix(prefix);
}

void OptionGrouping::set_setting_prefix(const std::string& prefix) {
  // Has to come first, because the members' prefix is built from the key stored here.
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

}  // namespace Data::Options
