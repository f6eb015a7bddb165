#pragma once

#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Instances.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Map.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/OrderedHashTable.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A hash map ("GeeHashMap") that iterates in insertion order, so files written from it are the
// same in every run; setting a present key keeps its place. Keys hash and compare with the
// default functions (texts by content, objects by identity) unless others are given.
template <class K, class V>
class HashMap : public Map<K, V> {
  using Table = OrderedHashTable<K, V>;

 public:
  using const_iterator = typename Table::const_iterator;

  HashMap() { static_type(); }
  explicit HashMap(HashFunc<K> hash, EqualFunc<K> equal = {})
      : table_(std::move(hash), std::move(equal)) {
    static_type();
  }
  ~HashMap() override = default;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeHashMap", Map<K, V>::static_type(), {}, typeid(HashMap<K, V>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<HashMap<K, V>>()); }, nullptr,
        &TypeTraits<K>::type, &TypeTraits<V>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  // Entries (key, value) in insertion order.
  const_iterator begin() const { return table_.begin(); }
  const_iterator end() const { return table_.end(); }

  int size() const override { return static_cast<int>(table_.size()); }
  bool has_key(const K& key) const override { return table_.find(key) != nullptr; }
  const V* lookup(const K& key) const override {
    const typename Table::Entry* entry = table_.find(key);
    return entry != nullptr ? &entry->value : nullptr;
  }
  // The stored value, for changing it in place; nullptr when there is none.
  V* lookup_mutable(const K& key) {
    typename Table::Entry* entry = table_.find(key);
    return entry != nullptr ? &entry->value : nullptr;
  }
  void set(const K& key, const V& value) override {
    auto [entry, added] = table_.insert(key, value);
    if (!added) entry->value = value;
  }
  bool unset(const K& key) override { return table_.erase(key); }
  void clear() override { table_.clear(); }
  bool for_each(const std::function<bool(const K&, const V&)>& f) const override {
    for (std::size_t i = 0; i < table_.slot_count(); ++i) {
      if (const typename Table::Entry* entry = table_.slot(i)) {
        if (!f(entry->key, entry->value)) return false;
      }
    }
    return true;
  }

 private:
  Table table_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

// The front end's map of texts; the library holds its code.
QUILLORY_GEE_MAP_KIND(extern, std::string, std::string);
QUILLORY_GEE_HASH_MAP_KIND(extern, std::string, std::string);
