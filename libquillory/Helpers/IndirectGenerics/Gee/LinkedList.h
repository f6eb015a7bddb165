#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A doubly linked list ("GeeLinkedList") that is also a queue and a deque: offer adds at the
// tail, poll and peek read the head.
template <class T>
class LinkedList : public List<T> {
 public:
  using const_iterator = typename std::list<T>::const_iterator;

  LinkedList() { static_type(); }
  explicit LinkedList(EqualFunc<T> equal) : equal_(std::move(equal)) { static_type(); }
  LinkedList(std::initializer_list<T> items) : items_(items) { static_type(); }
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

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  int size() const override { return static_cast<int>(items_.size()); }
  bool contains(const T& item) const override { return find(item) != items_.end(); }
  bool add(const T& item) override {
    items_.push_back(item);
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

  const T& get(int index) const override {
    if (!this->check_index(index, false)) return List<T>::missing_item();
    return *std::next(items_.begin(), index);
  }
  void set(int index, const T& item) override {
    if (this->check_index(index, false)) *std::next(items_.begin(), index) = item;
  }
  void insert(int index, const T& item) override {
    if (this->check_index(index, true)) items_.insert(std::next(items_.begin(), index), item);
  }
  T remove_at(int index) override {
    if (!this->check_index(index, false)) return T();
    auto it = std::next(items_.begin(), index);
    T item = std::move(*it);
    items_.erase(it);
    return item;
  }
  int index_of(const T& item) const override {
    auto it = find(item);
    return it == items_.end() ? -1 : static_cast<int>(std::distance(items_.begin(), it));
  }
  std::shared_ptr<List<T>> slice(int start, int stop) const override {
    auto result = std::make_shared<LinkedList<T>>(equal_);
    if (this->check_range(start, stop)) {
      result->items_.assign(std::next(items_.begin(), start), std::next(items_.begin(), stop));
    }
    return result;
  }
  void sort(CompareFunc<T> compare = {}) override {
    LessWith<T> less;
    if (compare) less.func = std::make_shared<const CompareFunc<T>>(std::move(compare));
    items_.sort(less);  // stable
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

  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 private:
  class Cursor : public Iterator {
   public:
    Cursor(const LinkedList& list, std::shared_ptr<const Object> keep)
        : Iterator(list.item_kind()), list_(&list), keep_(std::move(keep)) {}
    bool next() override {
      if (!started_) {
        started_ = true;
        at_ = list_->items_.begin();
      } else if (at_ != list_->items_.end()) {
        ++at_;
      }
      return at_ != list_->items_.end();
    }
    const void* get() const override { return &*at_; }

   private:
    const LinkedList* list_;
    std::shared_ptr<const Object> keep_;
    const_iterator at_;
    bool started_ = false;
  };

  const_iterator find(const T& item) const {
    return std::find_if(items_.begin(), items_.end(), [&](const T& other) {
      return equal_ ? equal_(other, item) : Functions::equal(other, item);
    });
  }

  std::list<T> items_;
  EqualFunc<T> equal_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
