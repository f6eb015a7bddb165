#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/IndirectUni.h"
#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {
class Object;
}

namespace Quillory::Helpers::IndirectGenerics::Gee {

class CollectionAccess;

// The shared accessor of collections of one element type, for code that knows a collection only
// as an object (the YAML mapper). Items travel as Values; the collection keeps its own copies.
// An object that is no collection logs a critical message and gives a neutral result.
class IndirectCollection : public IndirectUni {
 public:
  explicit IndirectCollection(Type element_type) : IndirectUni(element_type) {}

  Type element_type() const { return a_type(); }

  // The element type of a collection (or of an enumerable); invalid for anything else.
  static Type element_type(const std::shared_ptr<Object>& obj);

  int size(const std::shared_ptr<Object>& obj) const;
  // One Value per item, in iteration order.
  std::vector<Value> get_values(const std::shared_ptr<Object>& obj) const;
  bool add(const std::shared_ptr<Object>& obj, const Value& value) const;
  bool remove(const std::shared_ptr<Object>& obj, const Value& value) const;
  bool contains(const std::shared_ptr<Object>& obj, const Value& value) const;
  void clear(const std::shared_ptr<Object>& obj) const;
  bool is_empty(const std::shared_ptr<Object>& obj) const;
  // A new empty read-only collection of the element type.
  std::shared_ptr<Object> empty() const;
  // A new empty collection of the kind type names: ArrayList for ArrayList, AbstractList,
  // AbstractCollection, List and Collection; LinkedList for LinkedList and Deque; PriorityQueue
  // for PriorityQueue, AbstractQueue and Queue; HashSet for HashSet, AbstractSet and Set; TreeSet
  // for TreeSet and SortedSet; HashMultiSet for HashMultiSet, AbstractMultiSet and MultiSet;
  // TreeMultiSet for TreeMultiSet. nullptr, with a critical message, for any other type.
  std::shared_ptr<Object> create(Type type) const;

 protected:
  // A new empty collection of the registered kind, else (for array lists) one of the element
  // type's C++ form; nullptr when neither exists.
  static std::shared_ptr<Object> make(std::string_view kind, Type element_type);
  // The object's collection face, nullptr (after a critical message) when it has none.
  static CollectionAccess* access(const std::shared_ptr<Object>& obj, const char* function);
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
