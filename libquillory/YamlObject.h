#pragma once

#include <memory>
#include <string>

#include "libquillory/IYamlObject.h"
#include "libquillory/Object.h"

namespace Quillory {

// The usual base of classes written to YAML. Override build_yaml_node and apply_yaml_node (the
// defaults only complain); override the two unhandled-value hooks for properties whose type the
// general mapping cannot write or read, and get_yaml_tag to ask for a tag.
class YamlObject : public Object, public IYamlObject {
 public:
  // "QuilloryYamlObject", abstract.
  static Type static_type();
  Type get_type() const override { return static_type(); }

  // "" (no tag).
  std::string get_yaml_tag() const override;
  // Abstract: a critical message, and null.
  std::shared_ptr<Yaml::Node> build_yaml_node(const Yaml::NodeBuilder& builder) const override;
  // Null: nothing handled.
  std::shared_ptr<Yaml::Node> build_unhandled_value_node(const Yaml::NodeBuilder& builder,
                                                         const Value& value) const override;
  // Abstract: a critical message, and false.
  bool apply_yaml_node(const Yaml::Node& node, Yaml::NodeParser& parser) override;
  // False: nothing handled.
  bool apply_unhandled_value_node(const Yaml::Node& node, const std::string& property_name,
                                  Yaml::NodeParser& parser) override;

 protected:
  YamlObject() = default;
};

}  // namespace Quillory
