/*
 * Keeps key and value pairs in a std::map whose comparator decides both the order and which keys
 * count as the same. Both constructors call static_type(), so a map that exists has its K and V
 * combination registered; later calls return the stored Type. Code that holds only the Map base
 * reads and changes the entries through the overrides.
 */
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Map.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A map sorted by key ("GeeTreeMap"), by the default ordering unless a comparison is given.
template <class K, class V>
class TreeMap : public Map<K, V> {
  using Entries = std::map<K, V, LessWith<K>>;

 public:
  using const_iterator = typename Entries::const_iterator;

  TreeMap() { static_type(); }
  // Two keys of which neither orders before the other are one entry, so under a comparison that
  // ignores case "A" and "a" share a value.
  explicit TreeMap(CompareFunc<K> compare) : entries_(LessWith<K>::of(std::move(compare))) {
    static_type();
  }
  ~TreeMap() override = default;

  // The local static registers once per K and V. The factory makes a map with the default
  // ordering, so a comparison given to another instance is not carried over.
  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeTreeMap", Map<K, V>::static_type(), {GeeTypes::sorted_map()}, typeid(TreeMap<K, V>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<TreeMap<K, V>>()); }, nullptr,
        &TypeTraits<K>::type, &TypeTraits<V>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  // Entries (key, value) in key order.
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  int size() const override { return static_cast<int>(entries_.size()); }
  bool has_key(const K& key) const override { return entries_.count(key) != 0; }
  // The pointer survives inserting or erasing other keys, since std::map nodes do not move;
  // erasing this key or clear() ends it.
  const V* lookup(const K& key) const override {
    auto it = entries_.find(key);
    return it != entries_.end() ? &it->second : nullptr;
  }
  V* lookup_mutable(const K& key) {
    auto it = entries_.find(key);
    return it != entries_.end() ? &it->second : nullptr;
  }
  // Replaces the value of an equal key but keeps the key object already stored.
  void set(const K& key, const V& value) override { entries_.insert_or_assign(key, value); }
  bool unset(const K& key) override { return entries_.erase(key) != 0; }
  void clear() override { entries_.clear(); }
  // Gives false as soon as f does, and true for an empty map. f must not unset the entry it is
  // visiting, because the loop steps on from it.
  bool for_each(const std::function<bool(const K&, const V&)>& f) const override {
    for (const auto& [key, value] : entries_) {
      if (!f(key, value)) return false;
    }
    return true;
  }

 private:
  Entries entries_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
