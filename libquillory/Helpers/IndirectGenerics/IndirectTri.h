#pragma once

#include <memory>
#include <type_traits>

#include "libquillory/Type.h"

namespace Quillory::Helpers::IndirectGenerics {

// The base of objects whose three type arguments are chosen at run time.
class IndirectTri {
 public:
  virtual ~IndirectTri() = default;
  IndirectTri(const IndirectTri&) = delete;
  IndirectTri& operator=(const IndirectTri&) = delete;

  Type a_type() const { return a_type_; }
  Type b_type() const { return b_type_; }
  Type c_type() const { return c_type_; }

  // A new T for the type arguments; nullptr when T is no IndirectTri.
  template <class T>
  static std::shared_ptr<IndirectTri> create(Type a, Type b, Type c) {
    if constexpr (std::is_base_of_v<IndirectTri, T> &&
                  std::is_constructible_v<T, Type, Type, Type>) {
      return std::make_shared<T>(a, b, c);
    } else {
      return nullptr;
    }
  }

 protected:
  IndirectTri(Type a, Type b, Type c) : a_type_(a), b_type_(b), c_type_(c) {}

 private:
  Type a_type_;
  Type b_type_;
  Type c_type_;
};

}  // namespace Quillory::Helpers::IndirectGenerics
