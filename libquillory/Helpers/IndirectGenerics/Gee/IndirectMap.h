#pragma once

#include <memory>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/IndirectBi.h"
#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {
class Object;
}

namespace Quillory::Helpers::IndirectGenerics::Gee {

class MapAccess;

// The shared accessor of maps of one key and value type, for code that knows a map only as an
// object (the YAML mapper). Keys and values travel as Values; the map keeps its own copies.
// An object that is no map logs a critical message and gives a neutral result.
class IndirectMap : public IndirectBi {
 public:
  IndirectMap(Type key_type, Type value_type) : IndirectBi(key_type, value_type) {}

  Type key_type() const { return a_type(); }
  Type value_type() const { return b_type(); }

  // The key / value type of a map; invalid for anything else.
  static Type key_type(const std::shared_ptr<Object>& obj);
  static Type value_type(const std::shared_ptr<Object>& obj);

  int size(const std::shared_ptr<Object>& obj) const;
  // One Value per key, in the map's key order (insertion order for hash maps, key order for tree
  // maps).
  std::vector<Value> get_keys(const std::shared_ptr<Object>& obj) const;
  // The value under key; the value type's default when there is none.
  Value get(const std::shared_ptr<Object>& obj, const Value& key) const;
  bool has_key(const std::shared_ptr<Object>& obj, const Value& key) const;
  // Stores value under key, replacing the value of an equal key in its place.
  bool set(const std::shared_ptr<Object>& obj, const Value& key, const Value& value) const;
  bool unset(const std::shared_ptr<Object>& obj, const Value& key) const;
  void clear(const std::shared_ptr<Object>& obj) const;
  // HashMap for HashMap, AbstractMap and Map; TreeMap for TreeMap. nullptr, with a critical
  // message, for any other type.
  std::shared_ptr<Object> create(Type type) const;

 private:
  static MapAccess* access(const std::shared_ptr<Object>& obj, const char* function);
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
