#pragma once

#include <memory>
#include <type_traits>

#include "libquillory/Type.h"

namespace Quillory::Helpers::IndirectGenerics {

// The base of objects whose two type arguments are chosen at run time (an accessor per key and
// value type).
class IndirectBi {
 public:
  virtual ~IndirectBi() = default;
  IndirectBi(const IndirectBi&) = delete;
  IndirectBi& operator=(const IndirectBi&) = delete;

  Type a_type() const { return a_type_; }
  Type b_type() const { return b_type_; }

  // A new T for the type arguments; nullptr when T is no IndirectBi.
  template <class T>
  static std::shared_ptr<IndirectBi> create(Type a, Type b) {
    if constexpr (std::is_base_of_v<IndirectBi, T> && std::is_constructible_v<T, Type, Type>) {
      return std::make_shared<T>(a, b);
    } else {
      return nullptr;
    }
  }

 protected:
  IndirectBi(Type a, Type b) : a_type_(a), b_type_(b) {}

 private:
  Type a_type_;
  Type b_type_;
};

}  // namespace Quillory::Helpers::IndirectGenerics
