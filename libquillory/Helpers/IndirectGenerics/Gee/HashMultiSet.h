#pragma once

#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/OrderedHashTable.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A bag of items with their counts ("GeeHashMultiSet"). It iterates each item as often as it was
// added, items in the order of their first addition.
template <class T>
class HashMultiSet : public Collection<T> {
  using Table = OrderedHashTable<T, int>;

 public:
  HashMultiSet() { static_type(); }
  explicit HashMultiSet(HashFunc<T> hash, EqualFunc<T> equal = {})
      : table_(std::move(hash), std::move(equal)) {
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
    const typename Table::Entry* entry = table_.find(item);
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
    typename Table::Entry* entry = table_.find(item);
    if (entry == nullptr) return false;
    if (--entry->value == 0) table_.erase(item);
    --size_;
    return true;
  }
  void clear() override {
    table_.clear();
    size_ = 0;
  }
  bool for_each(const std::function<bool(const T&)>& f) const override {
    for (std::size_t i = 0; i < table_.slot_count(); ++i) {
      if (const typename Table::Entry* entry = table_.slot(i)) {
        for (int n = 0; n < entry->value; ++n) {
          if (!f(entry->key)) return false;
        }
      }
    }
    return true;
  }

  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 private:
  class Cursor : public Iterator {
   public:
    Cursor(const HashMultiSet& set, std::shared_ptr<const Object> keep)
        : Iterator(set.item_kind()), set_(&set), keep_(std::move(keep)) {}
    bool next() override {
      if (current_ != nullptr && ++repeat_ < current_->value) return true;
      const Table& table = set_->table_;
      while (next_ < table.slot_count()) {
        current_ = table.slot(next_++);
        repeat_ = 0;
        if (current_ != nullptr && current_->value > 0) return true;
      }
      current_ = nullptr;
      return false;
    }
    const void* get() const override { return &current_->key; }

   private:
    const HashMultiSet* set_;
    std::shared_ptr<const Object> keep_;
    std::size_t next_ = 0;
    const typename Table::Entry* current_ = nullptr;
    int repeat_ = 0;
  };

  Table table_;
  int size_ = 0;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
