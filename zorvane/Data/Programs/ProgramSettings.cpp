/*
 * Holds option texts as map entries beside a clock speed field, and merges, writes and reads the
 * two together. The shared steps handle the entries and leave the other fields to three virtual
 * hooks, which a derived class can extend by calling the base version. Reading offers each scalar
 * pair to its hook first and stores it as an entry when the hook declines it.
 */
#include "Data/Programs/ProgramSettings.h"

#include "Data/Options/SettingText.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/ScalarNode.h"

namespace Data::Programs {

using Quillory::Yaml::MappingNode;
using Quillory::Yaml::ScalarNode;

Quillory::Type ProgramSettings::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ProgramSettings, Quillory::Gee::HashMap<std::string, std::string>>(
          "DataProgramsProgramSettings")
          .implements<Quillory::IYamlObject>()
          .property("clockspeed", &ProgramSettings::get_clockspeed,
                    &ProgramSettings::set_clockspeed)
          .build();
  return type;
}

ProgramSettings::ProgramSettings() = default;

std::shared_ptr<ProgramSettings> ProgramSettings::create() {
  return std::make_shared<ProgramSettings>();
}

void ProgramSettings::set_clockspeed(unsigned clockspeed) {
  clockspeed_ = clockspeed;
  notify("clockspeed");
}

void ProgramSettings::merge_override(const ProgramSettings& settings) {
  set_all(settings);
  // The receiving object's class decides: a plain ProgramSettings takes only the clock speed, even
  // from a source with more fields.
  merge_override_additional(settings);
}

void ProgramSettings::merge_override_additional(const ProgramSettings& settings) {
  // 0 does not override: 700 merged with 0 stays 700, and merged with 600 becomes 600.
  if (settings.get_clockspeed() != 0) set_clockspeed(settings.get_clockspeed());
}

void ProgramSettings::build_additional_properties(
    MappingNode& mapping, const Quillory::Yaml::NodeBuilder& builder) const {
  builder.add_mapping(mapping, std::string("clockspeed"), clockspeed_);
}

bool ProgramSettings::apply_property_value(const std::string& key, const std::string& value) {
  if (key != "clockspeed") return false;
  set_clockspeed(Options::SettingText::read_uint(value));
  return true;
}

std::shared_ptr<Quillory::Yaml::Node> ProgramSettings::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<MappingNode>();
  build_additional_properties(*mapping, builder);
  builder.populate_mapping(*mapping, *this);
  return mapping;
}

std::shared_ptr<Quillory::Yaml::Node> ProgramSettings::build_unhandled_value_node(
    const Quillory::Yaml::NodeBuilder&, const Quillory::Value&) const {
  return nullptr;
}

bool ProgramSettings::apply_unhandled_value_node(const Quillory::Yaml::Node&, const std::string&,
                                                 Quillory::Yaml::NodeParser&) {
  return false;
}

bool ProgramSettings::apply_yaml_node(const Quillory::Yaml::Node& node,
                                      Quillory::Yaml::NodeParser&) {
  return apply_settings_node(node);
}

bool ProgramSettings::apply_settings_node(const Quillory::Yaml::Node& node) {
  const MappingNode* mapping = node.as_mapping();
  if (!mapping) return false;
  // Entries already present stay unless a pair names them, so reading adds to the object and does
  // not clear it first.
  for (const auto& pair : mapping->pairs()) {
    const ScalarNode* key = pair.key->as_scalar();
    const ScalarNode* value = pair.value->as_scalar();
    if (!key || !value) continue;
    // In a plain ProgramSettings, clockspeed: 700 sets the field, while another key with the same
    // value becomes an entry.
    if (!apply_property_value(key->get_value(), value->get_value()))
      set(key->get_value(), value->get_value());
  }
  return true;
}

}  // namespace Data::Programs
