#pragma once

#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/HashedCollection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A bag of items with their counts ("GeeHashMultiSet"). It iterates each item as often as it was
// added, items in the order of their first addition.
template <class T>
class HashMultiSet : public HashedCollection<T, int> {
  using Base = HashedCollection<T, int>;
  using typename Base::Entry;

 public:
  HashMultiSet() { static_type(); }
  explicit HashMultiSet(HashFunc<T> hash, EqualFunc<T> equal = {})
      : Base(std::move(hash), std::move(equal)) {
    static_type();
  }
  ~HashMultiSet() override = default;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeHashMultiSet", Collection<T>::static_type(), {GeeTypes::multi_set()},
        typeid(HashMultiSet<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<HashMultiSet<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  int size() const override { return size_; }
  // How often item was added (and not removed).
  int count(const T& item) const {
    const Entry* entry = table_.find(item);
    return entry != nullptr ? entry->value : 0;
  }
  bool contains(const T& item) const override { return table_.find(item) != nullptr; }
  bool add(const T& item) override {
    ++table_.insert(item, 0).first->value;
    ++size_;
    return true;
  }
  // Removes one occurrence.
  bool remove(const T& item) override {
    Entry* entry = table_.find(item);
    if (entry == nullptr) return false;
    if (--entry->value == 0) table_.erase(item);
    --size_;
    return true;
  }
  void clear() override {
    table_.clear();
    size_ = 0;
  }

 private:
  using Base::table_;

  int size_ = 0;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
