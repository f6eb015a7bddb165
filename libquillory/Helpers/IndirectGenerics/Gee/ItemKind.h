#pragma once

#include <memory>
#include <typeinfo>

#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {
class Object;
}

namespace Quillory::Helpers::IndirectGenerics::Gee {

class Iterator;

// What an iterator's items are: their registered type and their C++ form. Iterators hand out
// items as pointers to that form, so typed code reads them without boxing; a kind also boxes them
// into Values for run-time-typed code. One kind per C++ form, kept until the process ends.
class ItemKind {
 public:
  virtual ~ItemKind() = default;
  ItemKind(const ItemKind&) = delete;
  ItemKind& operator=(const ItemKind&) = delete;

  virtual Type type() const = 0;
  virtual const std::type_info& cpp_type() const = 0;
  // The item (a pointer to the C++ form) as a Value of type().
  virtual Value to_value(const void* item) const = 0;
  // A NULL string or object.
  virtual bool is_null(const void* item) const = 0;
  // A new array list of type()'s items holding, in order, every item the iterator still yields.
  virtual std::shared_ptr<Object> collect(Iterator& iterator) const = 0;
  // A new empty array list of type()'s items.
  virtual std::shared_ptr<Object> new_list() const = 0;
  // A new empty read-only collection of type()'s items.
  virtual std::shared_ptr<Object> empty_collection() const = 0;
  // A new empty read-only list of type()'s items.
  virtual std::shared_ptr<Object> empty_list() const = 0;
  // An iteration over the same items in this kind's C++ form (the iterator itself when its items
  // already have it). Items that do not convert are skipped.
  virtual std::unique_ptr<Iterator> adapt(std::unique_ptr<Iterator> iterator) const = 0;

  template <class T>
  bool is() const {
    return cpp_type() == typeid(T);
  }

  // The kind of items that are Values declared as type (run-time-typed results).
  static const ItemKind& of_values(Type type);
  // The C++ form of type's items: the first registered for it, else the canonical one of its
  // fundamental kind (shared pointers to Object for classes); nullptr for enums and the like.
  static const ItemKind* native(Type type);

 protected:
  ItemKind() = default;
  // Makes the kind the native one of its type unless another came first.
  static void register_native(const ItemKind& kind);
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
