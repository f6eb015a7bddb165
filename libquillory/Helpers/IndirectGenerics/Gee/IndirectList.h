#pragma once

#include <memory>

#include "libquillory/Helpers/IndirectGenerics/Gee/IndirectCollection.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

class ListAccess;

// The shared accessor of lists of one element type; the collection operations apply too.
// Positions must exist (first and last need a non-empty list).
class IndirectList : public IndirectCollection {
 public:
  explicit IndirectList(Type element_type) : IndirectCollection(element_type) {}

  Value first(const std::shared_ptr<Object>& obj) const;
  Value last(const std::shared_ptr<Object>& obj) const;
  Value get(const std::shared_ptr<Object>& obj, int index) const;
  Value remove_at(const std::shared_ptr<Object>& obj, int index) const;
  // A new list of the items from start up to but not including stop.
  std::shared_ptr<Object> slice(const std::shared_ptr<Object>& obj, int start, int stop) const;
  bool insert(const std::shared_ptr<Object>& obj, int index, const Value& value) const;
  bool set(const std::shared_ptr<Object>& obj, int index, const Value& value) const;
  // -1 when absent.
  int index_of(const std::shared_ptr<Object>& obj, const Value& value) const;
  // A new empty read-only list of the element type.
  std::shared_ptr<Object> empty() const;
  // ArrayList for ArrayList, AbstractList and List; LinkedList for LinkedList. nullptr, with a
  // critical message, for any other type.
  std::shared_ptr<Object> create(Type type) const;

 private:
  static ListAccess* list_access(const std::shared_ptr<Object>& obj, const char* function);
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
