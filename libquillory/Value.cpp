/*
 * Holds one value of a runtime type: a type tag fixes the kind, and a variant payload stores the
 * content in a wide form, so signed kinds share int64_t, unsigned kinds uint64_t, and both
 * floating kinds double. The constructor and factories pair tag and payload; the typed getters and
 * setters go through check_kind first, because reading the wrong variant alternative would throw.
 * The as_ readers skip that check and look at the payload alone. convert_to builds a value of
 * another type after type_converts allows the pair, then tests the actual content. Printing and
 * equality rely on the same pairing of tag and payload.
 */
#include "libquillory/Value.h"

#include <glib.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "libquillory/Object.h"

namespace Quillory {

namespace {

// These kinds must be the ones the constructor stores as int64_t. Boolean is in neither integer
// group, since its payload is a bool.
bool is_signed_integer(Fundamental kind) {
  switch (kind) {
    case Fundamental::Char:
    case Fundamental::Int:
    case Fundamental::Long:
    case Fundamental::Int64:
    case Fundamental::Enum:
      return true;
    default:
      return false;
  }
}

// convert_to reads the uint64_t alternative directly when this returns true, so a kind listed here
// but stored otherwise would make std::get throw.
bool is_unsigned_integer(Fundamental kind) {
  switch (kind) {
    case Fundamental::UChar:
    case Fundamental::UInt:
    case Fundamental::ULong:
    case Fundamental::UInt64:
    case Fundamental::Flags:
      return true;
    default:
      return false;
  }
}

bool is_integer(Fundamental kind) { return is_signed_integer(kind) || is_unsigned_integer(kind); }

bool is_floating(Fundamental kind) {
  return kind == Fundamental::Float || kind == Fundamental::Double;
}

// The natural range of an integer kind (enums are C ints, flags C unsigned ints, as in GLib).
struct Limits {
  // The lower bound is signed and the upper one unsigned, so a single pair can hold both INT64_MIN
  // and UINT64_MAX.
  int64_t min;
  uint64_t max;
};

// Meant for integer kinds; other kinds fall to the default range, which admits zero alone.
Limits limits_of(Fundamental kind) {
  switch (kind) {
    case Fundamental::Char:
      return {-128, 127};
    case Fundamental::UChar:
      return {0, 255};
    case Fundamental::Boolean:
      return {0, 1};
    case Fundamental::Int:
    case Fundamental::Enum:
      return {INT_MIN, static_cast<uint64_t>(INT_MAX)};
    case Fundamental::UInt:
    case Fundamental::Flags:
      return {0, UINT_MAX};
    // The width of long depends on the platform: 64 bits on 64-bit Linux, 32 on Windows. The
    // macros keep the range in step with the C type.
    case Fundamental::Long:
      return {LONG_MIN, static_cast<uint64_t>(LONG_MAX)};
    case Fundamental::ULong:
      return {0, ULONG_MAX};
    case Fundamental::Int64:
      return {INT64_MIN, static_cast<uint64_t>(INT64_MAX)};
    case Fundamental::UInt64:
      return {0, UINT64_MAX};
    default:
      return {0, 0};
  }
}

// The returned pointer is used after the local t is gone, so Type::name() must refer to a string
// that outlives it.
const char* kind_name(Fundamental kind) {
  Type t = Type::fundamental_type(kind);
  return t ? t.name().c_str() : "invalid";
}

}  // namespace

// Gives the type its zero content: false, 0, a null string, a null object, an invalid type or an
// invalid date. The alternative chosen here is the one the getters later ask std::get for, so a
// change to one case must be matched in the getter, the setter and the factory of that kind.
Value::Value(Type type) : type_(type) {
  switch (type.fundamental()) {
    case Fundamental::Invalid:
      break;
    case Fundamental::Boolean:
      payload_ = false;
      break;
    case Fundamental::Char:
    case Fundamental::Int:
    case Fundamental::Long:
    case Fundamental::Int64:
    case Fundamental::Enum:
      payload_ = int64_t{0};
      break;
    case Fundamental::UChar:
    case Fundamental::UInt:
    case Fundamental::ULong:
    case Fundamental::UInt64:
    case Fundamental::Flags:
      payload_ = uint64_t{0};
      break;
    case Fundamental::Float:
    case Fundamental::Double:
      payload_ = 0.0;
      break;
    case Fundamental::String:
      // An empty optional means a null string, which differs from an empty text.
      payload_ = std::optional<std::string>();
      break;
    case Fundamental::Object:
    case Fundamental::Interface:
      payload_ = std::shared_ptr<Object>();
      break;
    case Fundamental::TypeValue:
      payload_ = Type();
      break;
    case Fundamental::Date:
      payload_ = Glib::Date();
      break;
  }
}

Value Value::from_bool(bool value) {
  return Value(Type::fundamental_type(Fundamental::Boolean), value);
}
// Plain char is unsigned on some platforms. Going through signed char makes the byte 0xFF become
// -1 everywhere, which keeps the number within the Char range of -128 to 127.
Value Value::from_char(char value) {
  return Value(Type::fundamental_type(Fundamental::Char), int64_t{static_cast<signed char>(value)});
}
Value Value::from_uchar(unsigned char value) {
  return Value(Type::fundamental_type(Fundamental::UChar), uint64_t{value});
}
Value Value::from_int(int value) {
  return Value(Type::fundamental_type(Fundamental::Int), int64_t{value});
}
Value Value::from_uint(unsigned value) {
  return Value(Type::fundamental_type(Fundamental::UInt), uint64_t{value});
}
Value Value::from_long(long value) {
  return Value(Type::fundamental_type(Fundamental::Long), int64_t{value});
}
Value Value::from_ulong(unsigned long value) {
  return Value(Type::fundamental_type(Fundamental::ULong), uint64_t{value});
}
Value Value::from_int64(int64_t value) {
  return Value(Type::fundamental_type(Fundamental::Int64), value);
}
Value Value::from_uint64(uint64_t value) {
  return Value(Type::fundamental_type(Fundamental::UInt64), value);
}
// Widening float to double is exact, so get_float returns the same number.
Value Value::from_float(float value) {
  return Value(Type::fundamental_type(Fundamental::Float), static_cast<double>(value));
}
Value Value::from_double(double value) {
  return Value(Type::fundamental_type(Fundamental::Double), value);
}
Value Value::from_string(std::optional<std::string> value) {
  return Value(Type::fundamental_type(Fundamental::String), std::move(value));
}
// A null pointer becomes a null string; it must be tested first because std::string can't be built
// from one.
Value Value::from_string(const char* value) {
  return from_string(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
}
Value Value::null_string() { return from_string(std::optional<std::string>()); }

// Checks the type but not the number: a value with no matching member is kept and later prints as
// "(no member)". A type that isn't an enum logs a critical and gives an invalid Value.
Value Value::from_enum(Type enum_type, int64_t value) {
  if (!enum_type.is_enum()) {
    g_critical("Value::from_enum: %s is not an enum type", enum_type.name().c_str());
    return Value();
  }
  return Value(enum_type, value);
}

Value Value::from_flags(Type flags_type, uint64_t value) {
  if (!flags_type.is_flags()) {
    g_critical("Value::from_flags: %s is not a flags type", flags_type.name().c_str());
    return Value();
  }
  return Value(flags_type, value);
}

// Only the declared type is checked. The instance is not compared with it, as set_object does, so
// the caller must pass one that fits; null is accepted.
Value Value::from_object(Type type, std::shared_ptr<Object> object) {
  if (!type.holds_object()) {
    g_critical("Value::from_object: %s is not an object type", type.name().c_str());
    return Value();
  }
  return Value(type, std::move(object));
}

Value Value::from_object(std::shared_ptr<Object> object) {
  // The type is read in its own statement, before the pointer is moved from. A null object has no
  // type to ask, so it gets the base Object type.
  Type type = object != nullptr ? object->get_type() : Object::static_type();
  return Value(type, std::move(object));
}

Value Value::from_gtype(Type value) {
  return Value(Type::fundamental_type(Fundamental::TypeValue), value);
}

Value Value::from_date(const Glib::Date& value) {
  return Value(Type::fundamental_type(Fundamental::Date), value);
}

// Tests the kind exactly, with no conversion: get_long on an Int value fails. Invalid in b or c
// marks an unused slot. A mismatch logs a critical that names only kind a, and the caller then
// returns its neutral value or leaves the payload alone.
bool Value::check_kind(const char* function, Fundamental a, Fundamental b, Fundamental c) const {
  const Fundamental kind = type_.fundamental();
  if (kind == a || (b != Fundamental::Invalid && kind == b) ||
      (c != Fundamental::Invalid && kind == c)) {
    return true;
  }
  g_critical("%s: value of type '%s' does not hold a %s", function,
             type_ ? type_.name().c_str() : "(invalid)", kind_name(a));
  return false;
}

// The && stops before std::get on a mismatch, so the wrong kind reads as false instead of
// throwing.
bool Value::get_bool() const {
  return check_kind("Value::get_bool", Fundamental::Boolean) && std::get<bool>(payload_);
}
char Value::get_char() const {
  return check_kind("Value::get_char", Fundamental::Char)
             ? static_cast<char>(std::get<int64_t>(payload_))
             : '\0';
}
unsigned char Value::get_uchar() const {
  return check_kind("Value::get_uchar", Fundamental::UChar)
             ? static_cast<unsigned char>(std::get<uint64_t>(payload_))
             : 0;
}
// The cast back to int loses nothing for content that came from an int or passed the range test in
// convert_to. The other narrow getters rest on the same rule.
int Value::get_int() const {
  return check_kind("Value::get_int", Fundamental::Int)
             ? static_cast<int>(std::get<int64_t>(payload_))
             : 0;
}
unsigned Value::get_uint() const {
  return check_kind("Value::get_uint", Fundamental::UInt)
             ? static_cast<unsigned>(std::get<uint64_t>(payload_))
             : 0;
}
long Value::get_long() const {
  return check_kind("Value::get_long", Fundamental::Long)
             ? static_cast<long>(std::get<int64_t>(payload_))
             : 0;
}
unsigned long Value::get_ulong() const {
  return check_kind("Value::get_ulong", Fundamental::ULong)
             ? static_cast<unsigned long>(std::get<uint64_t>(payload_))
             : 0;
}
int64_t Value::get_int64() const {
  return check_kind("Value::get_int64", Fundamental::Int64) ? std::get<int64_t>(payload_) : 0;
}
uint64_t Value::get_uint64() const {
  return check_kind("Value::get_uint64", Fundamental::UInt64) ? std::get<uint64_t>(payload_) : 0;
}
float Value::get_float() const {
  return check_kind("Value::get_float", Fundamental::Float)
             ? static_cast<float>(std::get<double>(payload_))
             : 0.0f;
}
double Value::get_double() const {
  return check_kind("Value::get_double", Fundamental::Double) ? std::get<double>(payload_) : 0.0;
}

// Returns a reference into the payload, which lasts only until this value is changed or destroyed.
// On a mismatch it refers to a static null string, allocated once and not freed, so it stays
// usable even during program exit.
const std::optional<std::string>& Value::get_string() const {
  static const auto* null = new std::optional<std::string>();
  return check_kind("Value::get_string", Fundamental::String)
             ? std::get<std::optional<std::string>>(payload_)
             : *null;
}

// Folds three cases into an empty text: a null string, an empty string and a value of the wrong
// kind. The last also logs, through get_string.
const std::string& Value::get_string_or_empty() const {
  static const auto* empty = new std::string();
  const std::optional<std::string>& text = get_string();
  return text ? *text : *empty;
}

// Moves the text out, so it can be called only on an rvalue. The optional itself stays engaged,
// which means is_null on the emptied value still reports false if there was text; its content is
// then unspecified.
std::optional<std::string> Value::take_string() && {
  if (!check_kind("Value::take_string", Fundamental::String)) {
    return std::nullopt;
  }
  return std::move(std::get<std::optional<std::string>>(payload_));
}

int64_t Value::get_enum() const {
  return check_kind("Value::get_enum", Fundamental::Enum) ? std::get<int64_t>(payload_) : 0;
}
uint64_t Value::get_flags() const {
  return check_kind("Value::get_flags", Fundamental::Flags) ? std::get<uint64_t>(payload_) : 0;
}

// Object and Interface values share one payload form, so either kind is accepted. The reference
// follows the same lifetime rule as that of get_string.
const std::shared_ptr<Object>& Value::get_object() const {
  static const auto* null = new std::shared_ptr<Object>();
  return check_kind("Value::get_object", Fundamental::Object, Fundamental::Interface)
             ? std::get<std::shared_ptr<Object>>(payload_)
             : *null;
}

Type Value::get_gtype() const {
  return check_kind("Value::get_gtype", Fundamental::TypeValue) ? std::get<Type>(payload_) : Type();
}

const Glib::Date& Value::get_date() const {
  static const auto* invalid = new Glib::Date();
  return check_kind("Value::get_date", Fundamental::Date) ? std::get<Glib::Date>(payload_)
                                                          : *invalid;
}

// The setters replace the content but not the type. On a mismatch the old content stays, so a
// value can't change kind by being set.
void Value::set_bool(bool value) {
  if (check_kind("Value::set_bool", Fundamental::Boolean)) payload_ = value;
}
void Value::set_char(char value) {
  if (check_kind("Value::set_char", Fundamental::Char))
    payload_ = int64_t{static_cast<signed char>(value)};
}
void Value::set_uchar(unsigned char value) {
  if (check_kind("Value::set_uchar", Fundamental::UChar)) payload_ = uint64_t{value};
}
void Value::set_int(int value) {
  if (check_kind("Value::set_int", Fundamental::Int)) payload_ = int64_t{value};
}
void Value::set_uint(unsigned value) {
  if (check_kind("Value::set_uint", Fundamental::UInt)) payload_ = uint64_t{value};
}
void Value::set_long(long value) {
  if (check_kind("Value::set_long", Fundamental::Long)) payload_ = int64_t{value};
}
void Value::set_ulong(unsigned long value) {
  if (check_kind("Value::set_ulong", Fundamental::ULong)) payload_ = uint64_t{value};
}
void Value::set_int64(int64_t value) {
  if (check_kind("Value::set_int64", Fundamental::Int64)) payload_ = value;
}
void Value::set_uint64(uint64_t value) {
  if (check_kind("Value::set_uint64", Fundamental::UInt64)) payload_ = value;
}
void Value::set_float(float value) {
  if (check_kind("Value::set_float", Fundamental::Float)) payload_ = static_cast<double>(value);
}
void Value::set_double(double value) {
  if (check_kind("Value::set_double", Fundamental::Double)) payload_ = value;
}
void Value::set_string(std::optional<std::string> value) {
  if (check_kind("Value::set_string", Fundamental::String)) payload_ = std::move(value);
}
void Value::set_enum(int64_t value) {
  if (check_kind("Value::set_enum", Fundamental::Enum)) payload_ = value;
}
void Value::set_flags(uint64_t value) {
  if (check_kind("Value::set_flags", Fundamental::Flags)) payload_ = value;
}
// The object must be an instance of the declared type or a subtype; otherwise the old object is
// kept. Null fits any object type.
void Value::set_object(std::shared_ptr<Object> object) {
  if (!check_kind("Value::set_object", Fundamental::Object, Fundamental::Interface)) {
    return;
  }
  if (object != nullptr && !object->get_type().is_a(type_)) {
    g_critical("Value::set_object: object of type '%s' is not a '%s'",
               object->get_type().name().c_str(), type_.name().c_str());
    return;
  }
  payload_ = std::move(object);
}
void Value::set_gtype(Type value) {
  if (check_kind("Value::set_gtype", Fundamental::TypeValue)) payload_ = value;
}
void Value::set_date(const Glib::Date& value) {
  if (check_kind("Value::set_date", Fundamental::Date)) payload_ = value;
}

int64_t Value::as_int64() const {
  if (const auto* b = std::get_if<bool>(&payload_)) return *b ? 1 : 0;
  if (const auto* i = std::get_if<int64_t>(&payload_)) return *i;
  if (const auto* u = std::get_if<uint64_t>(&payload_)) return static_cast<int64_t>(*u);
  if (const auto* d = std::get_if<double>(&payload_)) return static_cast<int64_t>(*d);
  return 0;
}

uint64_t Value::as_uint64() const {
  // Unsigned content is returned directly. Other content goes through as_int64, so a signed -1
  // becomes UINT64_MAX.
  if (const auto* u = std::get_if<uint64_t>(&payload_)) return *u;
  return static_cast<uint64_t>(as_int64());
}

double Value::as_double() const {
  if (const auto* d = std::get_if<double>(&payload_)) return *d;
  // Must come before the fallback: through as_int64, UINT64_MAX would turn into -1.0.
  if (const auto* u = std::get_if<uint64_t>(&payload_)) return static_cast<double>(*u);
  return static_cast<double>(as_int64());
}

// Only strings and objects can be null. Zero, an invalid date, an invalid type and an invalid
// Value all give false.
bool Value::is_null() const {
  if (const auto* s = std::get_if<std::optional<std::string>>(&payload_)) return !s->has_value();
  if (const auto* o = std::get_if<std::shared_ptr<Object>>(&payload_)) return *o == nullptr;
  return false;
}

// Answers for the types alone, so true means a conversion may work; convert_to can still refuse
// because of the content. Invalid types convert to nothing, not even to each other.
bool Value::type_converts(Type from, Type to) {
  if (!from || !to) {
    return false;
  }
  if (from == to) {
    return true;
  }
  const Fundamental f = from.fundamental();
  const Fundamental t = to.fundamental();
  if (to.holds_object()) {
    // The instance decides; at type level any object type may hold a fitting instance.
    return from.holds_object();
  }
  if (t == Fundamental::Enum || t == Fundamental::Flags) {
    // Only plain integers can become an enum or flags value. Two different enum types don't
    // convert into each other, and booleans and floating numbers are refused.
    return is_integer(f) && f != Fundamental::Enum && f != Fundamental::Flags;
  }
  if (to.is_numeric()) {
    return from.is_numeric();
  }
  return false;
}

// Returns nullopt when the content doesn't fit, instead of clamping or wrapping it: Int 200 to
// Char is refused, since 200 is above 127. The source value is left unchanged.
std::optional<Value> Value::convert_to(Type target) const {
  if (!type_ || !target) {
    return std::nullopt;
  }
  if (type_ == target) {
    return *this;
  }
  if (!type_converts(type_, target)) {
    return std::nullopt;
  }
  const Fundamental from = type_.fundamental();
  const Fundamental to = target.fundamental();

  if (target.holds_object()) {
    const auto& object = std::get<std::shared_ptr<Object>>(payload_);
    // The instance's own type is tested, not the declared one, so a value declared as a base type
    // converts to a subtype when its object is one. A null object passes, and the result shares
    // the same instance.
    if (object != nullptr && !object->get_type().is_a(target)) {
      return std::nullopt;
    }
    return Value(target, object);
  }

  if (is_floating(to)) {
    const double d = as_double();
    // A finite number beyond the float range, such as 1e39, is refused before the cast. Infinity
    // and NaN pass, because float can represent them.
    if (to == Fundamental::Float && std::isfinite(d) &&
        std::fabs(d) > std::numeric_limits<float>::max()) {
      return std::nullopt;
    }
    // Rounding to float here makes the payload equal to what from_float would store: the double
    // 0.1 becomes about 0.10000000149.
    return Value(target, to == Fundamental::Float ? static_cast<double>(static_cast<float>(d)) : d);
  }

  if (to == Fundamental::Boolean) {
    // Floating content is compared before any truncation, so 0.5 gives true rather than being cut
    // to 0.
    return Value(target, is_floating(from) ? as_double() != 0.0 : as_int64() != 0);
  }

  // An integer kind: the number must fit the target's natural range.
  const Limits limits = limits_of(to);
  // The number is held as a sign plus one of two variables, so that the whole span from INT64_MIN
  // to UINT64_MAX can be compared without wrapping.
  bool negative = false;
  int64_t signed_value = 0;
  uint64_t unsigned_value = 0;
  if (is_floating(from)) {
    // The fraction goes before the range test: 255.9 fits UChar as 255, -0.5 fits as 0, and 300.7
    // is refused as 300.
    const double d = std::trunc(as_double());
    // Rejects NaN, infinity and anything the integer casts below can't represent. The 2^64 test is
    // needed because UINT64_MAX rounds up to 2^64 as a double, so the last comparison would let
    // 2^64 through. INT64_MAX likewise rounds to 2^63; that number passes here and is caught by
    // the exact integer test further down.
    if (!std::isfinite(d) || d < static_cast<double>(limits.min) || d >= std::ldexp(1.0, 64) ||
        d > static_cast<double>(limits.max)) {
      return std::nullopt;
    }
    negative = d < 0;
    if (negative) {
      signed_value = static_cast<int64_t>(d);
    } else {
      unsigned_value = static_cast<uint64_t>(d);
    }
  } else if (is_unsigned_integer(from)) {
    unsigned_value = std::get<uint64_t>(payload_);
  } else {
    // Reached by signed kinds and by Boolean, which as_int64 turns into 0 or 1.
    signed_value = as_int64();
    negative = signed_value < 0;
    if (!negative) {
      unsigned_value = static_cast<uint64_t>(signed_value);
    }
  }
  // Only the bound on the number's own side matters. For an unsigned target the minimum is 0, so
  // each negative number stops here and unsigned_value is known to be set below.
  if (negative ? signed_value < limits.min : unsigned_value > limits.max) {
    return std::nullopt;
  }
  if (is_unsigned_integer(to)) {
    return Value(target, unsigned_value);
  }
  // The cast can't overflow, since the maximum of a signed target is at most INT64_MAX.
  return Value(target, negative ? signed_value : static_cast<int64_t>(unsigned_value));
}

std::string Value::contents_to_string() const {
  char buffer[64];
  switch (type_.fundamental()) {
    case Fundamental::Invalid:
      return "(invalid)";
    case Fundamental::Boolean:
      return std::get<bool>(payload_) ? "true" : "false";
    case Fundamental::Char: {
      const auto c = std::get<int64_t>(payload_);
      // Printable ASCII shows the character and its number, as in 'A' (65); others show just the
      // number, so a newline gives 10 and doesn't break the output.
      if (c >= 32 && c < 127) {
        std::snprintf(buffer, sizeof buffer, "'%c' (%lld)", static_cast<char>(c),
                      static_cast<long long>(c));
      } else {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(c));
      }
      return buffer;
    }
    case Fundamental::Int:
    case Fundamental::Long:
    case Fundamental::Int64:
      return std::to_string(std::get<int64_t>(payload_));
    case Fundamental::UChar:
    case Fundamental::UInt:
    case Fundamental::ULong:
    case Fundamental::UInt64:
      return std::to_string(std::get<uint64_t>(payload_));
    case Fundamental::Float:
    case Fundamental::Double:
      // Seventeen significant digits are enough to tell any two doubles apart, at the price of
      // output such as 0.10000000000000001 for 0.1.
      std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(payload_));
      return buffer;
    case Fundamental::String: {
      const auto& text = std::get<std::optional<std::string>>(payload_);
      // The quotes separate a string whose text is NULL from a null one. The text is not escaped.
      return text ? "\"" + *text + "\"" : "NULL";
    }
    case Fundamental::Enum: {
      const int64_t v = std::get<int64_t>(payload_);
      const EnumMember* member = type_.member_by_value(v);
      return member != nullptr ? member->nick + " (" + std::to_string(v) + ")"
                               : std::to_string(v) + " (no member)";
    }
    case Fundamental::Flags: {
      const uint64_t v = std::get<uint64_t>(payload_);
      std::string text;
      for (const EnumMember& member : type_.members()) {
        const auto bits = static_cast<uint64_t>(member.value);
        // A member made of several bits is listed only when all of them are set. With members a =
        // 1 and b = 2, the value 3 gives "a|b (0x3)", while 4 gives "(0x4)": bits that no member
        // covers show only in the hex number.
        if ((v & bits) == bits) {
          text += text.empty() ? "" : "|";
          text += member.nick;
        }
      }
      std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(v));
      return (text.empty() ? std::string() : text + " ") + "(" + buffer + ")";
    }
    case Fundamental::Object:
    case Fundamental::Interface: {
      const auto& object = std::get<std::shared_ptr<Object>>(payload_);
      if (object == nullptr) {
        return "NULL";
      }
      std::snprintf(buffer, sizeof buffer, "%p", static_cast<const void*>(object.get()));
      return std::string(buffer) + " (" + object->get_type().name() + ")";
    }
    case Fundamental::TypeValue: {
      const Type t = std::get<Type>(payload_);
      return t ? t.name() : "(invalid type)";
    }
    case Fundamental::Date: {
      const auto& date = std::get<Glib::Date>(payload_);
      // GLib's date fields can be read only from a valid date, so this test has to come first.
      if (!date.valid()) {
        return "(invalid date)";
      }
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(date.get_year()),
                    static_cast<int>(date.get_month_as_int()), static_cast<int>(date.get_day()));
      return buffer;
    }
  }
  // The switch has no default, so a kind added to Fundamental without a case of its own ends up
  // here.
  return "?";
}

std::string Value::to_debug_string() const {
  if (!type_) {
    return "(invalid value)";
  }
  return type_.name() + " " + contents_to_string();
}

// No conversion takes place: Int 1 and Long 1 differ because their types do. Objects are equal
// only if they are the same instance, a null string differs from an empty one, and NaN doesn't
// equal itself.
bool operator==(const Value& a, const Value& b) {
  if (a.type_ != b.type_ || a.payload_.index() != b.payload_.index()) {
    return false;
  }
  if (const auto* da = std::get_if<Glib::Date>(&a.payload_)) {
    const auto& db = std::get<Glib::Date>(b.payload_);
    // GLib can't compare invalid dates, so they are settled here: two invalid dates are equal, and
    // an invalid one never equals a valid one.
    if (!da->valid() || !db.valid()) {
      return da->valid() == db.valid();
    }
    return da->compare(db) == 0;
  }
  return a.payload_ == b.payload_;
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
  return out << value.to_debug_string();
}

}  // namespace Quillory
