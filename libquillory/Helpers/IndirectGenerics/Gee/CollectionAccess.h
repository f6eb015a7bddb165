#pragma once

#include <vector>

#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The run-time-typed face of every collection ("GeeCollection"): items exchanged as Values of the
// element type. A Value that does not convert to the element type is refused (false, unchanged).
class CollectionAccess {
 public:
  virtual ~CollectionAccess() = default;

  static Type static_type();

  virtual Type element_type() const = 0;
  virtual int size() const = 0;
  virtual bool is_empty() const = 0;
  virtual bool read_only() const = 0;
  // One Value per item, in iteration order.
  virtual std::vector<Value> get_values() const = 0;
  virtual bool add_value(const Value& value) = 0;
  virtual bool remove_value(const Value& value) = 0;
  virtual bool contains_value(const Value& value) const = 0;
  virtual void clear() = 0;

 protected:
  CollectionAccess() = default;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
