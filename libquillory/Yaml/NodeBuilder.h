#pragma once

#include <memory>

#include "libquillory/Helpers/IndirectGenerics/Gee/Map.h"
#include "libquillory/Object.h"
#include "libquillory/Property.h"
#include "libquillory/TypeOf.h"
#include "libquillory/Value.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/Node.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"

namespace Quillory {
class IYamlObject;
}

namespace Quillory::Yaml {

// Turns values and objects into node trees: the write side of the general mapping every entity
// file follows. An object becomes a mapping of its readable and writable properties under their
// dashed names, in listing order; a YAML object builds its own node; collections become
// sequences and maps mappings; an entity met as a property, item or entry is written as its id.
// Stateless: one builder serves any number of nested calls.
//
// A value whose type cannot be written throws RuntimeError INVALID "Unsupported type: ..."; for a
// property value the owner's build_unhandled_value_node is asked first.
class NodeBuilder {
 public:
  NodeBuilder() = default;
  NodeBuilder(const NodeBuilder&) = delete;
  NodeBuilder& operator=(const NodeBuilder&) = delete;

  // The node yaml_object builds for itself.
  std::shared_ptr<Node> build_yaml_object(const IYamlObject& yaml_object) const;
  // The node of a value; an entity is written whole here, not as its id. A null object (other
  // than a string) gives null.
  std::shared_ptr<Node> build_value(const Value& value) const;
  template <class T>
  std::shared_ptr<Node> build(const T& value) const {
    return build_value(TypeTraits<T>::to_value(value));
  }

  // A new untagged implicit mapping of obj's properties.
  std::shared_ptr<MappingNode> build_object_mapping(const Object& obj) const;
  // Adds obj's properties to node.
  void populate_object_mapping(MappingNode& node, const Object& obj) const;
  // Adds the pair of one property of obj; false (nothing added) unless it is readable and
  // writable. A null object value leaves the pair out and still answers true.
  bool add_object_mapping(MappingNode& node, const Object& obj, const Property& property) const;
  // Appends the node of value (an entity as its id).
  void add_sequence_value(SequenceNode& node, const Value& value) const;
  // Sets the pair of the two values' nodes (entities as their ids).
  void add_mapping_values(MappingNode& node, const Value& key, const Value& value) const;
  template <class K, class V>
  void add_mapping(MappingNode& node, const K& key, const V& value) const {
    add_mapping_values(node, TypeTraits<K>::to_value(key), TypeTraits<V>::to_value(value));
  }
  // One pair per entry, in the map's iteration order.
  template <class K, class V>
  void populate_mapping(MappingNode& node,
                        const Helpers::IndirectGenerics::Gee::Map<K, V>& map) const {
    map.for_each([this, &node](const K& key, const V& value) {
      add_mapping<K, V>(node, key, value);
      return true;
    });
  }

  // A plain-implicit scalar (tag by the value's type); the null scalar for a NULL text.
  static std::shared_ptr<ScalarNode> value_scalar(const char* tag, std::optional<std::string> text);
  // The scalar written as "!!null".
  static std::shared_ptr<ScalarNode> null_scalar();

 private:
  std::shared_ptr<Node> build_value_internal(const Value& value) const;
  std::shared_ptr<Node> build_object(const Value& value) const;
  std::shared_ptr<Node> build_scalar(const Value& value) const;
  std::shared_ptr<Node> build_value_supporting_entity_reference(const Value& value) const;
  std::shared_ptr<Node> build_value_assert_supporting_entity_reference(const Value& value,
                                                                       const Object* owner) const;
};

}  // namespace Quillory::Yaml
