#pragma once

#include <functional>
#include <memory>

#include "libquillory/Helpers/IndirectGenerics/Gee/ItemKind.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/Iterator.h"
#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// Anything that can be iterated any number of times: collections, enumerables. Registered as
// "GeeIterable".
class Iterable {
 public:
  virtual ~Iterable() = default;

  static Type static_type();

  virtual const ItemKind& item_kind() const = 0;
  // A new iteration from the first item.
  virtual std::unique_ptr<Iterator> iterator() const = 0;

  // Calls f with each item until f returns false; whether every item was reached.
  bool for_all(const std::function<bool(const Value&)>& f) const;

 protected:
  Iterable() = default;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee

namespace Quillory {
// The short name of the collections.
namespace Gee = Helpers::IndirectGenerics::Gee;
}  // namespace Quillory
