/*
 * Builds string lists for the tests and reads them back as vectors that can be compared with
 * expected contents.
 */
#pragma once

// Lists of strings and their views, shared by the Enumerable tests.

#include <memory>
#include <string>
#include <vector>

#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Object.h"
#include "libquillory/TypedEnumerable.h"

namespace EnumerableTesting {

using Strings = Quillory::TypedEnumerable<std::string>;
using StringList = Quillory::Gee::ArrayList<std::string>;

// Inline, because several test files include this header and each would otherwise define the
// function again.
inline std::shared_ptr<StringList> list_of(std::vector<std::string> items) {
  return std::make_shared<StringList>(std::move(items));
}

// Returns a copy. The object has to be a StringList, as the cast is not checked.
inline std::vector<std::string> strings(const std::shared_ptr<Quillory::Object>& list) {
  return std::dynamic_pointer_cast<StringList>(list)->items();
}

}  // namespace EnumerableTesting
