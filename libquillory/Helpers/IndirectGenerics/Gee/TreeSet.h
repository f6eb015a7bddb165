/*
 * Puts a std::set behind the Collection interface, with the storage held in the
 * ContainerCollection base as items_. The comparator settles order and equality alike, so add,
 * remove and contains agree on what a duplicate is. Each constructor hands the base a finished set
 * and then makes sure the type is registered.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ContainerCollection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A sorted set ("GeeTreeSet"), ordered by the default ordering unless a comparison is given;
// items that compare equal are one item.
template <class T>
class TreeSet : public ContainerCollection<Collection<T>, std::set<T, LessWith<T>>> {
  using Items = std::set<T, LessWith<T>>;
  using Base = ContainerCollection<Collection<T>, Items>;

 public:
  TreeSet() { static_type(); }
  // A std::set takes its comparator when it is built, so an empty set carrying the comparison is
  // passed to the base.
  explicit TreeSet(CompareFunc<T> compare) : Base(Items(LessWith<T>::of(std::move(compare)))) {
    static_type();
  }
  // Uses the default ordering and drops duplicates: {3, 1, 3} gives 1, 3.
  TreeSet(std::initializer_list<T> items) : Base(Items(items)) { static_type(); }
  ~TreeSet() override = default;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeTreeSet", Collection<T>::static_type(), {GeeTypes::sorted_set()}, typeid(TreeSet<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<TreeSet<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  bool contains(const T& item) const override { return items_.count(item) != 0; }
  // False when an equal item is already there; the stored one stays and the new one is ignored.
  bool add(const T& item) override { return items_.insert(item).second; }
  bool remove(const T& item) override { return items_.erase(item) != 0; }

  // The smallest / largest item; T's default when empty.
  T first() const { return items_.empty() ? T() : *items_.begin(); }
  // Check for an empty set first where T's default could also be a real item, as the result looks
  // the same.
  T last() const { return items_.empty() ? T() : *items_.rbegin(); }

 private:
  using Base::items_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
