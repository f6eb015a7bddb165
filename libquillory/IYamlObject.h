#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {

namespace Yaml {
class Node;
class NodeBuilder;
class NodeParser;
}  // namespace Yaml

// An object that is written to and read from YAML. The node builder and the node parser call
// these hooks; a class implements all five (YamlObject gives defaults). Classes that implement
// it directly also derive from Object and register with `.implements<IYamlObject>()`.
class IYamlObject {
 public:
  // "QuilloryIYamlObject".
  static Type static_type();

  virtual ~IYamlObject() = default;

  // The tag the object asks for; "" for none.
  virtual std::string get_yaml_tag() const = 0;
  // The node that represents the whole object.
  virtual std::shared_ptr<Yaml::Node> build_yaml_node(const Yaml::NodeBuilder& builder) const = 0;
  // Called for one of the object's own property values whose type the general mapping cannot
  // write; null when the object does not handle it either.
  virtual std::shared_ptr<Yaml::Node> build_unhandled_value_node(const Yaml::NodeBuilder& builder,
                                                                 const Value& value) const = 0;
  // Takes the object's state from node; true when it did.
  virtual bool apply_yaml_node(const Yaml::Node& node, Yaml::NodeParser& parser) = 0;
  // Called with the value node of a property whose node the general mapping cannot turn into the
  // property's type; true when the object handled it. property_name is the canonical name.
  virtual bool apply_unhandled_value_node(const Yaml::Node& node, const std::string& property_name,
                                          Yaml::NodeParser& parser) = 0;

  // The tag to put on the object's node: none for "", the text itself when it starts with '!',
  // else the text behind a '!'.
  std::optional<std::string> get_tag() const;

 protected:
  IYamlObject() = default;
  IYamlObject(const IYamlObject&) = delete;
  IYamlObject& operator=(const IYamlObject&) = delete;
};

}  // namespace Quillory
