#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "libquillory/Type.h"

namespace Quillory {
class Object;
}

namespace Quillory::Helpers::IndirectGenerics::Gee {

// The registered types of the collection library: its interfaces, the abstract kinds that can be
// asked for by type, and the registration of each container instantiation. Instantiations share
// their registered name ("GeeArrayList") and differ in their element, key and value types.
class GeeTypes {
 public:
  GeeTypes() = delete;

  using TypeFunction = Type (*)();
  using Creator = std::function<std::shared_ptr<Object>()>;

  static Type traversable();
  static Type iterable();
  static Type collection();
  static Type list();
  static Type bidir_list();
  static Type set();
  static Type sorted_set();
  static Type multi_set();
  static Type queue();
  static Type deque();
  static Type map();
  static Type sorted_map();
  // Abstract classes that exist only to be asked for (create).
  static Type abstract_queue();
  static Type abstract_set();
  static Type abstract_multi_set();

  // Registers a container instantiation. A concrete one (with creator) can then also be made by
  // its registered name and item types (create_collection, create_map).
  static Type register_instance(std::string name, Type parent,
                                std::initializer_list<Type> interfaces,
                                const std::type_info& cpp_type, Creator creator,
                                TypeFunction element_type, TypeFunction key_type = nullptr,
                                TypeFunction value_type = nullptr);

  // A new empty container of the registered kind name for the item types; nullptr when no such
  // instantiation was registered in this program.
  static std::shared_ptr<Object> create_collection(std::string_view name, Type element_type);
  static std::shared_ptr<Object> create_map(std::string_view name, Type key_type, Type value_type);
};

}  // namespace Quillory::Helpers::IndirectGenerics::Gee
