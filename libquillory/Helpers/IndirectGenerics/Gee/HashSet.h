/*
 * Keeps unique items as the keys of an ordered hash table whose values are empty. The base class
 * supplies for_each and the run-time-typed iterator, while const_iterator here serves typed range
 * loops. Constructing a set registers its type, after which GeeTypes can also create one by name
 * and item type.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

#include "libquillory/Helpers/IndirectGenerics/Gee/HashedCollection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A hash set ("GeeHashSet") that iterates in insertion order, so files written from it are the
// same in every run. Items hash and compare with the default functions unless others are given.
template <class T>
class HashSet : public HashedCollection<T, std::monostate> {
  using Base = HashedCollection<T, std::monostate>;
  using typename Base::Table;

 public:
  HashSet() { static_type(); }
  // Items that equal treats as the same must get the same hash, or both may end up stored. This
  // also holds for the default equality when only hash is given.
  explicit HashSet(HashFunc<T> hash, EqualFunc<T> equal = {})
      : Base(std::move(hash), std::move(equal)) {
    static_type();
  }
  HashSet(std::initializer_list<T> items) {
    static_type();
    // Repeated items are dropped by add: {3, 5, 3} gives 3, 5 and a size of 2.
    for (const T& item : items) add(item);
  }
  ~HashSet() override = default;

  static Type static_type() {
    // The creator is only stored here. It constructs a set, which calls static_type() again, so it
    // must not run before this static is initialized.
    static const Type type = GeeTypes::register_instance(
        "GeeHashSet", Collection<T>::static_type(), {GeeTypes::set()}, typeid(HashSet<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<HashSet<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  // The items in insertion order.
  class const_iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = T;
    const_iterator() = default;
    explicit const_iterator(typename Table::const_iterator at) : at_(at) {}
    // Items are handed out as const, since changing one in place would leave it filed under its
    // old hash.
    const T& operator*() const { return at_->key; }
    const T* operator->() const { return &at_->key; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++at_;
      return old;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    typename Table::const_iterator at_;
  };
  const_iterator begin() const { return const_iterator(table_.begin()); }
  const_iterator end() const { return const_iterator(table_.end()); }

  int size() const override { return static_cast<int>(table_.size()); }
  bool contains(const T& item) const override { return table_.find(item) != nullptr; }
  // The second member tells whether the entry is new; adding 5 to a set holding 5 returns false
  // and changes nothing.
  bool add(const T& item) override { return table_.insert(item, std::monostate()).second; }
  bool remove(const T& item) override { return table_.erase(item); }
  void clear() override { table_.clear(); }

 private:
  using Base::table_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
