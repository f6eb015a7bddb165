#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Options/Option.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Map.h"
#include "libquillory/IYamlObject.h"

namespace Data::Options {

// The ordered options of a program or of a grouping; it turns settings into the argument string.
class OptionSet
    : public Quillory::Helpers::IndirectGenerics::Gee::ArrayList<std::shared_ptr<Option>>,
      public Quillory::IYamlObject {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  using SettingsMap = Quillory::Helpers::IndirectGenerics::Gee::Map<std::string, std::string>;

  OptionSet();
  static std::shared_ptr<OptionSet> create();

  // The program's arguments for these settings: each option's text that is not empty followed by
  // one blank, then one more blank and the extra arguments when there are any, all trimmed.
  // Nothing is quoted: the launcher splits the line on blanks.
  std::string get_option_string_from_settings(
      const SettingsMap& settings, const std::optional<std::string>& extra_arguments) const;
  // A sequence of one mapping per option: "type" with the kind's nick, then the option's pairs.
  std::string get_yaml_tag() const override { return {}; }
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  std::shared_ptr<Quillory::Yaml::Node> build_unhandled_value_node(
      const Quillory::Yaml::NodeBuilder& builder, const Quillory::Value& value) const override;
  // Appends the options of a sequence; items that are not mappings, mappings without "type" and
  // types that name no kind are skipped. False (nothing changed) for a node that is no sequence.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;
  bool apply_unhandled_value_node(const Quillory::Yaml::Node& node,
                                  const std::string& property_name,
                                  Quillory::Yaml::NodeParser& parser) override;

  // The options in order with every grouping replaced by its own flattened members.
  std::vector<std::shared_ptr<Option>> flatten() const;

 private:
  void flatten_into(std::vector<std::shared_ptr<Option>>& flat) const;
};

}  // namespace Data::Options
