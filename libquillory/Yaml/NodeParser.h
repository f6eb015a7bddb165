#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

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
class DataInterface;
}

namespace Quillory::Yaml {

// Turns node trees back into values and objects: the read side of the general mapping. It
// decides by the type asked for (an existing value's type first), not by the tags in the text;
// a scalar with the null tag stands for the type's default. Collections, maps and object values
// are filled in place when an existing value holds them. An entity met as a scalar is an id,
// resolved through the provider registered for exactly its type, else loaded from the store.
//
// Nothing here throws for bad input: a value that cannot be read comes back as the invalid Value
// (the fallback), and a property then keeps its value.
class NodeParser {
 public:
  // Does not own store (the store owns its parser); store must outlive the parser.
  explicit NodeParser(DataInterface& store);
  NodeParser(const NodeParser&) = delete;
  NodeParser& operator=(const NodeParser&) = delete;

  DataInterface& get_data_interface() const { return *store_; }

  // Applies every scalar key of node to obj's property of that name, in file order.
  void populate_object(const MappingNode& node, Object& obj);
  // Applies one key of node; true when the property was set or obj handled the node.
  bool populate_object_property(const MappingNode& node, const Node& key_node, Object& obj);

  // node read as type, filling existing when given (an invalid Value for none).
  Value parse_value_of_type(const Node& node, Type type, const Value& existing = Value());
  // node read without a type (by its tags), filling existing when given.
  Value parse_value(const Node& node, const Value& existing = Value());

  // node read as T; T's default (null, 0, false) when it cannot be read.
  template <class T>
  T parse(const Node& node) {
    return extract<T>(parse_value_of_type(node, TypeTraits<T>::type()));
  }
  // The same, starting from existing (filled in place when it is an object, a collection or a
  // map); a null existing object counts as none.
  template <class T>
  T parse(const Node& node, const T& existing) {
    Value boxed = TypeTraits<T>::to_value(existing);
    if (boxed.type().holds_object() && boxed.is_null()) {
      boxed = Value();
    }
    return extract<T>(parse_value_of_type(node, TypeTraits<T>::type(), boxed));
  }

  // Reads the pair of key_node as a K and a V (entities resolved); false and nothing set unless
  // key_node is a key of mapping and both read.
  template <class K, class V>
  bool parse_map_item(const MappingNode& mapping, const Node& key_node, K& key, V& value) {
    Value k;
    Value v;
    if (!parse_map_item_values(mapping, key_node, TypeTraits<K>::type(), TypeTraits<V>::type(), k,
                               v)) {
      return false;
    }
    key = TypeTraits<K>::from_value(std::move(k));
    value = TypeTraits<V>::from_value(std::move(v));
    return true;
  }
  // Sets every pair of mapping that reads as a K and a V in map; the map is not emptied first.
  template <class K, class V>
  void populate_map(const MappingNode& mapping, Helpers::IndirectGenerics::Gee::Map<K, V>& map) {
    for (const MappingNode::Pair& pair : mapping.pairs()) {
      K key{};
      V value{};
      if (parse_map_item<K, V>(mapping, *pair.key, key, value)) {
        map.set(key, value);
      }
    }
  }
  bool parse_map_item_values(const MappingNode& mapping, const Node& key_node, Type key_type,
                             Type value_type, Value& key, Value& value);

  // The type a tag stands for where no type is known: set_type_tag's entries first, then the
  // core-schema tags (map, seq, bool, float, int, str); invalid for any other tag.
  static Type get_tag_type(std::string_view tag);
  static void set_type_tag(Type type, std::string tag);

 private:
  template <class T>
  static T extract(Value&& value) {
    if (!value.holds_a(TypeTraits<T>::type()) && TypeTraits<T>::type().is_valid()) {
      return T{};
    }
    return TypeTraits<T>::from_value(std::move(value));
  }

  Value parse_value_internal(const Node& node, Type type, const Value& existing,
                             bool keep_existing);
  Value parse_value_supporting_entity_reference(const Node& node, Type type, const Value& existing,
                                                bool keep_existing);
  Value parse_sequence(const SequenceNode& node, Type type, const Value& existing);
  Value parse_mapping(const MappingNode& node, Type type, const Value& existing);
  Value parse_scalar(const ScalarNode& node, Type type, const Value& existing, bool keep_existing);
  bool apply_property(const Node& key_node, const Node& value_node, Object& obj);

  DataInterface* store_;
};

}  // namespace Quillory::Yaml
