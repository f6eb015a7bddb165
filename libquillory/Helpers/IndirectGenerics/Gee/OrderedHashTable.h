/*
 * Stores entries in a vector of slots and keeps a hash set of slot numbers beside it, so each key
 * is held once. The set's hasher and comparer turn a slot number back into its key through the
 * table, which means an indexed slot must be filled for as long as its number is in the set.
 * Erasing leaves a hole that iteration skips, and compaction later closes the holes and renumbers
 * the rest.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/Gee/Functions.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// Entries kept in insertion order with a hash index over them, so hash sets and maps iterate the
// same way in every run. Replacing the value of a present key keeps its place.
template <class K, class V>
class OrderedHashTable {
 public:
  struct Entry {
    K key;
    V value;
  };

  // index_ is declared last, so the functions its hasher and comparer reach through this table are
  // built before it.
  explicit OrderedHashTable(HashFunc<K> hash = {}, EqualFunc<K> equal = {})
      : hash_(std::move(hash)), equal_(std::move(equal)), index_(0, Hasher{this}, Equal{this}) {}
  // The functors in index_ hold this table's address, so a copied index would look up keys in the
  // source table.
  OrderedHashTable(const OrderedHashTable&) = delete;
  OrderedHashTable& operator=(const OrderedHashTable&) = delete;

  // Counts the index, as slots_ includes the holes.
  std::size_t size() const { return index_.size(); }

  // The pointer lasts until the entry is erased, or until an insert or compaction moves the slots.
  Entry* find(const K& key) {
    auto it = index_.find(Probe{&key});
    return it == index_.end() ? nullptr : &*slots_[*it];
  }
  const Entry* find(const K& key) const {
    auto it = index_.find(Probe{&key});
    return it == index_.end() ? nullptr : &*slots_[*it];
  }

  // The entry of key, added with value when absent; the flag tells whether it was added.
  std::pair<Entry*, bool> insert(const K& key, V value) {
    // A present key keeps its old value and the one passed in is dropped; a caller that wants to
    // replace it writes through the returned entry.
    if (Entry* found = find(key)) return {found, false};
    // The slot comes first, because inserting its number hashes the key stored there.
    slots_.push_back(Entry{key, std::move(value)});
    index_.insert(slots_.size() - 1);
    return {&*slots_.back(), true};
  }

  bool erase(const K& key) {
    auto it = index_.find(Probe{&key});
    if (it == index_.end()) return false;
    std::size_t slot = *it;
    // The number leaves the index while the slot still has its key, which hashing or comparing it
    // would read.
    index_.erase(it);
    slots_[slot].reset();
    ++removed_;
    // Compacts only when more than 32 slots, and more than half, are holes: with 100 slots the
    // 51st removal triggers it, with 40 the 33rd. This spreads the cost of rebuilding over many
    // removals.
    if (removed_ > 32 && removed_ * 2 > slots_.size()) compact();
    return true;
  }

  void clear() {
    index_.clear();
    slots_.clear();
    removed_ = 0;
  }

  // Slots in insertion order; a removed entry leaves an empty slot until the next compaction.
  std::size_t slot_count() const { return slots_.size(); }
  const Entry* slot(std::size_t i) const { return slots_[i] ? &*slots_[i] : nullptr; }
  Entry* slot(std::size_t i) { return slots_[i] ? &*slots_[i] : nullptr; }

  template <class Self, class E>
  class BasicIterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = Entry;
    BasicIterator() = default;
    // Skipping at once makes begin() land on the first live entry, or on end() when there is none.
    BasicIterator(Self* table, std::size_t i) : table_(table), i_(i) { skip(); }
    E& operator*() const { return *table_->slot(i_); }
    E* operator->() const { return table_->slot(i_); }
    BasicIterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    BasicIterator operator++(int) {
      BasicIterator old = *this;
      ++*this;
      return old;
    }
    // Compares positions only, so both iterators must belong to the same table. Compaction shifts
    // positions, so iterators do not survive an erase that triggers it.
    bool operator==(const BasicIterator& other) const { return i_ == other.i_; }

   private:
    void skip() {
      while (i_ < table_->slot_count() && !table_->slot(i_)) ++i_;
    }
    Self* table_ = nullptr;
    std::size_t i_ = 0;
  };
  using iterator = BasicIterator<OrderedHashTable, Entry>;
  using const_iterator = BasicIterator<const OrderedHashTable, const Entry>;

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, slots_.size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, slots_.size()); }

 private:
  // Wraps a key being looked up, so that it is told apart from a slot number and needs no slot of
  // its own.
  struct Probe {
    const K* key;
  };
  struct Hasher {
    using is_transparent = void;
    const OrderedHashTable* table;
    std::size_t operator()(std::size_t i) const { return table->hash_key(table->slots_[i]->key); }
    std::size_t operator()(const Probe& p) const { return table->hash_key(*p.key); }
  };
  struct Equal {
    using is_transparent = void;
    const OrderedHashTable* table;
    bool operator()(std::size_t a, std::size_t b) const {
      return a == b || table->equal_keys(table->slots_[a]->key, table->slots_[b]->key);
    }
    bool operator()(std::size_t a, const Probe& p) const {
      return table->equal_keys(table->slots_[a]->key, *p.key);
    }
    bool operator()(const Probe& p, std::size_t b) const {
      return table->equal_keys(*p.key, table->slots_[b]->key);
    }
  };

  // A custom hash must give equal keys the same result, or lookups miss entries that are present.
  std::size_t hash_key(const K& key) const { return hash_ ? hash_(key) : Functions::hash(key); }
  bool equal_keys(const K& a, const K& b) const {
    return equal_ ? equal_(a, b) : Functions::equal(a, b);
  }

  void compact() {
    std::vector<std::optional<Entry>> live;
    live.reserve(index_.size());
    for (auto& slot : slots_) {
      if (slot) live.push_back(std::move(slot));
    }
    // The old numbers are dropped before the slots move. With A, a hole and C, C goes from slot 2
    // to slot 1 and is indexed again under 1.
    index_.clear();
    slots_ = std::move(live);
    removed_ = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) index_.insert(i);
  }

  HashFunc<K> hash_;
  EqualFunc<K> equal_;
  std::vector<std::optional<Entry>> slots_;
  // The number of holes; slots_.size() minus this equals index_.size().
  std::size_t removed_ = 0;
  std::unordered_set<std::size_t, Hasher, Equal> index_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
