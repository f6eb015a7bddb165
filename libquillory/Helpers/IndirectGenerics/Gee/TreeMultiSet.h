/*
 * Stores one map node per distinct item with the number of times it was added, and keeps the total
 * over all items in size_. add() and remove() change the node and the total together, so size()
 * needs no walk. for_each() and the Cursor both turn the counts back into repeated items, in
 * comparator order. The constructors trigger the type registration, as static_type() does its work
 * on the first call only.
 */
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A sorted bag of items with their counts ("GeeTreeMultiSet"), ordered by the default ordering
// unless a comparison is given. It iterates each item as often as it was added.
template <class T>
class TreeMultiSet : public Collection<T> {
  using Counts = std::map<T, int, LessWith<T>>;

 public:
  TreeMultiSet() { static_type(); }
  explicit TreeMultiSet(CompareFunc<T> compare) : counts_(LessWith<T>::of(std::move(compare))) {
    static_type();
  }
  ~TreeMultiSet() override = default;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeTreeMultiSet", Collection<T>::static_type(), {GeeTypes::multi_set()},
        typeid(TreeMultiSet<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<TreeMultiSet<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  int size() const override { return size_; }
  // Looks up with find(), because operator[] would insert an absent item with count 0 and make
  // contains() true for it.
  int count(const T& item) const {
    auto it = counts_.find(item);
    return it != counts_.end() ? it->second : 0;
  }
  bool contains(const T& item) const override { return counts_.count(item) != 0; }
  // operator[] starts an absent item at 0, so the first add gives 1. An item equal to a stored one
  // raises that count and is not kept itself.
  bool add(const T& item) override {
    ++counts_[item];
    ++size_;
    return true;
  }
  // Takes away one occurrence: with a count of 2, the first call leaves 1, the second erases the
  // node, and a third returns false without touching size_.
  bool remove(const T& item) override {
    auto it = counts_.find(item);
    if (it == counts_.end()) return false;
    // A node must not stay at 0, since contains() and the Cursor take any node as a present item.
    if (--it->second == 0) counts_.erase(it);
    --size_;
    return true;
  }
  void clear() override {
    counts_.clear();
    size_ = 0;
  }
  bool for_each(const std::function<bool(const T&)>& f) const override {
    for (const auto& [item, count] : counts_) {
      for (int n = 0; n < count; ++n) {
        if (!f(item)) return false;
      }
    }
    return true;
  }

  // The cursor points at this set rather than copying it, and holds the keep_alive() pointer for
  // as long as it exists.
  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 private:
  class Cursor : public Iterator {
   public:
    Cursor(const TreeMultiSet& set, std::shared_ptr<const Object> keep)
        : Iterator(set.item_kind()), set_(&set), keep_(std::move(keep)) {}
    // Steps before the first item on creation, so next() comes before get(). With a counted 2 and
    // b counted 1: the calls give a (repeat_ 0), a (repeat_ 1), then 2 < 2 fails and at_ moves to
    // b, then false. Erasing the node under at_ invalidates the cursor.
    bool next() override {
      const Counts& counts = set_->counts_;
      if (!started_) {
        started_ = true;
        at_ = counts.begin();
        repeat_ = 0;
        return at_ != counts.end();
      }
      if (at_ == counts.end()) return false;
      if (++repeat_ < at_->second) return true;
      ++at_;
      repeat_ = 0;
      return at_ != counts.end();
    }
    // Points at the key inside the map node; valid only after next() returned true.
    const void* get() const override { return &at_->first; }

   private:
    const TreeMultiSet* set_;
    std::shared_ptr<const Object> keep_;
    typename Counts::const_iterator at_;
    int repeat_ = 0;
    bool started_ = false;
  };

  Counts counts_;
  // The sum of all counts in counts_, not the number of distinct items.
  int size_ = 0;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
