/*
 * Decides which values a property can take. coerce() converts a value to the property's type and
 * then puts the result through accepts(), which checks ranges, enum members, flag bits and object
 * types. Both go through value_type(), so the first call may resolve a type that was left open at
 * registration.
 */
#include "libquillory/Property.h"

#include "libquillory/Object.h"

namespace Quillory {

Property::Property(std::string name, Type value_type, Type (*value_type_function)(),
                   Type owner_type, Getter getter, Setter setter, PropertyOptions options)
    : name_(std::move(name)),
      value_type_(value_type),
      value_type_function_(value_type_function),
      owner_type_(owner_type),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      options_(std::move(options)) {}

const std::string& Property::nick() const { return options_.nick.empty() ? name_ : options_.nick; }

bool Property::accepts(const Value& value) const {
  const Type type = value_type();
  // No conversion happens here: an int value fails against a long property even when the number
  // would fit.
  if (value.type() != type) {
    return false;
  }
  switch (type.fundamental()) {
    case Fundamental::Char:
    case Fundamental::Int:
    case Fundamental::Long:
    case Fundamental::Int64:
      if (const auto& range = options_.int_range) {
        const int64_t v = value.as_int64();
        return v >= range->min && v <= range->max;
      }
      return true;
    case Fundamental::UChar:
    case Fundamental::UInt:
    case Fundamental::ULong:
    case Fundamental::UInt64:
      if (const auto& range = options_.uint_range) {
        const uint64_t v = value.as_uint64();
        return v >= range->min && v <= range->max;
      }
      return true;
    case Fundamental::Float:
    case Fundamental::Double:
      // NaN fails both comparisons, so a declared range refuses it.
      if (const auto& range = options_.double_range) {
        const double v = value.as_double();
        return v >= range->min && v <= range->max;
      }
      return true;
    case Fundamental::Enum:
      return type.member_by_value(value.get_enum()) != nullptr;
    case Fundamental::Flags:
      // With a mask of 3, value 4 keeps a stray bit and is refused, while 0 passes.
      return (value.get_flags() & ~type.flags_mask()) == 0;
    case Fundamental::Object:
    case Fundamental::Interface: {
      const auto& object = value.get_object();
      return object == nullptr || object->get_type().is_a(type);
    }
    default:
      return true;
  }
}

std::optional<Value> Property::coerce(const Value& value) const {
  std::optional<Value> converted = value.convert_to(value_type());
  // A converted value outside the range is refused, not clamped: 120 against 0 to 99 gives
  // nullopt.
  if (converted && !accepts(*converted)) {
    return std::nullopt;
  }
  return converted;
}

}  // namespace Quillory
