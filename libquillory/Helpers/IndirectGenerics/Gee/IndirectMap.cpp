/*
 * Gives run-time-typed access to maps by resolving an object to MapAccess and forwarding keys and
 * values to it. Every instance operation on an existing map goes through access, which yields
 * nullptr for an object without the interface, and then returns a neutral result. The static type
 * queries differ: they can still answer from the registered type. The key and value types given at
 * construction matter for create and for the default that get returns.
 */
#include "libquillory/Helpers/IndirectGenerics/Gee/IndirectMap.h"

#include <glib.h>

#include <string_view>

#include "libquillory/Helpers/IndirectGenerics/Gee/AccessOf.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/GeeTypes.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/MapAccess.h"
#include "libquillory/Object.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

MapAccess* IndirectMap::access(const std::shared_ptr<Object>& obj, const char* function) {
  return access_of<MapAccess>(obj, function, "GEE_IS_MAP (obj)");
}

// A map reports its own key type; for other objects the registered type is asked, without a
// critical message. Only a null object is treated as a caller's mistake.
Type IndirectMap::key_type(const std::shared_ptr<Object>& obj) {
  g_return_val_if_fail(obj != nullptr, Type());
  if (auto* map = dynamic_cast<const MapAccess*>(obj.get())) {
    return map->key_type();
  }
  return obj->get_type().key_type();
}

// Same order of sources as key_type, so both answers for one object come from the same place.
Type IndirectMap::value_type(const std::shared_ptr<Object>& obj) {
  g_return_val_if_fail(obj != nullptr, Type());
  if (auto* map = dynamic_cast<const MapAccess*>(obj.get())) {
    return map->value_type();
  }
  return obj->get_type().value_type();
}

int IndirectMap::size(const std::shared_ptr<Object>& obj) const {
  MapAccess* m = access(obj, "IndirectMap::size");
  return m != nullptr ? m->size() : 0;
}

std::vector<Value> IndirectMap::get_keys(const std::shared_ptr<Object>& obj) const {
  MapAccess* m = access(obj, "IndirectMap::get_keys");
  return m != nullptr ? m->get_keys() : std::vector<Value>();
}

Value IndirectMap::get(const std::shared_ptr<Object>& obj, const Value& key) const {
  MapAccess* m = access(obj, "IndirectMap::get");
  // A missing key and an object that is no map can both give the default, so has_key is needed to
  // tell a stored default from an absent entry.
  return m != nullptr ? m->get_value(key) : Value(value_type());
}

bool IndirectMap::has_key(const std::shared_ptr<Object>& obj, const Value& key) const {
  MapAccess* m = access(obj, "IndirectMap::has_key");
  return m != nullptr && m->has_key_value(key);
}

bool IndirectMap::set(const std::shared_ptr<Object>& obj, const Value& key,
                      const Value& value) const {
  MapAccess* m = access(obj, "IndirectMap::set");
  // False when there is no map to write to, otherwise whatever the map reports.
  return m != nullptr && m->set_value(key, value);
}

bool IndirectMap::unset(const std::shared_ptr<Object>& obj, const Value& key) const {
  MapAccess* m = access(obj, "IndirectMap::unset");
  return m != nullptr && m->unset_value(key);
}

void IndirectMap::clear(const std::shared_ptr<Object>& obj) const {
  if (MapAccess* m = access(obj, "IndirectMap::clear")) {
    m->clear();
  }
}

std::shared_ptr<Object> IndirectMap::create(Type type) const {
  // This test comes first so that a type that is no map gets a different message from a map type
  // that has no branch below.
  if (!type.is_a(GeeTypes::map())) {
    g_critical("IndirectMap::create: assertion 'type is a GeeMap' failed (%s)",
               type.name().c_str());
    return nullptr;
  }
  std::string_view made;
  // Names are compared exactly. GeeMap and GeeAbstractMap cannot say which implementation is
  // wanted and become a GeeHashMap, so a caller that needs sorted keys has to ask for GeeTreeMap.
  if (type.name() == "GeeHashMap" || type.name() == "GeeAbstractMap" || type.name() == "GeeMap") {
    made = "GeeHashMap";
  } else if (type.name() == "GeeTreeMap") {
    made = "GeeTreeMap";
  } else {
    g_critical("IndirectMap::create: cannot make a map of type %s", type.name().c_str());
    return nullptr;
  }
  // Maps have no counterpart to the array list fallback in IndirectCollection::make: if GeeTypes
  // has no such map for this pair of types, the result is nullptr.
  std::shared_ptr<Object> map = GeeTypes::create_map(made, key_type(), value_type());
  if (map == nullptr) {
    g_critical("IndirectMap::create: no %s from %s to %s exists in this program",
               std::string(made).c_str(), key_type().name().c_str(), value_type().name().c_str());
  }
  return map;
}

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
