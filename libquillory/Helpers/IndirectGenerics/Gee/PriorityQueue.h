#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A queue that hands out its smallest item first ("GeePriorityQueue"), by the default ordering
// unless a comparison is given. It iterates in that order too; equal items keep their order of
// arrival.
template <class T>
class PriorityQueue : public Collection<T> {
  using Items = std::multiset<T, LessWith<T>>;

 public:
  using const_iterator = typename Items::const_iterator;

  PriorityQueue() { static_type(); }
  explicit PriorityQueue(CompareFunc<T> compare)
      : items_(LessWith<T>{std::make_shared<const CompareFunc<T>>(std::move(compare))}) {
    static_type();
  }
  ~PriorityQueue() override = default;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeePriorityQueue", Collection<T>::static_type(), {GeeTypes::queue()},
        typeid(PriorityQueue<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<PriorityQueue<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  int size() const override { return static_cast<int>(items_.size()); }
  bool contains(const T& item) const override { return find(item) != items_.end(); }
  bool add(const T& item) override {
    items_.insert(item);
    return true;
  }
  bool remove(const T& item) override {
    auto it = find(item);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  void clear() override { items_.clear(); }
  bool for_each(const std::function<bool(const T&)>& f) const override {
    for (const T& item : items_) {
      if (!f(item)) return false;
    }
    return true;
  }

  bool offer(const T& item) { return add(item); }
  // The smallest item, removed; T's default when empty.
  T poll() {
    if (items_.empty()) return T();
    auto node = items_.extract(items_.begin());
    return std::move(node.value());
  }
  T peek() const { return items_.empty() ? T() : *items_.begin(); }

  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 private:
  class Cursor : public Iterator {
   public:
    Cursor(const PriorityQueue& queue, std::shared_ptr<const Object> keep)
        : Iterator(queue.item_kind()), queue_(&queue), keep_(std::move(keep)) {}
    bool next() override {
      if (!started_) {
        started_ = true;
        at_ = queue_->items_.begin();
      } else if (at_ != queue_->items_.end()) {
        ++at_;
      }
      return at_ != queue_->items_.end();
    }
    const void* get() const override { return &*at_; }

   private:
    const PriorityQueue* queue_;
    std::shared_ptr<const Object> keep_;
    const_iterator at_;
    bool started_ = false;
  };

  const_iterator find(const T& item) const {
    auto [first, last] = items_.equal_range(item);
    auto it =
        std::find_if(first, last, [&](const T& other) { return Functions::equal(other, item); });
    return it == last ? items_.end() : it;
  }

  Items items_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
