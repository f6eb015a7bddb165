#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/OrderedHashTable.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The body shared by the hash set and the hash multiset: a table of the items in the order of
// their first addition, and iteration that hands out each item as often as the table holds it.
// Count is std::monostate for a set (each item once) and int for a multiset (its count).
template <class T, class Count>
class HashedCollection : public Collection<T> {
 public:
  bool for_each(const std::function<bool(const T&)>& f) const override {
    for (std::size_t i = 0; i < table_.slot_count(); ++i) {
      if (const Entry* entry = table_.slot(i)) {
        for (int n = 0; n < times(*entry); ++n) {
          if (!f(entry->key)) return false;
        }
      }
    }
    return true;
  }

  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 protected:
  using Table = OrderedHashTable<T, Count>;
  using Entry = typename Table::Entry;

  explicit HashedCollection(HashFunc<T> hash = {}, EqualFunc<T> equal = {})
      : table_(std::move(hash), std::move(equal)) {}

  Table table_;

 private:
  static int times(const Entry& entry) {
    if constexpr (std::is_same_v<Count, std::monostate>) {
      return 1;
    } else {
      return entry.value;
    }
  }

  // Walks by slot, so removals during an iteration leave nothing dangling.
  class Cursor : public Iterator {
   public:
    Cursor(const HashedCollection& owner, std::shared_ptr<const Object> keep)
        : Iterator(owner.item_kind()), table_(&owner.table_), keep_(std::move(keep)) {}
    bool next() override {
      if (current_ != nullptr && ++repeat_ < times(*current_)) return true;
      while (next_ < table_->slot_count()) {
        current_ = table_->slot(next_++);
        repeat_ = 0;
        if (current_ != nullptr && times(*current_) > 0) return true;
      }
      current_ = nullptr;
      return false;
    }
    const void* get() const override { return &current_->key; }

   private:
    const Table* table_;
    std::shared_ptr<const Object> keep_;
    std::size_t next_ = 0;
    const Entry* current_ = nullptr;
    int repeat_ = 0;
  };
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
