/*
 * Supplies the fallback behaviour for objects written to YAML. A class that lacks one of the two
 * main overrides gets a critical message and an empty result, while the optional hooks decline
 * silently.
 */
#include "libquillory/YamlObject.h"

#include <glib.h>

#include "libquillory/ClassBuilder.h"

namespace Quillory {

Type YamlObject::static_type() {
  // Built on the first call and reused, so the type is registered once.
  static const Type type = ClassBuilder<YamlObject, Object>("QuilloryYamlObject")
                               .implements<IYamlObject>()
                               .abstract()
                               .build();
  return type;
}

std::string YamlObject::get_yaml_tag() const { return std::string(); }

std::shared_ptr<Yaml::Node> YamlObject::build_yaml_node(const Yaml::NodeBuilder&) const {
  // get_type() is virtual, so the message names the derived class that lacks the override.
  g_critical("Type `%s' does not implement abstract method `quillory_yaml_object_build_yaml_node'",
             get_type().name().c_str());
  return nullptr;
}

std::shared_ptr<Yaml::Node> YamlObject::build_unhandled_value_node(const Yaml::NodeBuilder&,
                                                                   const Value&) const {
  // Silent, unlike build_yaml_node: declining a value is a normal answer.
  return nullptr;
}

bool YamlObject::apply_yaml_node(const Yaml::Node&, Yaml::NodeParser&) {
  g_critical("Type `%s' does not implement abstract method `quillory_yaml_object_apply_yaml_node'",
             get_type().name().c_str());
  return false;
}

bool YamlObject::apply_unhandled_value_node(const Yaml::Node&, const std::string&,
                                            Yaml::NodeParser&) {
  return false;
}

}  // namespace Quillory
