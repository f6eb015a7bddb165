#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "libquillory/Enumerable.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKindOf.h"
#include "libquillory/TypeOf.h"

namespace Quillory {

// The typed face of an Enumerable whose items are Ts: the same lazy views and eager operations
// with C++ functions, and range-for iteration without boxing. A cheap handle; copies share the
// sequence.
//
//   TypedEnumerable<std::shared_ptr<Platform>> platforms(list);
//   for (const auto& p : platforms.where([](const auto& p) { return p->is_rom(); })) ...
template <class T>
class TypedEnumerable {
  using Kind = Gee::ItemKindOf<T>;

 public:
  using value_type = T;

  // A sequence that yields Ts; items of another C++ form are converted while iterating.
  explicit TypedEnumerable(std::shared_ptr<Enumerable> enumerable)
      : enumerable_(std::move(enumerable)) {}
  // A plain sequence over a collection.
  explicit TypedEnumerable(std::shared_ptr<Gee::Collection<T>> collection)
      : enumerable_(std::make_shared<Enumerable>(std::move(collection))) {}

  // A plain sequence over a new list of items.
  static TypedEnumerable from_vector(std::vector<T> items) {
    return TypedEnumerable(std::make_shared<Gee::ArrayList<T>>(std::move(items)));
  }
  // The shared empty sequence of T's type.
  static TypedEnumerable empty() { return TypedEnumerable(Enumerable::empty(Kind::get())); }
  // Items from calling next until it gives nullopt, on every iteration.
  static TypedEnumerable unfold(std::function<std::optional<T>()> next) {
    auto shared = std::make_shared<std::function<std::optional<T>()>>(std::move(next));
    return TypedEnumerable(Enumerable::unfold(TypeTraits<T>::type(), [shared]() {
      std::optional<T> item = (*shared)();
      return item ? std::optional<Value>(Gee::Boxing::box(*item)) : std::nullopt;
    }));
  }

  const std::shared_ptr<Enumerable>& enumerable() const { return enumerable_; }
  operator std::shared_ptr<Enumerable>() const { return enumerable_; }
  Type element_type() const { return enumerable_->element_type(); }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = T;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    explicit const_iterator(std::unique_ptr<Gee::Iterator> it)
        : it_(std::shared_ptr<Gee::Iterator>(std::move(it))) {
      advance();
    }
    const T& operator*() const { return *current_; }
    const T* operator->() const { return current_; }
    const_iterator& operator++() {
      advance();
      return *this;
    }
    void operator++(int) { advance(); }
    bool operator==(const const_iterator& other) const { return current_ == other.current_; }

   private:
    void advance() { current_ = it_ && it_->next() ? static_cast<const T*>(it_->get()) : nullptr; }
    std::shared_ptr<Gee::Iterator> it_;
    const T* current_ = nullptr;
  };

  const_iterator begin() const { return const_iterator(typed_iterator()); }
  const_iterator end() const { return const_iterator(); }
  // A new iteration whose items are Ts.
  std::unique_ptr<Gee::Iterator> typed_iterator() const {
    return Kind::get().adapt(enumerable_->iterator());
  }

  TypedEnumerable where(std::function<bool(const T&)> predicate) const {
    auto shared = std::make_shared<const std::function<bool(const T&)>>(std::move(predicate));
    const Gee::ItemKind& kind = enumerable_->item_kind().template is<T>()
                                    ? enumerable_->item_kind()
                                    : static_cast<const Gee::ItemKind&>(Kind::get());
    return TypedEnumerable(
        enumerable_->stream(kind, [shared](std::unique_ptr<Gee::Iterator> source) {
          return std::make_unique<Filter>(Kind::get().adapt(std::move(source)), shared);
        }));
  }

  template <class A>
  TypedEnumerable<A> select(std::function<A(const T&)> map) const {
    auto shared = std::make_shared<const std::function<A(const T&)>>(std::move(map));
    return TypedEnumerable<A>(enumerable_->stream(
        Gee::ItemKindOf<A>::get(), [shared](std::unique_ptr<Gee::Iterator> source) {
          return std::make_unique<Mapped<A>>(Kind::get().adapt(std::move(source)), shared);
        }));
  }

  TypedEnumerable concat(std::shared_ptr<Gee::Iterable> other) const {
    return TypedEnumerable(enumerable_->concat(std::move(other)));
  }
  TypedEnumerable concat(const TypedEnumerable& other) const { return concat(other.enumerable_); }

  // The items that are Us (objects of class U or a subclass), in order.
  template <class U>
  TypedEnumerable<U> of_type() const {
    return TypedEnumerable<U>(enumerable_->of_type(TypeTraits<U>::type()));
  }

  // A new sequence over a new list of the items, sorted stably (default ordering without compare).
  TypedEnumerable sort(Gee::CompareFunc<T> compare = {}) const {
    auto list = collect();
    list->sort(std::move(compare));
    return TypedEnumerable(std::static_pointer_cast<Gee::Collection<T>>(list));
  }

  // The wrapped list itself for a plain sequence over a list, else a new array list.
  std::shared_ptr<Gee::List<T>> to_list() const {
    if (auto list = std::dynamic_pointer_cast<Gee::List<T>>(enumerable_->to_list())) return list;
    return collect();
  }
  // The wrapped collection itself for a plain sequence over a collection, else a new array list.
  std::shared_ptr<Gee::Collection<T>> to_collection() const {
    if (auto collection =
            std::dynamic_pointer_cast<Gee::Collection<T>>(enumerable_->to_collection())) {
      return collection;
    }
    return collect();
  }
  std::vector<T> to_vector() const {
    std::vector<T> items;
    for (const T& item : *this) items.push_back(item);
    return items;
  }

  int size() const { return enumerable_->size(); }
  bool any() const { return enumerable_->any(); }
  // The first / last item, T's default (nullptr, "", 0) when there is none.
  T first() const {
    auto it = begin();
    return it != end() ? *it : T();
  }
  T last() const {
    std::optional<T> item;
    for (const T& x : *this) item = x;
    return item ? *item : T();
  }
  // The first / last item, or fallback when there is none or it is NULL.
  T first_or_default(T fallback) const {
    auto it = begin();
    return it != end() && !Kind::get().is_null(&*it) ? *it : fallback;
  }
  T last_or_default(T fallback) const {
    std::optional<T> item;
    for (const T& x : *this) item = x;
    return item && !Kind::get().is_null(&*item) ? *item : fallback;
  }
  // Calls f with each item until f returns false; whether every item was reached.
  bool for_all(const std::function<bool(const T&)>& f) const {
    for (const T& item : *this) {
      if (!f(item)) return false;
    }
    return true;
  }

 private:
  std::shared_ptr<Gee::ArrayList<T>> collect() const {
    auto list = std::make_shared<Gee::ArrayList<T>>();
    for (const T& item : *this) list->add(item);
    return list;
  }

  class Filter : public Gee::Iterator {
   public:
    Filter(std::unique_ptr<Gee::Iterator> source,
           std::shared_ptr<const std::function<bool(const T&)>> predicate)
        : Iterator(source->item_kind()),
          source_(std::move(source)),
          predicate_(std::move(predicate)) {}
    bool next() override {
      while (source_->next()) {
        if ((*predicate_)(*static_cast<const T*>(source_->get()))) return true;
      }
      return false;
    }
    const void* get() const override { return source_->get(); }

   private:
    std::unique_ptr<Gee::Iterator> source_;
    std::shared_ptr<const std::function<bool(const T&)>> predicate_;
  };

  template <class A>
  class Mapped : public Gee::Iterator {
   public:
    Mapped(std::unique_ptr<Gee::Iterator> source,
           std::shared_ptr<const std::function<A(const T&)>> map)
        : Iterator(Gee::ItemKindOf<A>::get()), source_(std::move(source)), map_(std::move(map)) {}
    bool next() override {
      if (!source_->next()) return false;
      current_ = (*map_)(*static_cast<const T*>(source_->get()));
      return true;
    }
    const void* get() const override { return &*current_; }

   private:
    std::unique_ptr<Gee::Iterator> source_;
    std::shared_ptr<const std::function<A(const T&)>> map_;
    std::optional<A> current_;
  };

  std::shared_ptr<Enumerable> enumerable_;
};

}  // namespace Quillory
