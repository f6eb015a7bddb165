#pragma once

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKind.h"
#include "libquillory/Value.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// A forward iteration over items of one kind. It starts before the first item and keeps alive
// whatever it iterates, so it outlives the collection or view handle it came from.
class Iterator {
 public:
  virtual ~Iterator() = default;
  Iterator(const Iterator&) = delete;
  Iterator& operator=(const Iterator&) = delete;

  // Moves to the next item; false at the end.
  virtual bool next() = 0;
  // The current item in its C++ form; valid until the next move or a change of the source.
  virtual const void* get() const = 0;

  const ItemKind& item_kind() const { return *kind_; }
  Type element_type() const { return kind_->type(); }
  Value get_value() const { return kind_->to_value(get()); }
  // The current item when the items are Ts, else nullptr.
  template <class T>
  const T* get_if() const {
    return kind_->is<T>() ? static_cast<const T*>(get()) : nullptr;
  }

 protected:
  explicit Iterator(const ItemKind& kind) : kind_(&kind) {}

 private:
  const ItemKind* kind_;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
