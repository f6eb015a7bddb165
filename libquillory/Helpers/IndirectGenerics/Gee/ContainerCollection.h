#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Iterator.h"
#include "libquillory/Object.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The body shared by the collections that keep their items in one standard container (a vector,
// list, set or multiset): the size, clearing, iteration in the container's order and an iterator
// that walks the container. Base is the collection or list it implements.
template <class Base, class Items>
class ContainerCollection : public Base {
  using Item = typename Base::value_type;

 public:
  using const_iterator = typename Items::const_iterator;

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  int size() const override { return static_cast<int>(items_.size()); }
  void clear() override { items_.clear(); }
  bool for_each(const std::function<bool(const Item&)>& f) const override {
    for (const Item& item : items_) {
      if (!f(item)) return false;
    }
    return true;
  }

  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 protected:
  explicit ContainerCollection(Items items = Items()) : items_(std::move(items)) {}

  // Removes the item at it unless it is the end; whether it removed one.
  bool erase_found(const_iterator it) {
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }

  Items items_;

 private:
  // Takes the first item on its first move, so it reaches the items added before that.
  class Cursor : public Iterator {
   public:
    Cursor(const ContainerCollection& owner, std::shared_ptr<const Object> keep)
        : Iterator(owner.item_kind()), items_(&owner.items_), keep_(std::move(keep)) {}
    bool next() override {
      if (!started_) {
        started_ = true;
        at_ = items_->begin();
      } else if (at_ != items_->end()) {
        ++at_;
      }
      return at_ != items_->end();
    }
    const void* get() const override { return &*at_; }

   private:
    const Items* items_;
    std::shared_ptr<const Object> keep_;
    const_iterator at_;
    bool started_ = false;
  };
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
