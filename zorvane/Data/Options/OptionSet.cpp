/*
 * Writes a list of options as YAML, reads it back, and joins the options' texts for a settings map
 * into one argument string. Reading creates an option from its "type", applies the other pairs,
 * finishes it with post_yaml_load and then appends it. The argument string is built from the
 * flattened list, so a grouping counts only through its members, each looked up under its prefixed
 * key.
 */
#include "Data/Options/OptionSet.h"

#include <glib.h>

#include "Data/Options/OptionGrouping.h"
#include "Data/Options/SettingText.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"
#include "libquillory/Yaml/SequenceNode.h"

namespace Data::Options {

Quillory::Type OptionSet::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<OptionSet, ArrayList<std::shared_ptr<Option>>>("DataOptionsOptionSet")
          .implements<Quillory::IYamlObject>()
          .build();
  return type;
}

OptionSet::OptionSet() = default;

std::shared_ptr<OptionSet> OptionSet::create() { return std::make_shared<OptionSet>(); }

}  // namespace Data::Options

namespace Data::Options {

std::shared_ptr<Quillory::Yaml::Node> OptionSet::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto sequence = std::make_shared<Quillory::Yaml::SequenceNode>();
  for (const auto& option : items()) {
    if (!option) continue;
    auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
    // Written here because option-type is registered without a setter and so is not among the
    // pairs the option adds itself.
    builder.add_mapping(*mapping, std::string("type"), option->get_option_type());
    option->populate_yaml_mapping(builder, *mapping);
    sequence->add(std::move(mapping));
  }
  return sequence;
}

std::shared_ptr<Quillory::Yaml::Node> OptionSet::build_unhandled_value_node(
    const Quillory::Yaml::NodeBuilder&, const Quillory::Value&) const {
  return nullptr;
}

bool OptionSet::apply_unhandled_value_node(const Quillory::Yaml::Node&, const std::string&,
                                           Quillory::Yaml::NodeParser&) {
  return false;
}

bool OptionSet::apply_yaml_node(const Quillory::Yaml::Node& node,
                                Quillory::Yaml::NodeParser& parser) {
  const auto* sequence = node.as_sequence();
  if (!sequence) return false;
  // The options record the set as their parent, so the set must live in a shared_ptr.
  auto self = std::static_pointer_cast<OptionSet>(weak_from_this().lock());
  g_return_val_if_fail(self != NULL, false);
  for (const auto& item : sequence->items()) {
    const auto* mapping = item->as_mapping();
    if (!mapping) continue;
    std::shared_ptr<Quillory::Yaml::Node> type_node;
    // First pass: the kind must be known before there is an object to fill, so "type" may stand
    // anywhere in the mapping. If it occurs twice, the first one decides.
    for (const auto& pair : mapping->pairs()) {
      const auto* key = pair.key->as_scalar();
      if (key && key->get_value() == "type") {
        type_node = pair.value;
        break;
      }
    }
    if (!type_node) continue;
    auto option = option_type_create_option(parser.parse<OptionType>(*type_node), self);
    if (!option) continue;
    for (const auto& pair : mapping->pairs()) {
      const auto* key = pair.key->as_scalar();
      if (key && key->get_value() != "type")
        parser.populate_object_property(*mapping, *key, *option);
    }
    // Must follow the loop above: a grouping derives its members' keys from its name and list,
    // which are complete only now.
    option->post_yaml_load();
    add(option);
  }
  // Also true when each item was skipped. Options already in the set stay, and the new ones follow
  // them.
  return true;
}

std::vector<std::shared_ptr<Option>> OptionSet::flatten() const {
  std::vector<std::shared_ptr<Option>> flat;
  flatten_into(flat);
  return flat;
}

// Depth first, in place: Fullscreen, Video with Filter and Scale, Rom Set become Fullscreen,
// Filter, Scale, Rom Set. Null entries and groupings without a list are passed over.
void OptionSet::flatten_into(std::vector<std::shared_ptr<Option>>& flat) const {
  for (const auto& option : items()) {
    if (!option) continue;
    if (auto grouping = std::dynamic_pointer_cast<OptionGrouping>(option)) {
      if (grouping->get_options()) grouping->get_options()->flatten_into(flat);
    } else {
      flat.push_back(option);
    }
  }
}

std::string OptionSet::get_option_string_from_settings(
    const SettingsMap& settings, const std::optional<std::string>& extra_arguments) const {
  std::string text;
  for (const auto& option : flatten()) {
    Option::Text value;
    // A missing key leaves the value nullopt, which lets the option fall back to its default; a
    // stored empty text is handed on as a setting.
    if (const std::string* stored = settings.lookup(option->get_setting_name().value_or("")))
      value = *stored;
    Option::Text option_text = option->get_option_from_setting_value(value);
    if (option_text && !option_text->empty()) {
      text += *option_text;
      text += ' ';
    }
  }
  // With "-fs " collected, extra arguments "-v" give "-fs  -v" with two blanks. Only the ends are
  // trimmed below, so both blanks stay.
  if (extra_arguments) {
    text += ' ';
    text += *extra_arguments;
  }
  return SettingText::strip(text);
}

}  // namespace Data::Options
