#pragma once

#include <memory>
#include <set>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ContainerCollection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A queue that hands out its smallest item first ("GeePriorityQueue"), by the default ordering
// unless a comparison is given. It iterates in that order too; equal items keep their order of
// arrival.
template <class T>
class PriorityQueue : public ContainerCollection<Collection<T>, std::multiset<T, LessWith<T>>> {
  using Items = std::multiset<T, LessWith<T>>;
  using Base = ContainerCollection<Collection<T>, Items>;

 public:
  using const_iterator = typename Base::const_iterator;

  PriorityQueue() { static_type(); }
  explicit PriorityQueue(CompareFunc<T> compare)
      : Base(Items(LessWith<T>::of(std::move(compare)))) {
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

  bool contains(const T& item) const override { return find(item) != items_.end(); }
  bool add(const T& item) override {
    items_.insert(item);
    return true;
  }
  bool remove(const T& item) override { return this->erase_found(find(item)); }

  bool offer(const T& item) { return add(item); }
  // The smallest item, removed; T's default when empty.
  T poll() {
    if (items_.empty()) return T();
    auto node = items_.extract(items_.begin());
    return std::move(node.value());
  }
  T peek() const { return items_.empty() ? T() : *items_.begin(); }

 private:
  using Base::items_;

  // Of the items that sort equal to item, the first that is equal to it.
  const_iterator find(const T& item) const {
    auto [first, last] = items_.equal_range(item);
    auto it = Functions::find(first, last, item);
    return it == last ? items_.end() : it;
  }
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
