/*
 * Moves an entity's data to and from a YAML mapping by handing the property work to the node
 * builder and parser, and keeps the id as separate state.
 */
#include "libquillory/Entity.h"

#include <glib.h>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

namespace Quillory {

Type Entity::static_type() {
  // The static local runs the registration once, on the first call; later calls return the stored
  // type.
  static const Type type = ClassBuilder<Entity, YamlObject>("QuilloryEntity")
                               .property("id", &Entity::get_id)
                               .abstract()
                               .build();
  return type;
}

void Entity::set_id(std::string id) {
  id_ = std::move(id);
  // Sent after the assignment, so get_id() already gives the new id; it is sent even when the id
  // did not change.
  notify("id");
}

std::optional<std::string> Entity::generate_id() const {
  g_critical("Type `%s' does not implement abstract method `quillory_entity_generate_id'",
             get_type().name().c_str());
  return std::nullopt;
}

// get_type() is virtual, so a subclass that overrides it gets its own name as the tag.
std::string Entity::get_yaml_tag() const { return get_type().name(); }

std::shared_ptr<Yaml::Node> Entity::build_yaml_node(const Yaml::NodeBuilder& builder) const {
  // Implicit, so the writer leaves the tag out of the text.
  auto mapping =
      std::make_shared<Yaml::MappingNode>(std::nullopt, get_tag(), true, Yaml::MappingStyle::ANY);
  builder.populate_object_mapping(*mapping, *this);
  return mapping;
}

bool Entity::apply_yaml_node(const Yaml::Node& node, Yaml::NodeParser& parser) {
  const Yaml::MappingNode* mapping = node.as_mapping();
  if (mapping == nullptr) {
    return false;
  }
  parser.populate_object(*mapping, *this);
  return true;
}

}  // namespace Quillory
