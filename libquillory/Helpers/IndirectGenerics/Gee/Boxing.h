#pragma once

#include <glib.h>

#include <optional>
#include <utility>

#include "libquillory/TypeOf.h"
#include "libquillory/Value.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

// Moves items of the containers to and from Values of their registered types.
class Boxing {
 public:
  Boxing() = delete;

  template <class T>
  static Value box(const T& item) {
    return TypeTraits<T>::to_value(item);
  }

  // The Value as an item of type T; nullopt, with a warning, when it does not convert (a text for
  // a list of numbers, an object of another class).
  template <class T>
  static std::optional<T> unbox(const Value& value) {
    const Type type = TypeTraits<T>::type();
    if (value.holds(type)) {
      return TypeTraits<T>::from_value(value);
    }
    std::optional<Value> converted = value.convert_to(type);
    if (!converted) {
      g_warning("A value of type %s cannot be an item of type %s", value.type().name().c_str(),
                type.name().c_str());
      return std::nullopt;
    }
    return TypeTraits<T>::from_value(std::move(*converted));
  }
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
