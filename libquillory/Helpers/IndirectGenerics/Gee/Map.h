#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/Gee/Boxing.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Functions.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/GeeTypes.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterable.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/MapAccess.h"
#include "libquillory/Object.h"
#include "libquillory/TypeOf.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A map from K to V ("GeeAbstractMap" of its key and value types): the typed operations, and the
// run-time-typed ones of MapAccess on top of them. Classes may derive from its kinds (settings
// that are maps with properties of their own).
template <class K, class V>
class Map : public Object, public MapAccess {
 public:
  using key_type_t = K;
  using mapped_type = V;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeAbstractMap", Object::static_type(), {GeeTypes::map()}, typeid(Map<K, V>), nullptr,
        nullptr, &TypeTraits<K>::type, &TypeTraits<V>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  int size() const override = 0;
  bool is_empty() const override { return size() == 0; }
  bool read_only() const override { return false; }
  virtual bool has_key(const K& key) const = 0;
  // The value stored under key, nullptr when there is none.
  virtual const V* lookup(const K& key) const = 0;
  // Stores value under key; an equal key keeps its place and gets the new value.
  virtual void set(const K& key, const V& value) = 0;
  // Whether there was a value under key.
  virtual bool unset(const K& key) = 0;
  void clear() override = 0;
  // Calls f with each entry in key order until f returns false; whether all were reached.
  virtual bool for_each(const std::function<bool(const K&, const V&)>& f) const = 0;

  // The value under key, V's default (nullptr, "", 0) when there is none.
  V get(const K& key) const {
    const V* value = lookup(key);
    return value != nullptr ? *value : V();
  }
  std::vector<K> keys() const {
    std::vector<K> result;
    result.reserve(static_cast<std::size_t>(size()));
    for_each([&result](const K& key, const V&) {
      result.push_back(key);
      return true;
    });
    return result;
  }
  std::vector<V> values() const {
    std::vector<V> result;
    result.reserve(static_cast<std::size_t>(size()));
    for_each([&result](const K&, const V& value) {
      result.push_back(value);
      return true;
    });
    return result;
  }
  // Stores every entry of other (which may be this map itself).
  void set_all(const Map<K, V>& other) {
    std::vector<std::pair<K, V>> entries;
    other.for_each([&entries](const K& key, const V& value) {
      entries.emplace_back(key, value);
      return true;
    });
    for (auto& [key, value] : entries) set(key, value);
  }

  Type key_type() const override { return TypeTraits<K>::type(); }
  Type value_type() const override { return TypeTraits<V>::type(); }
  std::vector<Value> get_keys() const override {
    std::vector<Value> result;
    result.reserve(static_cast<std::size_t>(size()));
    for_each([&result](const K& key, const V&) {
      result.push_back(Boxing::box(key));
      return true;
    });
    return result;
  }
  Value get_value(const Value& key) const override {
    std::optional<K> k = Boxing::unbox<K>(key);
    const V* value = k ? lookup(*k) : nullptr;
    return value != nullptr ? Boxing::box(*value) : Value(value_type());
  }
  bool has_key_value(const Value& key) const override {
    std::optional<K> k = Boxing::unbox<K>(key);
    return k && has_key(*k);
  }
  bool set_value(const Value& key, const Value& value) override {
    if (read_only()) return refuse_change("Map::set_value");
    std::optional<K> k = Boxing::unbox<K>(key);
    if (!k) return false;
    std::optional<V> v = Boxing::unbox<V>(value);
    if (!v) return false;
    set(*k, *v);
    return true;
  }
  bool unset_value(const Value& key) override {
    std::optional<K> k = Boxing::unbox<K>(key);
    return k && unset(*k);
  }

 protected:
  Map() = default;

  static bool refuse_change(const char* operation) {
    g_critical("%s: assertion '!read_only' failed", operation);
    return false;
  }
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
