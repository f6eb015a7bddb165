/*
 * Bridges items known only by address and the typed collections: one object per T casts the
 * pointers, boxes the items, builds lists of T and adapts iterators. An iterator whose items
 * already are Ts is read directly. Any other goes item by item through a Value and back into a T,
 * and items that do not unbox are left out, so a result can be shorter than its source.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Boxing.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Collection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Instances.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKind.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterator.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ReadOnlyCollection.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ReadOnlyList.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The kind of items held as Ts; made on first use and kept until the process ends.
template <class T>
class ItemKindOf : public ItemKind {
 public:
  // The static pointer is set once, even when threads race to the first call, and registration
  // runs inside that step, so no caller gets a kind that is not yet registered.
  static const ItemKindOf& get() {
    static const ItemKindOf* kind = [] {
      auto* made = new ItemKindOf();
      register_native(*made);
      return made;
    }();
    return *kind;
  }

  Type type() const override { return TypeTraits<T>::type(); }
  const std::type_info& cpp_type() const override { return typeid(T); }
  Value to_value(const void* item) const override {
    return Boxing::box(*static_cast<const T*>(item));
  }
  bool is_null(const void* item) const override {
    // Only pointers and optionals have an empty state. For other types the test is not compiled at
    // all, so T needs no operator!, and an int of 0 counts as not null.
    if constexpr (Detail::IsSharedPtr<T>::value || Detail::IsOptional<T>::value) {
      return !*static_cast<const T*>(item);
    } else {
      return false;
    }
  }

  std::shared_ptr<Object> collect(Iterator& iterator) const override {
    auto list = std::make_shared<ArrayList<T>>();
    if (iterator.item_kind().is<T>()) {
      while (iterator.next()) list->add(*static_cast<const T*>(iterator.get()));
    } else {
      while (iterator.next()) {
        if (std::optional<T> item = Boxing::unbox<T>(iterator.get_value())) list->add(*item);
      }
    }
    return list;
  }

  std::shared_ptr<Object> new_list() const override { return std::make_shared<ArrayList<T>>(); }
  // Each call wraps a new list that only the view holds, so nothing can fill it later.
  std::shared_ptr<Object> empty_collection() const override {
    return std::make_shared<ReadOnlyCollection<T>>(std::make_shared<ArrayList<T>>());
  }
  std::unique_ptr<Iterator> adapt(std::unique_ptr<Iterator> iterator) const override {
    if (iterator->item_kind().is<T>()) return iterator;
    return std::make_unique<Converting>(*this, std::move(iterator));
  }
  std::shared_ptr<Object> empty_list() const override {
    return std::make_shared<ReadOnlyList<T>>(std::make_shared<ArrayList<T>>());
  }

 private:
  ItemKindOf() = default;

  // Items of another C++ form, unboxed into Ts.
  class Converting : public Iterator {
   public:
    Converting(const ItemKind& kind, std::unique_ptr<Iterator> source)
        : Iterator(kind), source_(std::move(source)) {}
    bool next() override {
      // Moves past items that do not unbox until one does. get() may be called only after this
      // returned true, and its pointer leads into current_, which the next move overwrites.
      while (source_->next()) {
        current_ = Boxing::unbox<T>(source_->get_value());
        if (current_) return true;
      }
      return false;
    }
    const void* get() const override { return &*current_; }

   private:
    std::unique_ptr<Iterator> source_;
    std::optional<T> current_;
  };
};

// Defined here because the body needs the complete ItemKindOf, whose header itself includes
// Collection.h.
template <class T>
const ItemKind& Collection<T>::item_kind() const {
  return ItemKindOf<T>::get();
}

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

// The kinds the front end names; the library holds their code (FundamentalKinds.h has the rest).
QUILLORY_GEE_LIST_KIND(extern, int);
QUILLORY_GEE_LIST_KIND(extern, std::string);
