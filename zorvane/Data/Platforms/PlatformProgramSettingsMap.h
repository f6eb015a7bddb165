#pragma once

#include <memory>
#include <string>

#include "Data/Programs/ProgramDefaultSettings.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/IYamlObject.h"

namespace Data::Platforms {

// A platform's own default settings per program, by application id; they replace the program's
// defaults on that platform.
class PlatformProgramSettingsMap
    : public Quillory::Gee::HashMap<std::string, std::shared_ptr<Programs::ProgramDefaultSettings>>,
      public Quillory::IYamlObject {
 public:
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  PlatformProgramSettingsMap();
  static std::shared_ptr<PlatformProgramSettingsMap> create();
  // A deep copy: every entry is a new settings object merged from the basis' one.
  static std::shared_ptr<PlatformProgramSettingsMap> create_clone(
      const PlatformProgramSettingsMap& basis);

  std::string get_yaml_tag() const override { return {}; }
  // One pair per entry: application id, then that program's default settings mapping.
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  std::shared_ptr<Quillory::Yaml::Node> build_unhandled_value_node(
      const Quillory::Yaml::NodeBuilder& builder, const Quillory::Value& value) const override;
  // Pairs whose value is not a mapping are skipped; a key read again replaces its entry. False
  // (nothing changed) for a node that is not a mapping.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;
  bool apply_unhandled_value_node(const Quillory::Yaml::Node& node,
                                  const std::string& property_name,
                                  Quillory::Yaml::NodeParser& parser) override;
};

}  // namespace Data::Platforms
