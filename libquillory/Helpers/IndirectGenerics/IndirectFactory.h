/*
 * Finds or makes the single accessor for a class and its type arguments. The templates do only
 * what needs the concrete class: they check its base, create it and cast the result. The lookups
 * go through private non-template functions, so all instantiations share the same tables. The
 * three getters follow the same steps and differ in the number of types and in the base class.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "libquillory/Helpers/IndirectGenerics/IndirectBi.h"
#include "libquillory/Helpers/IndirectGenerics/IndirectTri.h"
#include "libquillory/Helpers/IndirectGenerics/IndirectUni.h"
#include "libquillory/Type.h"

namespace Quillory::Helpers::IndirectGenerics {

// One shared instance per class and type arguments for the whole process: every caller asking for
// the same class and types gets the same object, made once. A class that cannot be made for them
// gives nullptr, every time.
class IndirectFactory {
 public:
  IndirectFactory() = delete;

  // Looks for a slot, fills it on the first request and returns its content. A T that does not
  // derive from IndirectUni gives nullptr without touching the table.
  template <class T>
  static std::shared_ptr<T> get_uni(Type a) {
    // if constexpr drops the other branch for an unrelated T; otherwise the static_pointer_cast
    // below would not compile.
    if constexpr (!std::is_base_of_v<IndirectUni, T>) {
      return nullptr;
    } else {
      std::shared_ptr<IndirectUni>* slot = uni_slot(typeid(T), a);
      // Tests the slot, not the instance in it, so a null result from create() is remembered and
      // not tried again.
      if (slot == nullptr) {
        // create() finishes before anything is stored, so a constructor that throws leaves no slot
        // and the next call tries again.
        slot = store_uni(typeid(T), a, IndirectUni::create<T>(a));
      }
      // The cast needs no run-time check: typeid(T) is part of the key, so whatever is in this
      // slot was made as a T or is null.
      return std::static_pointer_cast<T>(*slot);
    }
  }

  // Same steps as get_uni() with two types, whose order is part of the key.
  template <class T>
  static std::shared_ptr<T> get_bi(Type a, Type b) {
    if constexpr (!std::is_base_of_v<IndirectBi, T>) {
      return nullptr;
    } else {
      std::shared_ptr<IndirectBi>* slot = bi_slot(typeid(T), a, b);
      if (slot == nullptr) {
        slot = store_bi(typeid(T), a, b, IndirectBi::create<T>(a, b));
      }
      return std::static_pointer_cast<T>(*slot);
    }
  }

  template <class T>
  static std::shared_ptr<T> get_tri(Type a, Type b, Type c) {
    if constexpr (!std::is_base_of_v<IndirectTri, T>) {
      return nullptr;
    } else {
      std::shared_ptr<IndirectTri>* slot = tri_slot(typeid(T), a, b, c);
      if (slot == nullptr) {
        slot = store_tri(typeid(T), a, b, c, IndirectTri::create<T>(a, b, c));
      }
      return std::static_pointer_cast<T>(*slot);
    }
  }

 private:
  // Returns nullptr when nothing was stored yet; otherwise the address of the table's own
  // shared_ptr, which may be empty.
  static std::shared_ptr<IndirectUni>* uni_slot(const std::type_info& cls, Type a);
  static std::shared_ptr<IndirectUni>* store_uni(const std::type_info& cls, Type a,
                                                 std::shared_ptr<IndirectUni> instance);
  static std::shared_ptr<IndirectBi>* bi_slot(const std::type_info& cls, Type a, Type b);
  static std::shared_ptr<IndirectBi>* store_bi(const std::type_info& cls, Type a, Type b,
                                               std::shared_ptr<IndirectBi> instance);
  static std::shared_ptr<IndirectTri>* tri_slot(const std::type_info& cls, Type a, Type b, Type c);
  static std::shared_ptr<IndirectTri>* store_tri(const std::type_info& cls, Type a, Type b, Type c,
                                                 std::shared_ptr<IndirectTri> instance);
};

}  // namespace Quillory::Helpers::IndirectGenerics
