/*
 * Implements the typed list operations on std::list, where adding or removing at either end takes
 * constant time but reaching an index means walking the nodes. Indexed methods first pass the
 * checks inherited from List, which log a bad position, and only then step an iterator. Searches
 * share one find() that uses the list's own equality, so contains, remove and index_of agree on
 * what matches.
 */
#pragma once

#include <initializer_list>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/ContainerCollection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A doubly linked list ("GeeLinkedList") that is also a queue and a deque: offer adds at the
// tail, poll and peek read the head.
template <class T>
class LinkedList : public ContainerCollection<List<T>, std::list<T>> {
  using Base = ContainerCollection<List<T>, std::list<T>>;

 public:
  using const_iterator = typename Base::const_iterator;

  // Each constructor asks for the type, so it is registered as soon as a list exists.
  LinkedList() { static_type(); }
  explicit LinkedList(EqualFunc<T> equal) : equal_(std::move(equal)) { static_type(); }
  LinkedList(std::initializer_list<T> items) : Base(std::list<T>(items)) { static_type(); }
  ~LinkedList() override = default;

  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeLinkedList", List<T>::static_type(), {GeeTypes::bidir_list(), GeeTypes::deque()},
        typeid(LinkedList<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<LinkedList<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  bool contains(const T& item) const override { return find(item) != items_.end(); }
  bool add(const T& item) override {
    items_.push_back(item);
    return true;
  }
  bool remove(const T& item) override { return this->erase_found(find(item)); }

  const T& get(int index) const override {
    // A reference must be returned even for a bad index, so it leads to a default item that is
    // never freed.
    if (!this->check_index(index, false)) return List<T>::missing_item();
    return *std::next(items_.begin(), index);
  }
  void set(int index, const T& item) override {
    if (this->check_index(index, false)) *std::next(items_.begin(), index) = item;
  }
  void insert(int index, const T& item) override {
    // An index equal to the size gives end(), and inserting there appends.
    if (this->check_index(index, true)) items_.insert(std::next(items_.begin(), index), item);
  }
  T remove_at(int index) override {
    if (!this->check_index(index, false)) return T();
    auto it = std::next(items_.begin(), index);
    // The item is moved out before its node is erased, since erasing destroys it.
    T item = std::move(*it);
    items_.erase(it);
    return item;
  }
  int index_of(const T& item) const override {
    auto it = find(item);
    return it == items_.end() ? -1 : static_cast<int>(std::distance(items_.begin(), it));
  }
  // The new list takes over equal_, so it matches items as this one does. With items a, b, c, d,
  // slice(1, 3) copies b and c; a refused range gives an empty list.
  std::shared_ptr<List<T>> slice(int start, int stop) const override {
    auto result = std::make_shared<LinkedList<T>>(equal_);
    if (this->check_range(start, stop)) {
      result->items_.assign(std::next(items_.begin(), start), std::next(items_.begin(), stop));
    }
    return result;
  }
  void sort(CompareFunc<T> compare = {}) override {
    // Sorting relinks nodes rather than moving items, so iterators stay valid.
    items_.sort(LessWith<T>::of(std::move(compare)));  // stable
  }

  // Queue and deque operations; poll and peek of an empty list give T's default.
  bool offer(const T& item) { return add(item); }
  bool offer_head(const T& item) {
    items_.push_front(item);
    return true;
  }
  bool offer_tail(const T& item) { return add(item); }
  T poll() { return poll_head(); }
  T poll_head() {
    // front() of an empty std::list is undefined, hence the test first. A returned default looks
    // the same as a stored one, so callers who must tell them apart check for emptiness
    // beforehand.
    if (items_.empty()) return T();
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }
  T poll_tail() {
    if (items_.empty()) return T();
    T item = std::move(items_.back());
    items_.pop_back();
    return item;
  }
  T peek() const { return peek_head(); }
  T peek_head() const { return items_.empty() ? T() : items_.front(); }
  T peek_tail() const { return items_.empty() ? T() : items_.back(); }

 private:
  using Base::items_;

  // Searches from the head, so of several equal items the first is found, and remove takes out
  // just that one.
  const_iterator find(const T& item) const {
    return Functions::find(items_.begin(), items_.end(), item, equal_);
  }

  EqualFunc<T> equal_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"

// The front end's linked list of positions; the library holds its code.
QUILLORY_GEE_LINKED_LIST_KIND(extern, int);
