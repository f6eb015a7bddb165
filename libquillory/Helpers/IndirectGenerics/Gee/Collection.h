#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/Gee/Boxing.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/CollectionAccess.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Functions.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/GeeTypes.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterable.h"
#include "libquillory/Object.h"
#include "libquillory/TypeOf.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A collection of Ts ("GeeAbstractCollection" of its element type): the typed operations, and
// the run-time-typed ones of CollectionAccess on top of them.
template <class T>
class ItemKindOf;

template <class T>
class Collection : public Object, public CollectionAccess, public Iterable {
 public:
  using value_type = T;

  static Type static_type() {
    static const Type type =
        GeeTypes::register_instance("GeeAbstractCollection", Object::static_type(),
                                    {GeeTypes::iterable(), GeeTypes::collection()},
                                    typeid(Collection<T>), nullptr, &TypeTraits<T>::type);
    return type;
  }
  Type get_type() const override { return static_type(); }

  int size() const override = 0;
  virtual bool contains(const T& item) const = 0;
  // Whether the collection changed (a set refuses an item it holds).
  virtual bool add(const T& item) = 0;
  virtual bool remove(const T& item) = 0;
  void clear() override = 0;
  bool is_empty() const override { return size() == 0; }
  bool read_only() const override { return false; }
  // Calls f with each item in iteration order until f returns false; whether all were reached.
  virtual bool for_each(const std::function<bool(const T&)>& f) const = 0;

  // Adds every item of other (which may be this collection itself); whether anything changed.
  bool add_all(const Collection<T>& other) {
    std::vector<T> items = other.to_vector();
    bool changed = false;
    for (const T& item : items) {
      changed = add(item) || changed;
    }
    return changed;
  }
  std::vector<T> to_vector() const {
    std::vector<T> items;
    items.reserve(static_cast<std::size_t>(size()));
    for_each([&items](const T& item) {
      items.push_back(item);
      return true;
    });
    return items;
  }

  Type element_type() const override { return TypeTraits<T>::type(); }
  std::vector<Value> get_values() const override {
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(size()));
    for_each([&values](const T& item) {
      values.push_back(Boxing::box(item));
      return true;
    });
    return values;
  }
  bool add_value(const Value& value) override {
    std::optional<T> item = Boxing::unbox<T>(value);
    return item && add(*item);
  }
  bool remove_value(const Value& value) override {
    std::optional<T> item = Boxing::unbox<T>(value);
    return item && remove(*item);
  }
  bool contains_value(const Value& value) const override {
    std::optional<T> item = Boxing::unbox<T>(value);
    return item && contains(*item);
  }

  const ItemKind& item_kind() const override;

 protected:
  // Registers the item kind, so run-time-typed code can make containers of T.
  Collection() { ItemKindOf<T>::get(); }

  // The owner that iterators keep alive: none for a collection outside a shared_ptr.
  std::shared_ptr<const Object> keep_alive() const { return weak_from_this().lock(); }
  static bool refuse_change(const char* operation) {
    g_critical("%s: assertion '!read_only' failed", operation);
    return false;
  }
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
