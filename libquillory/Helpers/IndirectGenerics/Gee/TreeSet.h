#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A sorted set ("GeeTreeSet"), ordered by the default ordering unless a comparison is given;
// items that compare equal are one item.
template <class T>
class TreeSet : public Collection<T> {
  using Items = std::set<T, LessWith<T>>;

 public:
  using const_iterator = typename Items::const_iterator;

  TreeSet() { static_type(); }
  explicit TreeSet(CompareFunc<T> compare)
      : items_(LessWith<T>{std::make_shared<const CompareFunc<T>>(std::move(compare))}) {
    static_type();
  }
  TreeSet(std::initializer_list<T> items) : items_(items) { static_type(); }
  ~TreeSet() override = default;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeTreeSet", Collection<T>::static_type(), {GeeTypes::sorted_set()}, typeid(TreeSet<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<TreeSet<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  int size() const override { return static_cast<int>(items_.size()); }
  bool contains(const T& item) const override { return items_.count(item) != 0; }
  bool add(const T& item) override { return items_.insert(item).second; }
  bool remove(const T& item) override { return items_.erase(item) != 0; }
  void clear() override { items_.clear(); }
  bool for_each(const std::function<bool(const T&)>& f) const override {
    for (const T& item : items_) {
      if (!f(item)) return false;
    }
    return true;
  }

  // The smallest / largest item; T's default when empty.
  T first() const { return items_.empty() ? T() : *items_.begin(); }
  T last() const { return items_.empty() ? T() : *items_.rbegin(); }

  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 private:
  class Cursor : public Iterator {
   public:
    Cursor(const TreeSet& set, std::shared_ptr<const Object> keep)
        : Iterator(set.item_kind()), set_(&set), keep_(std::move(keep)) {}
    bool next() override {
      if (!started_) {
        started_ = true;
        at_ = set_->items_.begin();
      } else if (at_ != set_->items_.end()) {
        ++at_;
      }
      return at_ != set_->items_.end();
    }
    const void* get() const override { return &*at_; }

   private:
    const TreeSet* set_;
    std::shared_ptr<const Object> keep_;
    const_iterator at_;
    bool started_ = false;
  };

  Items items_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
