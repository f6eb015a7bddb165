/*
 * Registers the types of the collection library on first use and makes containers by name and item
 * type. Each interface or abstract kind is registered by the first call of its function, after the
 * types it builds on, and later calls return the same Type. Container classes go through
 * register_instance, which also records the creator of a concrete one. create_collection and
 * create_map search those records, so they find only instantiations registered before the call.
 */
#include "libquillory/Helpers/IndirectGenerics/Gee/GeeTypes.h"

#include <typeindex>
#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/CollectionAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterable.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ListAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/MapAccess.h"
#include "libquillory/Object.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

namespace {

// The prerequisites go into the same field that classes use for the interfaces they implement.
// Without a cpp_type, as for GeeSet, the spec's own stays unset.
Type register_interface(const char* name, std::initializer_list<Type> prerequisites,
                        const std::type_info* cpp_type = nullptr) {
  Quillory::Detail::TypeSpec spec;
  spec.name = name;
  spec.fundamental = Fundamental::Interface;
  spec.parent = Type::fundamental_type(Fundamental::Interface);
  spec.abstract = true;
  spec.interfaces = prerequisites;
  if (cpp_type != nullptr) {
    spec.cpp_type = std::type_index(*cpp_type);
  }
  return Quillory::Detail::register_type(std::move(spec));
}

Type register_abstract(const char* name, std::initializer_list<Type> interfaces) {
  Quillory::Detail::TypeSpec spec;
  spec.name = name;
  spec.fundamental = Fundamental::Object;
  spec.parent = Object::static_type();
  spec.abstract = true;
  spec.interfaces = interfaces;
  return Quillory::Detail::register_type(std::move(spec));
}

struct CreatorEntry {
  std::string name;
  GeeTypes::TypeFunction element;
  GeeTypes::TypeFunction key;
  GeeTypes::TypeFunction value;
  GeeTypes::Creator creator;
};

// Kept until the process ends; item types are resolved at lookup, never during registration.
std::vector<CreatorEntry>& creators() {
  // Built on the first call, so a registration made during static initialization of another source
  // finds the vector ready.
  static auto* entries = new std::vector<CreatorEntry>();
  return *entries;
}

// Collections register no key or value function and maps no element function; those give an empty
// Type instead of a call through null.
Type resolve(GeeTypes::TypeFunction f) { return f != nullptr ? f() : Type(); }

}  // namespace

Type GeeTypes::traversable() {
  static const Type type = register_interface("GeeTraversable", {});
  return type;
}

Type GeeTypes::iterable() {
  static const Type type = register_interface("GeeIterable", {traversable()}, &typeid(Iterable));
  return type;
}

Type GeeTypes::collection() {
  static const Type type =
      register_interface("GeeCollection", {iterable()}, &typeid(CollectionAccess));
  return type;
}

Type GeeTypes::list() {
  static const Type type = register_interface("GeeList", {collection()}, &typeid(ListAccess));
  return type;
}

Type GeeTypes::bidir_list() {
  static const Type type = register_interface("GeeBidirList", {list()});
  return type;
}

Type GeeTypes::set() {
  static const Type type = register_interface("GeeSet", {collection()});
  return type;
}

Type GeeTypes::sorted_set() {
  static const Type type = register_interface("GeeSortedSet", {set()});
  return type;
}

Type GeeTypes::multi_set() {
  static const Type type = register_interface("GeeMultiSet", {collection()});
  return type;
}

Type GeeTypes::queue() {
  static const Type type = register_interface("GeeQueue", {collection()});
  return type;
}

// Arguments are evaluated before the registration, so a first call here registers GeeTraversable,
// GeeIterable, GeeCollection, GeeQueue and GeeDeque, in that order.
Type GeeTypes::deque() {
  static const Type type = register_interface("GeeDeque", {queue()});
  return type;
}

// Builds on iterable() and not on collection(), so a map does not count as a GeeCollection.
Type GeeTypes::map() {
  static const Type type = register_interface("GeeMap", {iterable()}, &typeid(MapAccess));
  return type;
}

Type GeeTypes::sorted_map() {
  static const Type type = register_interface("GeeSortedMap", {map()});
  return type;
}

Type GeeTypes::abstract_queue() {
  static const Type type = register_abstract("GeeAbstractQueue", {queue()});
  return type;
}

Type GeeTypes::abstract_set() {
  static const Type type = register_abstract("GeeAbstractSet", {set()});
  return type;
}

Type GeeTypes::abstract_multi_set() {
  static const Type type = register_abstract("GeeAbstractMultiSet", {multi_set()});
  return type;
}

Type GeeTypes::register_instance(std::string name, Type parent,
                                 std::initializer_list<Type> interfaces,
                                 const std::type_info& cpp_type, Creator creator,
                                 TypeFunction element_type, TypeFunction key_type,
                                 TypeFunction value_type) {
  // Collection<T> passes a null creator: its type becomes abstract and gets no record. For a
  // concrete class, name and creator are copied here because the spec takes the originals by move
  // below.
  if (creator) {
    creators().push_back({name, element_type, key_type, value_type, creator});
  }
  Quillory::Detail::TypeSpec spec;
  spec.name = std::move(name);
  spec.fundamental = Fundamental::Object;
  spec.parent = parent;
  // Must be read before creator is moved into the factory, since a moved-from std::function has no
  // specified content.
  spec.abstract = !creator;
  spec.interfaces = interfaces;
  spec.factory = std::move(creator);
  spec.cpp_type = std::type_index(cpp_type);
  spec.generic_instance = true;
  spec.element_type = element_type;
  spec.key_type = key_type;
  spec.value_type = value_type;
  return Quillory::Detail::register_type(std::move(spec));
}

std::shared_ptr<Object> GeeTypes::create_collection(std::string_view name, Type element_type) {
  for (const CreatorEntry& entry : creators()) {
    // A null key function marks a collection. The name is compared first, so item types are
    // resolved only for entries of that name: with GeeHashSet registered for std::string and then
    // int, a lookup for int resolves both and returns a set of int.
    if (entry.name == name && entry.key == nullptr && resolve(entry.element) == element_type) {
      return entry.creator();
    }
  }
  return nullptr;
}

std::shared_ptr<Object> GeeTypes::create_map(std::string_view name, Type key_type,
                                             Type value_type) {
  for (const CreatorEntry& entry : creators()) {
    // Both item types must match; a GeeHashMap from std::string to int does not answer a request
    // for std::string to std::string.
    if (entry.name == name && entry.key != nullptr && resolve(entry.key) == key_type &&
        resolve(entry.value) == value_type) {
      return entry.creator();
    }
  }
  return nullptr;
}

Type Iterable::static_type() { return GeeTypes::iterable(); }

Type CollectionAccess::static_type() { return GeeTypes::collection(); }

Type ListAccess::static_type() { return GeeTypes::list(); }

Type MapAccess::static_type() { return GeeTypes::map(); }

// The iterator starts before the first item, so next() has to come before get_value(). An empty
// container gives true without calling f; the first false from f ends the walk.
bool Iterable::for_all(const std::function<bool(const Value&)>& f) const {
  std::unique_ptr<Iterator> it = iterator();
  while (it->next()) {
    if (!f(it->get_value())) {
      return false;
    }
  }
  return true;
}

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
