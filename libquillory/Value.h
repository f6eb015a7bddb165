#pragma once

#include <glibmm/date.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "libquillory/Type.h"

namespace Quillory {

class Object;

// A type and a payload, as a GValue is elsewhere. Strings are nullable (NULL and "" differ); a NULL
// object value keeps its declared type. Moving is cheap; copying shares objects.
class Value {
 public:
  // The invalid value: no type.
  Value() = default;
  // The type's default: NULL string or object, 0, false, an invalid date, the invalid type.
  explicit Value(Type type);

  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  Value& operator=(const Value&) = default;
  Value& operator=(Value&&) noexcept = default;

  // Typed makers of the fundamental kinds.
  static Value from_bool(bool value);
  static Value from_char(char value);
  static Value from_uchar(unsigned char value);
  static Value from_int(int value);
  static Value from_uint(unsigned value);
  static Value from_long(long value);
  static Value from_ulong(unsigned long value);
  static Value from_int64(int64_t value);
  static Value from_uint64(uint64_t value);
  static Value from_float(float value);
  static Value from_double(double value);
  static Value from_string(std::optional<std::string> value);
  static Value from_string(const char* value);  // nullptr gives NULL
  static Value null_string();
  // An enum value of a registered enum type (or a flags value of a flags type).
  static Value from_enum(Type enum_type, int64_t value);
  static Value from_flags(Type flags_type, uint64_t value);
  // An object value declared as type (an object or interface type); the object may be nullptr.
  static Value from_object(Type type, std::shared_ptr<Object> object);
  // An object value declared as the object's own type (GObject for nullptr).
  static Value from_object(std::shared_ptr<Object> object);
  static Value from_gtype(Type value);
  static Value from_date(const Glib::Date& value);

  Type type() const { return type_; }
  bool is_valid() const { return type_.is_valid(); }
  Fundamental fundamental() const { return type_.fundamental(); }
  // Exactly of type t.
  bool holds(Type t) const { return type_ == t; }
  // Its type is-a t (ancestors, interfaces).
  bool holds_a(Type t) const { return type_.is_a(t); }

  // Getters; a value of another kind logs a critical message and gives the default.
  bool get_bool() const;
  char get_char() const;
  unsigned char get_uchar() const;
  int get_int() const;
  unsigned get_uint() const;
  long get_long() const;
  unsigned long get_ulong() const;
  int64_t get_int64() const;
  uint64_t get_uint64() const;
  float get_float() const;
  double get_double() const;
  const std::optional<std::string>& get_string() const;
  // Moves the text out (a string value only; else critical and NULL).
  std::optional<std::string> take_string() &&;
  // "" for NULL.
  const std::string& get_string_or_empty() const;
  int64_t get_enum() const;
  uint64_t get_flags() const;
  const std::shared_ptr<Object>& get_object() const;
  template <class T>
  std::shared_ptr<T> get_object_as() const {
    return std::dynamic_pointer_cast<T>(get_object());
  }
  Type get_gtype() const;
  const Glib::Date& get_date() const;

  // Setters keep the value's type; a value of another kind logs a critical message, unchanged.
  void set_bool(bool value);
  void set_char(char value);
  void set_uchar(unsigned char value);
  void set_int(int value);
  void set_uint(unsigned value);
  void set_long(long value);
  void set_ulong(unsigned long value);
  void set_int64(int64_t value);
  void set_uint64(uint64_t value);
  void set_float(float value);
  void set_double(double value);
  void set_string(std::optional<std::string> value);
  void set_enum(int64_t value);
  void set_flags(uint64_t value);
  // The object must be nullptr or of the value's type (else critical, unchanged).
  void set_object(std::shared_ptr<Object> object);
  void set_gtype(Type value);
  void set_date(const Glib::Date& value);

  // Any integer-like kind (char, ints, boolean, enum, flags) as a signed / unsigned number, and
  // any numeric kind as a double. Meant for generic code; no range checks.
  int64_t as_int64() const;
  uint64_t as_uint64() const;
  double as_double() const;

  // NULL string, NULL object; false for every other kind.
  bool is_null() const;

  // This value as type target: itself when of that type; numbers convert among themselves (in the
  // target's range, doubles truncated to integers), an integer to an enum or flags type, an object
  // (or NULL) to a type it is-a. nullopt when it does not convert. No member or declared-range
  // check: that is the property's business.
  std::optional<Value> convert_to(Type target) const;
  // Whether convert_to(target) would succeed, ignoring ranges (a type-level question).
  static bool type_converts(Type from, Type to);

  // gint 3, gchararray "a", gchararray NULL, Platform 0x55e0 (Platform), DataPlatformType rom (1)
  // ...
  std::string to_debug_string() const;
  // The payload's text without the type: 3, "a", NULL, rom, ...
  std::string contents_to_string() const;

  // Same type and equal payload; objects by identity, doubles exactly.
  friend bool operator==(const Value& a, const Value& b);
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

 private:
  using Payload =
      std::variant<std::monostate, bool, int64_t, uint64_t, double, std::optional<std::string>,
                   std::shared_ptr<Object>, Type, Glib::Date>;

  Value(Type type, Payload payload) : type_(type), payload_(std::move(payload)) {}
  bool check_kind(const char* function, Fundamental a, Fundamental b = Fundamental::Invalid,
                  Fundamental c = Fundamental::Invalid) const;

  Type type_;
  Payload payload_;
};

std::ostream& operator<<(std::ostream& out, const Value& value);

// A construct property for Type::create(): the property's name and its value.
struct ConstructProperty {
  std::string_view name;
  Value value;
};

}  // namespace Quillory
