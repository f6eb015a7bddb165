#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "libquillory/Type.h"

namespace Quillory::Helpers::IndirectGenerics::Gee {

template <class T>
using EqualFunc = std::function<bool(const T&, const T&)>;
template <class T>
using HashFunc = std::function<std::size_t(const T&)>;
template <class T>
using CompareFunc = std::function<int(const T&, const T&)>;

// A class that orders its instances (folders and games by name, packages by id).
template <class U>
concept Comparable = requires(const U& a, const U& b) {
  { a.compare_to(b) } -> std::convertible_to<int>;
};

// A class with an equality and a hash of its own; others are compared by identity.
template <class U>
concept Hashable = requires(const U& a, const U& b) {
  { a.equal_to(b) } -> std::convertible_to<bool>;
  { a.hash() } -> std::convertible_to<std::size_t>;
};

namespace Detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
  using element = U;
};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
}  // namespace Detail

// The default equality, hash and ordering of items: texts by content, objects by identity unless
// their class is Hashable or Comparable, numbers and enums by value. A null sorts first.
class Functions {
 public:
  Functions() = delete;

  template <class T>
  static bool equal(const T& a, const T& b) {
    if constexpr (Detail::IsSharedPtr<T>::value) {
      using U = typename Detail::IsSharedPtr<T>::element;
      if (a == b) return true;
      if (!a || !b) return false;
      if constexpr (Hashable<U>) {
        return a->equal_to(*b);
      } else if constexpr (Comparable<U>) {
        return a->compare_to(*b) == 0;
      } else {
        return false;
      }
    } else {
      return a == b;
    }
  }

  template <class T>
  static std::size_t hash(const T& v) {
    if constexpr (Detail::IsSharedPtr<T>::value) {
      using U = typename Detail::IsSharedPtr<T>::element;
      if constexpr (Hashable<U>) {
        return v ? static_cast<std::size_t>(v->hash()) : 0;
      } else {
        return std::hash<const void*>()(v.get());
      }
    } else if constexpr (Detail::IsOptional<T>::value) {
      return v ? hash(*v) : 0;
    } else if constexpr (std::is_enum_v<T>) {
      return std::hash<std::underlying_type_t<T>>()(static_cast<std::underlying_type_t<T>>(v));
    } else {
      return std::hash<T>()(v);
    }
  }

  template <class T>
  static int compare(const T& a, const T& b) {
    if constexpr (Detail::IsSharedPtr<T>::value) {
      using U = typename Detail::IsSharedPtr<T>::element;
      if (a == b) return 0;
      if (!a) return -1;
      if (!b) return 1;
      if constexpr (Comparable<U>) {
        return a->compare_to(*b);
      } else {
        return std::less<const void*>()(a.get(), b.get()) ? -1 : 1;
      }
    } else if constexpr (Detail::IsOptional<T>::value) {
      if (!a || !b) return a ? 1 : (b ? -1 : 0);
      return compare(*a, *b);
    } else if constexpr (std::is_same_v<T, Type>) {
      return std::less<>()(a.data(), b.data()) ? -1 : (std::less<>()(b.data(), a.data()) ? 1 : 0);
    } else if constexpr (std::is_same_v<T, std::string>) {
      int c = a.compare(b);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
      return a < b ? -1 : (b < a ? 1 : 0);
    }
  }

  // The first item of [first, last) equal to item by equal, else by the default equality.
  template <class It, class T>
  static It find(It first, It last, const T& item,
                 const std::type_identity_t<EqualFunc<T>>& equal = {}) {
    if (equal) {
      return std::find_if(first, last, [&](const T& other) { return equal(other, item); });
    }
    return std::find_if(first, last, [&](const T& other) { return Functions::equal(other, item); });
  }
};

// Function objects for the standard containers, holding an optional caller's function.
template <class T>
struct EqualWith {
  std::shared_ptr<const EqualFunc<T>> func;
  bool operator()(const T& a, const T& b) const {
    return func ? (*func)(a, b) : Functions::equal(a, b);
  }
};

template <class T>
struct LessWith {
  // The ordering of compare; the default ordering when there is none.
  static LessWith of(CompareFunc<T> compare) {
    LessWith less;
    if (compare) less.func = std::make_shared<const CompareFunc<T>>(std::move(compare));
    return less;
  }

  std::shared_ptr<const CompareFunc<T>> func;
  bool operator()(const T& a, const T& b) const {
    return (func ? (*func)(a, b) : Functions::compare(a, b)) < 0;
  }
  int compare(const T& a, const T& b) const {
    return func ? (*func)(a, b) : Functions::compare(a, b);
  }
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
