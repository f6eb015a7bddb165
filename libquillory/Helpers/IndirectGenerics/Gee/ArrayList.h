/*
 * Implements the list operations on a vector held by the base class, checking indexes through the
 * base before the vector is touched. Lookups by item go through find(), which applies the list's
 * own equality, while iterator() hands out a cursor that stores a position and keeps the list
 * alive.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/Gee/ContainerCollection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A list over a vector ("GeeArrayList"). Items are compared with the default equality unless an
// equality is given. Classes may derive from it (an option set is a list with a YAML form).
template <class T>
class ArrayList : public ContainerCollection<List<T>, std::vector<T>> {
  // std::vector<bool> packs its items into bits, so get() could not return a reference to one.
  static_assert(!std::is_same_v<T, bool>, "items are handed out by address; use char for flags");
  using Base = ContainerCollection<List<T>, std::vector<T>>;

 public:
  using const_iterator = typename Base::const_iterator;

  // Each constructor calls static_type(), so the type is registered as soon as a list exists.
  ArrayList() { static_type(); }
  explicit ArrayList(EqualFunc<T> equal) : equal_(std::move(equal)) { static_type(); }
  ArrayList(std::initializer_list<T> items) : Base(std::vector<T>(items)) { static_type(); }
  explicit ArrayList(std::vector<T> items) : Base(std::move(items)) { static_type(); }
  ~ArrayList() override = default;

  static Type static_type() {
    // Runs once for each T. The factory makes an empty list with the default equality.
    static const Type type = GeeTypes::register_instance(
        "GeeArrayList", List<T>::static_type(), {GeeTypes::bidir_list()}, typeid(ArrayList<T>),
        [] { return std::static_pointer_cast<Object>(std::make_shared<ArrayList<T>>()); },
        &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  const std::vector<T>& items() const { return items_; }
  using Base::begin;
  using Base::end;
  // Gives write access to the items; as with any vector, adding items can invalidate these
  // iterators.
  typename std::vector<T>::iterator begin() { return items_.begin(); }
  typename std::vector<T>::iterator end() { return items_.end(); }
  void reserve(std::size_t n) { items_.reserve(n); }

  bool contains(const T& item) const override { return find(item) != items_.end(); }
  bool add(const T& item) override {
    items_.push_back(item);
    return true;
  }
  void add(T&& item) { items_.push_back(std::move(item)); }
  bool remove(const T& item) override { return this->erase_found(find(item)); }

  const T& get(int index) const override {
    // The result is a reference, so a refused index needs a lasting item to refer to and cannot
    // return a temporary.
    if (!this->check_index(index, false)) return List<T>::missing_item();
    return items_[static_cast<std::size_t>(index)];
  }
  void set(int index, const T& item) override {
    if (this->check_index(index, false)) items_[static_cast<std::size_t>(index)] = item;
  }
  void insert(int index, const T& item) override {
    if (this->check_index(index, true)) items_.insert(items_.begin() + index, item);
  }
  T remove_at(int index) override {
    if (!this->check_index(index, false)) return T();
    // Moved out first, because erase shifts the later items down over this slot: remove_at(1) on
    // a, b, c returns b and leaves a, c.
    T item = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
  }
  int index_of(const T& item) const override {
    auto it = find(item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  std::shared_ptr<List<T>> slice(int start, int stop) const override {
    auto result = std::make_shared<ArrayList<T>>(equal_);
    if (this->check_range(start, stop)) {
      // stop is exclusive: slice(1, 3) of 10, 20, 30, 40 copies 20 and 30. A refused range leaves
      // the result empty.
      result->items_.assign(items_.begin() + start, items_.begin() + stop);
    }
    return result;
  }
  void sort(CompareFunc<T> compare = {}) override {
    // Stable, so items that compare equal keep their order.
    std::stable_sort(items_.begin(), items_.end(), LessWith<T>::of(std::move(compare)));
  }

  std::unique_ptr<Iterator> iterator() const override {
    return std::make_unique<Cursor>(*this, this->keep_alive());
  }

 private:
  using Base::items_;

  // Walks by position, so items added during an iteration are reached and nothing dangles.
  class Cursor : public Iterator {
   public:
    Cursor(const ArrayList& list, std::shared_ptr<const Object> keep)
        : Iterator(list.item_kind()), list_(&list), keep_(std::move(keep)) {}
    bool next() override {
      if (next_ >= list_->items_.size()) return false;
      // Removing items during an iteration shifts positions: after a is read from a, b, c,
      // removing a makes the next call give c and skip b.
      current_ = next_++;
      return true;
    }
    // Looked up on each call, so it stays right after the vector reallocates, but an address
    // handed out earlier does not.
    const void* get() const override { return &list_->items_[current_]; }

   private:
    const ArrayList* list_;
    std::shared_ptr<const Object> keep_;
    std::size_t next_ = 0;
    std::size_t current_ = 0;
  };

  const_iterator find(const T& item) const {
    return Functions::find(items_.begin(), items_.end(), item, equal_);
  }

  EqualFunc<T> equal_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
