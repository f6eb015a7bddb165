#pragma once

#include <vector>

#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The run-time-typed face of every map ("GeeMap"): keys and values exchanged as Values. A key or
// value that does not convert to the map's types is refused (false, unchanged).
class MapAccess {
 public:
  virtual ~MapAccess() = default;

  static Type static_type();

  virtual Type key_type() const = 0;
  virtual Type value_type() const = 0;
  virtual int size() const = 0;
  virtual bool is_empty() const = 0;
  virtual bool read_only() const = 0;
  // One Value per key, in the map's key order.
  virtual std::vector<Value> get_keys() const = 0;
  // The value stored under key; the value type's default when there is none.
  virtual Value get_value(const Value& key) const = 0;
  virtual bool has_key_value(const Value& key) const = 0;
  // Stores value under key, replacing (in place) the value of an equal key.
  virtual bool set_value(const Value& key, const Value& value) = 0;
  virtual bool unset_value(const Value& key) = 0;
  virtual void clear() = 0;

 protected:
  MapAccess() = default;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
