#pragma once

#include <glib.h>

#include <memory>
#include <optional>

#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ListAccess.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

template <class T>
class ReadOnlyList;

// A list of Ts ("GeeAbstractList" of its element type). Positions must exist: an index outside
// the list logs a critical message and changes nothing.
template <class T>
class List : public Collection<T>, public ListAccess {
 public:
  static Type static_type() {
    static const Type type = GeeTypes::register_instance(
        "GeeAbstractList", Collection<T>::static_type(), {GeeTypes::list()}, typeid(List<T>),
        nullptr, &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  // The item at index; the element type's default when there is none.
  virtual const T& get(int index) const = 0;
  virtual void set(int index, const T& item) = 0;
  // index may be the size (appends).
  virtual void insert(int index, const T& item) = 0;
  virtual T remove_at(int index) = 0;
  // -1 when absent.
  virtual int index_of(const T& item) const = 0;
  // A new list of the items from start up to but not including stop.
  virtual std::shared_ptr<List<T>> slice(int start, int stop) const = 0;
  // Stable: items that compare equal keep their order. Without a function, the default ordering.
  virtual void sort(CompareFunc<T> compare = {}) = 0;

  const T& first() const { return get(0); }
  const T& last() const { return get(this->size() - 1); }

  // A view that shows this list's changes and refuses its own.
  std::shared_ptr<ReadOnlyList<T>> read_only_view() {
    return std::make_shared<ReadOnlyList<T>>(
        std::static_pointer_cast<List<T>>(this->shared_from_this()));
  }

  Value get_value_at(int index) const override { return Boxing::box(get(index)); }
  bool set_value_at(int index, const Value& value) override {
    if (this->read_only()) return this->refuse_change("List::set_value_at");
    std::optional<T> item = Boxing::unbox<T>(value);
    if (!item || !check_index(index, false)) return false;
    set(index, *item);
    return true;
  }
  bool insert_value(int index, const Value& value) override {
    if (this->read_only()) return this->refuse_change("List::insert_value");
    std::optional<T> item = Boxing::unbox<T>(value);
    if (!item || !check_index(index, true)) return false;
    insert(index, *item);
    return true;
  }
  Value remove_value_at(int index) override {
    if (this->read_only()) {
      this->refuse_change("List::remove_value_at");
      return Value(this->element_type());
    }
    if (!check_index(index, false)) return Value(this->element_type());
    return Boxing::box(remove_at(index));
  }
  int index_of_value(const Value& value) const override {
    std::optional<T> item = Boxing::unbox<T>(value);
    return item ? index_of(*item) : -1;
  }
  Value first_value() const override { return get_value_at(0); }
  Value last_value() const override { return get_value_at(this->size() - 1); }
  std::shared_ptr<Object> slice_values(int start, int stop) const override {
    return slice(start, stop);
  }
  void sort_values(const std::function<int(const Value&, const Value&)>& compare) override {
    sort([&compare](const T& a, const T& b) { return compare(Boxing::box(a), Boxing::box(b)); });
  }

 protected:
  List() = default;

  // Logs the failed precondition of an index outside the list (or past its end for an insert).
  bool check_index(int index, bool end_allowed) const {
    const int size = this->size();
    if (index >= 0 && (index < size || (end_allowed && index == size))) {
      return true;
    }
    if (end_allowed) {
      g_critical("List: assertion 'index >= 0 && index <= size' failed (index %d, size %d)", index,
                 size);
    } else {
      g_critical("List: assertion 'index >= 0 && index < size' failed (index %d, size %d)", index,
                 size);
    }
    return false;
  }
  bool check_range(int start, int stop) const {
    if (start >= 0 && start <= stop && stop <= this->size()) {
      return true;
    }
    g_critical("List: assertion 'start >= 0 && start <= stop && stop <= size' failed");
    return false;
  }
  // What get() gives for a missing position: kept for the whole process.
  static const T& missing_item() {
    static const T* item = new T();
    return *item;
  }
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
