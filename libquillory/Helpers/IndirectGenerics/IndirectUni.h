#pragma once

#include <memory>
#include <type_traits>

#include "libquillory/Type.h"

namespace Quillory::Helpers::IndirectGenerics {

// The base of objects whose one type argument is chosen at run time (an accessor per element
// type).
class IndirectUni {
 public:
  virtual ~IndirectUni() = default;
  IndirectUni(const IndirectUni&) = delete;
  IndirectUni& operator=(const IndirectUni&) = delete;

  Type a_type() const { return a_type_; }

  // A new T for the type argument; nullptr when T is no IndirectUni.
  template <class T>
  static std::shared_ptr<IndirectUni> create(Type a) {
    if constexpr (std::is_base_of_v<IndirectUni, T> && std::is_constructible_v<T, Type>) {
      return std::make_shared<T>(a);
    } else {
      return nullptr;
    }
  }

 protected:
  explicit IndirectUni(Type a) : a_type_(a) {}

 private:
  Type a_type_;
};

}  // namespace Quillory::Helpers::IndirectGenerics
