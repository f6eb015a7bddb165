#pragma once

#include <memory>
#include <string>

#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/IYamlObject.h"

namespace Quillory::Yaml {
class MappingNode;
}

namespace Data::Programs {

// The values one run of a program uses: one text per option setting name, and a clock speed.
class ProgramSettings : public Quillory::Gee::HashMap<std::string, std::string>,
                        public Quillory::IYamlObject {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  ProgramSettings();
  static std::shared_ptr<ProgramSettings> create();

  // MHz; 0 means none.
  unsigned get_clockspeed() const { return clockspeed_; }
  void set_clockspeed(unsigned clockspeed);

  // Every entry of settings is stored over this object's (nothing is removed), then the fields
  // that are not entries are merged as this object's class decides.
  void merge_override(const ProgramSettings& settings);

  // Merges what is not a map entry: a clock speed that is not 0.
  virtual void merge_override_additional(const ProgramSettings& settings);
  // Adds the pairs that are not map entries, before the entries: here `clockspeed`, always.
  virtual void build_additional_properties(Quillory::Yaml::MappingNode& mapping,
                                           const Quillory::Yaml::NodeBuilder& builder) const;
  // Takes a stored pair that is not a map entry; false leaves it to become an entry.
  virtual bool apply_property_value(const std::string& key, const std::string& value);

  // No tag: the settings are a value inside their owner's file.
  std::string get_yaml_tag() const override { return {}; }
  // The untagged mapping of the additional pairs followed by the entries.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  std::shared_ptr<Quillory::Yaml::Node> build_unhandled_value_node(
      const Quillory::Yaml::NodeBuilder& builder, const Quillory::Value& value) const override;
  // Each scalar pair goes to apply_property_value, else becomes an entry; pairs with other values
  // are skipped. False (nothing changed) for a node that is not a mapping.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;
  bool apply_unhandled_value_node(const Quillory::Yaml::Node& node,
                                  const std::string& property_name,
                                  Quillory::Yaml::NodeParser& parser) override;

  // The same two for owners that write and read this node themselves; reading needs no parser.
  std::shared_ptr<Quillory::Yaml::Node> build_settings_node(
      const Quillory::Yaml::NodeBuilder& builder) const {
    return build_yaml_node(builder);
  }
  bool apply_settings_node(const Quillory::Yaml::Node& node);

 private:
  unsigned clockspeed_ = 0;
};

}  // namespace Data::Programs
