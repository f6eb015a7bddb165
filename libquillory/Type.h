#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillory {

class Object;
class Property;
class Value;

namespace Detail {
struct TypeData;
}

// What kind of value a type holds; every registered type has one.
enum class Fundamental : uint8_t {
  Invalid,
  Interface,
  Char,
  UChar,
  Boolean,
  Int,
  UInt,
  Long,
  ULong,
  Int64,
  UInt64,
  Enum,
  Flags,
  Float,
  Double,
  String,
  Object,
  Date,
  TypeValue,
};

// One member of an enum or flags type.
struct EnumMember {
  int64_t value;
  std::string name;  // DATA_PLATFORM_TYPE_ROM
  std::string nick;  // rom
};

// A construct property handed to Type::create().
struct ConstructProperty;

// A cheap handle on a registered type; Type{} is the invalid type.
class Type {
 public:
  constexpr Type() = default;
  explicit constexpr Type(const Detail::TypeData* data) : data_(data) {}

  bool is_valid() const { return data_ != nullptr; }
  explicit operator bool() const { return data_ != nullptr; }

  // The registered name; the empty string for the invalid type.
  const std::string& name() const;
  Fundamental fundamental() const;
  Type parent() const;
  bool is_abstract() const;

  bool is_object() const { return fundamental() == Fundamental::Object; }
  bool is_interface() const { return fundamental() == Fundamental::Interface; }
  bool is_enum() const { return fundamental() == Fundamental::Enum; }
  bool is_flags() const { return fundamental() == Fundamental::Flags; }
  // An object or interface type: its values hold objects.
  bool holds_object() const { return is_object() || is_interface(); }
  // Integer, boolean, enum, flags or floating-point kinds.
  bool is_numeric() const;

  // The type itself, an ancestor, or an interface it (or an ancestor) implements.
  bool is_a(Type other) const;
  // Every interface the type implements, its ancestors' and prerequisites' included, in
  // registration order (ancestors' first).
  const std::vector<Type>& interfaces() const;
  bool implements(Type interface_type) const;
  // An interface type's prerequisites (its base interfaces and Object).
  const std::vector<Type>& prerequisites() const;

  // Enum and flags members in declaration order; empty for other kinds.
  const std::vector<EnumMember>& members() const;
  const EnumMember* member_by_value(int64_t value) const;
  const EnumMember* member_by_name(std::string_view name) const;
  const EnumMember* member_by_nick(std::string_view nick) const;
  // For flags: the union of all member bits.
  uint64_t flags_mask() const;

  // The topmost ancestor's properties first, then each subclass's, each in registration order.
  const std::vector<const Property*>& list_properties() const;
  // Exact name first, then the name with '_' read as '-'; ancestors included. nullptr when none.
  const Property* find_property(std::string_view name) const;

  // Whether create() can make an instance: concrete and default-constructible (or given a factory).
  bool is_instantiable() const;
  // A new instance; nullptr for abstract types and types without a default constructor.
  std::shared_ptr<Object> create() const;
  // A new instance with construct properties set before anyone else sees it (construct-only ones
  // included). A property that is refused leaves its default and logs the warning of set_property.
  std::shared_ptr<Object> create(std::initializer_list<ConstructProperty> properties) const;

  // Item types of container types (collection instantiations); invalid for everything else.
  // Inherited from the parent when a subclass does not set its own.
  Type element_type() const;
  Type key_type() const;
  Type value_type() const;
  // Whether the type was registered as an instantiation of a class template.
  bool is_generic_instance() const;

  // A registered type by name; invalid when none. Types register on first use, so a class
  // registers before its name can be looked up. Generic instantiations sharing a name: the first.
  static Type from_name(std::string_view name);
  // The fundamental types ("gint", "gchararray", "GObject", "GEnum", ...).
  static Type fundamental_type(Fundamental kind);

  const Detail::TypeData* data() const { return data_; }

  friend bool operator==(Type a, Type b) { return a.data_ == b.data_; }
  friend bool operator!=(Type a, Type b) { return a.data_ != b.data_; }

 private:
  const Detail::TypeData* data_ = nullptr;
};

}  // namespace Quillory

template <>
struct std::hash<Quillory::Type> {
  size_t operator()(Quillory::Type type) const noexcept {
    return std::hash<const void*>()(type.data());
  }
};
