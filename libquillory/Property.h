#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {

class Object;

struct IntRange {
  int64_t min;
  int64_t max;
};

struct UIntRange {
  uint64_t min;
  uint64_t max;
};

struct DoubleRange {
  double min;
  double max;
};

// What a class declares about a property besides its name, type and accessors. An aggregate, so
// `{.nick = "Level", .int_range = IntRange{0, 99}}` reads well at the registration.
struct PropertyOptions {
  // Every member has an initializer, so designated initializers leave any out without warnings.
  std::string nick{};
  std::string blurb{};
  std::optional<IntRange> int_range{};        // char, int, long, int64
  std::optional<UIntRange> uint_range{};      // unsigned char, unsigned, unsigned long, uint64
  std::optional<DoubleRange> double_range{};  // float, double
  // Set at creation (Type::create) only; set_property refuses it afterwards.
  bool construct_only = false;
  // Set at creation too, when given (writable later as well).
  bool construct = false;
};

// One property of a registered class, owned by the class's descriptor for the process's lifetime.
class Property {
 public:
  using Getter = std::function<Value(const Object&)>;
  // Receives a value already of the property's type, checked against range and members.
  using Setter = std::function<void(Object&, Value&&)>;

  // value_type_function, when given, names the value type on first use (registration never
  // recurses into a class that is still registering); value_type is used otherwise.
  Property(std::string name, Type value_type, Type (*value_type_function)(), Type owner_type,
           Getter getter, Setter setter, PropertyOptions options);
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  // The canonical dashed name: rom-folder-root.
  const std::string& name() const { return name_; }
  // The nick, or the name when none was given (as GLib does).
  const std::string& nick() const;
  const std::string& blurb() const { return options_.blurb; }
  Type value_type() const {
    if (value_type_function_ != nullptr) {
      value_type_ = value_type_function_();
      value_type_function_ = nullptr;
    }
    return value_type_;
  }
  // The class (or interface) that registered the property.
  Type owner_type() const { return owner_type_; }
  bool readable() const { return static_cast<bool>(getter_); }
  bool writable() const { return static_cast<bool>(setter_); }
  bool readable_and_writable() const { return readable() && writable(); }
  bool construct_only() const { return options_.construct_only; }
  bool construct() const { return options_.construct || options_.construct_only; }
  const PropertyOptions& options() const { return options_; }

  // A value of the property's type that the property accepts as it stands: within the declared
  // range, a member of the enum, only member bits of the flags, an object of the right type.
  bool accepts(const Value& value) const;
  // The value converted to the property's type and accepted; nullopt otherwise.
  std::optional<Value> coerce(const Value& value) const;

  // Raw access without any check; Object::get_property / set_property are the checked forms.
  Value read(const Object& object) const { return getter_(object); }
  void write(Object& object, Value&& value) const { setter_(object, std::move(value)); }

 private:
  std::string name_;
  mutable Type value_type_;
  mutable Type (*value_type_function_)();
  Type owner_type_;
  Getter getter_;
  Setter setter_;
  PropertyOptions options_;
};

}  // namespace Quillory
