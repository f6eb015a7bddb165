#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "libquillory/Object.h"
#include "libquillory/Property.h"
#include "libquillory/Type.h"
#include "libquillory/TypeOf.h"
#include "libquillory/Value.h"

namespace Quillory {

namespace Detail {

// Types that may refer back to the class being registered (a property of the class's own type, a
// list of it) are resolved on first use, so that registration never recurses.
using TypeFunction = Type (*)();

struct PropertySpec {
  std::string name;
  TypeFunction value_type;
  Type fixed_value_type;  // used when value_type is null
  Property::Getter getter;
  Property::Setter setter;
  PropertyOptions options;
};

struct TypeSpec {
  std::string name;
  Fundamental fundamental = Fundamental::Object;
  Type parent;
  bool abstract = false;
  std::vector<Type> interfaces;  // objects: implemented; interfaces: prerequisites
  std::vector<PropertySpec> properties;
  std::vector<EnumMember> members;  // enums and flags
  std::function<std::shared_ptr<Object>()> factory;
  std::optional<std::type_index> cpp_type;
  bool generic_instance = false;
  TypeFunction element_type = nullptr;
  TypeFunction key_type = nullptr;
  TypeFunction value_type = nullptr;
};

// Registers the type described; called once per type, from a function-local static.
Type register_type(TypeSpec&& spec);

// The registered type of a C++ class, invalid when it has not registered (yet).
Type find_type_of_cpp_class(const std::type_info& info);

// "PandoraAppsExecOption" and "no-x11" give "PANDORA_APPS_EXEC_OPTION_NO_X11".
std::string enum_member_name(const std::string& type_name, const std::string& nick);

template <class S>
struct SetterArgument;
template <class C, class A>
struct SetterArgument<void (C::*)(A)> {
  using type = std::decay_t<A>;
};
template <class C, class A>
struct SetterArgument<void (C::*)(A) noexcept> {
  using type = std::decay_t<A>;
};

template <class T, class V, class G>
Property::Getter wrap_getter(G getter) {
  return [getter](const Object& object) -> Value {
    return TypeTraits<V>::to_value(std::invoke(getter, static_cast<const T&>(object)));
  };
}

template <class T, class V, class S>
Property::Setter wrap_setter(S setter) {
  return [setter](Object& object, Value&& value) {
    std::invoke(setter, static_cast<T&>(object), TypeTraits<V>::from_value(std::move(value)));
  };
}

}  // namespace Detail

// Registers a class on first use, from the class's static_type():
//
//   Quillory::Type Platform::static_type() {
//     static const Quillory::Type type =
//         Quillory::ClassBuilder<Platform, Quillory::NamedEntity>("Platform")
//             .implements<Menus::MenuObject>()
//             .property("rom-folder-root", &Platform::get_rom_folder_root,
//                       &Platform::set_rom_folder_root, {.nick = "ROM folder"})
//             .property("id", &Platform::get_id)  // read-only
//             .build();
//     return type;
//   }
//
// Properties are listed in registration order after the parent's. Getters may return by value or
// const reference; a setter receives the getter's decayed type (by value, const ref or rvalue).
// A class without a public default constructor (or abstract in C++) has no create(); give it a
// factory() to make it creatable.
template <class T, class Parent = Object>
class ClassBuilder {
  static_assert(std::is_base_of_v<Object, T>, "a registered class derives from Quillory::Object");
  static_assert(std::is_base_of_v<Parent, T>, "the parent must be a base class");

 public:
  explicit ClassBuilder(std::string name) {
    spec_.name = std::move(name);
    spec_.fundamental = Fundamental::Object;
    spec_.parent = Parent::static_type();
    spec_.cpp_type = std::type_index(typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      spec_.factory = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
    }
  }

  // Abstract: create() gives nullptr.
  ClassBuilder& abstract() {
    spec_.abstract = true;
    spec_.factory = nullptr;
    return *this;
  }

  // How create() makes an instance, for classes without a public default constructor.
  ClassBuilder& factory(std::function<std::shared_ptr<T>()> make) {
    if (!spec_.abstract) {
      spec_.factory = [make = std::move(make)] { return std::static_pointer_cast<Object>(make()); };
    }
    return *this;
  }

  // An interface (registered with InterfaceBuilder) that T implements; its prerequisites follow.
  template <class I>
  ClassBuilder& implements() {
    static_assert(std::is_base_of_v<I, T>, "the class must derive from the interface");
    spec_.interfaces.push_back(I::static_type());
    return *this;
  }

  // A readable and writable property.
  template <class G, class S>
  requires(!std::is_same_v<std::decay_t<S>, PropertyOptions>)
      ClassBuilder& property(std::string name, G getter, S setter, PropertyOptions options = {}) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    static_assert(std::is_invocable_v<S, T&, V&&>, "the setter must take the getter's type");
    spec_.properties.push_back({std::move(name), &TypeTraits<V>::type, Type(),
                                Detail::wrap_getter<T, V>(getter),
                                Detail::wrap_setter<T, V>(setter), std::move(options)});
    return *this;
  }

  // A read-only property.
  template <class G>
  ClassBuilder& property(std::string name, G getter, PropertyOptions options = {}) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    spec_.properties.push_back({std::move(name), &TypeTraits<V>::type, Type(),
                                Detail::wrap_getter<T, V>(getter), nullptr, std::move(options)});
    return *this;
  }

  // A write-only property; the setter is a member function (its argument names the type).
  template <class S>
  ClassBuilder& write_only_property(std::string name, S setter, PropertyOptions options = {}) {
    using V = typename Detail::SetterArgument<S>::type;
    spec_.properties.push_back({std::move(name), &TypeTraits<V>::type, Type(), nullptr,
                                Detail::wrap_setter<T, V>(setter), std::move(options)});
    return *this;
  }

  // A property that exchanges Values directly, for types without TypeTraits. Either accessor may
  // be empty (not readable / not writable). The setter gets a value of value_type.
  ClassBuilder& value_property(std::string name, Type value_type,
                               std::function<Value(const T&)> getter,
                               std::function<void(T&, Value&&)> setter,
                               PropertyOptions options = {}) {
    Property::Getter g;
    Property::Setter s;
    if (getter) {
      g = [getter = std::move(getter)](const Object& o) {
        return getter(static_cast<const T&>(o));
      };
    }
    if (setter) {
      s = [setter = std::move(setter)](Object& o, Value&& v) {
        setter(static_cast<T&>(o), std::move(v));
      };
    }
    spec_.properties.push_back(
        {std::move(name), nullptr, value_type, std::move(g), std::move(s), std::move(options)});
    return *this;
  }

  // Marks the type as an instantiation of a class template (ArrayList<T>, HashMap<K, V>): several
  // instantiations may share the registered name; Type::from_name gives the first registered.
  ClassBuilder& generic_instance() {
    spec_.generic_instance = true;
    return *this;
  }
  // The element type of a collection instantiation (implies generic_instance()).
  template <class E>
  ClassBuilder& element_type() {
    spec_.generic_instance = true;
    spec_.element_type = &TypeTraits<E>::type;
    return *this;
  }
  // The key and value types of a map instantiation (implies generic_instance()).
  template <class K, class V>
  ClassBuilder& map_types() {
    spec_.generic_instance = true;
    spec_.key_type = &TypeTraits<K>::type;
    spec_.value_type = &TypeTraits<V>::type;
    return *this;
  }

  Type build() { return Detail::register_type(std::move(spec_)); }

 private:
  Detail::TypeSpec spec_;
};

// Registers a C++ interface (an abstract class that registered classes also derive from):
//
//   Quillory::Type IYamlObject::static_type() {
//     static const Quillory::Type type =
//         Quillory::InterfaceBuilder<IYamlObject>("QuilloryIYamlObject").build();
//     return type;
//   }
//
// Its values hold objects (std::shared_ptr<Object>); TypeTraits<std::shared_ptr<I>> casts.
template <class I>
class InterfaceBuilder {
 public:
  explicit InterfaceBuilder(std::string name) {
    spec_.name = std::move(name);
    spec_.fundamental = Fundamental::Interface;
    spec_.parent = Type::fundamental_type(Fundamental::Interface);
    spec_.abstract = true;
    spec_.cpp_type = std::type_index(typeid(I));
  }

  // A base interface: every class implementing I implements P too.
  template <class P>
  InterfaceBuilder& prerequisite() {
    spec_.interfaces.push_back(P::static_type());
    return *this;
  }

  // Marks the interface as an instantiation of a generic interface (see ClassBuilder).
  template <class E>
  InterfaceBuilder& element_type() {
    spec_.generic_instance = true;
    spec_.element_type = &TypeTraits<E>::type;
    return *this;
  }

  Type build() { return Detail::register_type(std::move(spec_)); }

 private:
  Detail::TypeSpec spec_;
};

namespace Detail {

template <class E, Fundamental kind>
class MembersBuilder {
  static_assert(std::is_enum_v<E>);

 public:
  explicit MembersBuilder(std::string name) {
    spec_.name = std::move(name);
    spec_.fundamental = kind;
    spec_.parent = Type::fundamental_type(kind);
    spec_.abstract = true;
    spec_.cpp_type = std::type_index(typeid(E));
  }

  // A member in declaration order, with its full name and its nick.
  MembersBuilder& value(E value, std::string name, std::string nick) {
    spec_.members.push_back({static_cast<int64_t>(value), std::move(name), std::move(nick)});
    return *this;
  }
  // A member whose name is derived from the type name and the nick.
  MembersBuilder& value(E value, std::string nick) {
    std::string name = enum_member_name(spec_.name, nick);
    return this->value(value, std::move(name), std::move(nick));
  }

  Type build() { return register_type(std::move(spec_)); }

 private:
  TypeSpec spec_;
};

}  // namespace Detail

// Registers an enum: EnumBuilder<Mode>("DemoMode").value(Mode::SLOW, "slow").build().
template <class E>
using EnumBuilder = Detail::MembersBuilder<E, Fundamental::Enum>;

// Registers a flags type: members are bit values, declaration order is the written order.
template <class E>
using FlagsBuilder = Detail::MembersBuilder<E, Fundamental::Flags>;

}  // namespace Quillory
