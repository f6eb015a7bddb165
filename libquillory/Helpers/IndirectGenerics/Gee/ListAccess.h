#pragma once

#include <functional>
#include <memory>

#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {
class Object;
}

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The run-time-typed face of every list ("GeeList"), beside its CollectionAccess. Positions must
// exist: an index outside the list logs a critical message, changes nothing and gives the element
// type's default.
class ListAccess {
 public:
  virtual ~ListAccess() = default;

  static Type static_type();

  virtual Value get_value_at(int index) const = 0;
  virtual bool set_value_at(int index, const Value& value) = 0;
  virtual bool insert_value(int index, const Value& value) = 0;
  virtual Value remove_value_at(int index) = 0;
  // -1 when absent.
  virtual int index_of_value(const Value& value) const = 0;
  virtual Value first_value() const = 0;
  virtual Value last_value() const = 0;
  // A new list of the items from start up to but not including stop.
  virtual std::shared_ptr<Object> slice_values(int start, int stop) const = 0;
  // Sorts stably by compare.
  virtual void sort_values(const std::function<int(const Value&, const Value&)>& compare) = 0;

 protected:
  ListAccess() = default;
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
