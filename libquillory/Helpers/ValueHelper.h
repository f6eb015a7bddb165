#pragma once

#include <utility>

#include "libquillory/TypeOf.h"
#include "libquillory/Value.h"

namespace Quillory::Helpers {

// Moves a C++ value to and from a Value of its registered type (see TypeTraits for the types).
class ValueHelper {
 public:
  ValueHelper() = delete;

  // A Value of T's type holding value.
  template <class T>
  static Value populate_value(const T& value) {
    return TypeTraits<T>::to_value(value);
  }

  // The value as T. The Value's type is not compared with T: a Value of another kind gives T's
  // default after a critical message; an object of another class gives nullptr.
  template <class T>
  static T extract_value(const Value& value) {
    return TypeTraits<T>::from_value(value);
  }
  template <class T>
  static T extract_value(Value&& value) {
    return TypeTraits<T>::from_value(std::move(value));
  }
};

}  // namespace Quillory::Helpers
