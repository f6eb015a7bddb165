#pragma once

#include <glibmm/date.h>
#include <glibmm/ustring.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "libquillory/Object.h"
#include "libquillory/Type.h"
#include "libquillory/Value.h"

namespace Quillory {

// TypeTraits<T> maps a C++ type to its registered Type and moves values between T and Value:
//   static Type type();
//   static Value to_value(const T&);
//   static T from_value(const Value&);   // and from_value(Value&&), which may move out of it
// Defined for bool, char, signed char, unsigned char, int, unsigned, long, unsigned long,
// long long ("gint64"), unsigned long long ("guint64"), float, double, std::string,
// std::optional<std::string> (nullable), Glib::ustring, Glib::Date ("GDate"), Type ("GType"),
// registered enums and flags, and std::shared_ptr<T> of registered classes and interfaces.
// int64_t is `long` on 64-bit Linux and `long long` on the 32-bit device: declare gint64
// properties as long long to keep the registered type the same on both.
//
// An enum or flags type E registers through a function found by argument-dependent lookup,
// declared beside E (or as a friend of the class E is nested in):
//   Quillory::Type quillory_type(E);   // returns EnumBuilder<E>(...)...build() from a local static
template <class T, class Enable = void>
struct TypeTraits;

template <class T>
Type type_of() {
  return TypeTraits<T>::type();
}

namespace Detail {

template <class T, Fundamental kind, auto getter, auto maker>
struct ScalarTraits {
  static Type type() { return Type::fundamental_type(kind); }
  static Value to_value(T value) { return maker(value); }
  static T from_value(const Value& value) { return static_cast<T>((value.*getter)()); }
};

template <class T>
concept HasStaticType = requires {
  { T::static_type() } -> std::same_as<Type>;
};

}  // namespace Detail

template <>
struct TypeTraits<bool>
    : Detail::ScalarTraits<bool, Fundamental::Boolean, &Value::get_bool, &Value::from_bool> {};
template <>
struct TypeTraits<char>
    : Detail::ScalarTraits<char, Fundamental::Char, &Value::get_char, &Value::from_char> {};
template <>
struct TypeTraits<signed char> {
  static Type type() { return Type::fundamental_type(Fundamental::Char); }
  static Value to_value(signed char value) { return Value::from_char(static_cast<char>(value)); }
  static signed char from_value(const Value& value) {
    return static_cast<signed char>(value.get_char());
  }
};
template <>
struct TypeTraits<unsigned char> : Detail::ScalarTraits<unsigned char, Fundamental::UChar,
                                                        &Value::get_uchar, &Value::from_uchar> {};
template <>
struct TypeTraits<int>
    : Detail::ScalarTraits<int, Fundamental::Int, &Value::get_int, &Value::from_int> {};
template <>
struct TypeTraits<unsigned>
    : Detail::ScalarTraits<unsigned, Fundamental::UInt, &Value::get_uint, &Value::from_uint> {};
template <>
struct TypeTraits<long>
    : Detail::ScalarTraits<long, Fundamental::Long, &Value::get_long, &Value::from_long> {};
template <>
struct TypeTraits<unsigned long> : Detail::ScalarTraits<unsigned long, Fundamental::ULong,
                                                        &Value::get_ulong, &Value::from_ulong> {};
template <>
struct TypeTraits<long long> {
  static Type type() { return Type::fundamental_type(Fundamental::Int64); }
  static Value to_value(long long value) { return Value::from_int64(value); }
  static long long from_value(const Value& value) { return value.get_int64(); }
};
template <>
struct TypeTraits<unsigned long long> {
  static Type type() { return Type::fundamental_type(Fundamental::UInt64); }
  static Value to_value(unsigned long long value) { return Value::from_uint64(value); }
  static unsigned long long from_value(const Value& value) { return value.get_uint64(); }
};
template <>
struct TypeTraits<float>
    : Detail::ScalarTraits<float, Fundamental::Float, &Value::get_float, &Value::from_float> {};
template <>
struct TypeTraits<double>
    : Detail::ScalarTraits<double, Fundamental::Double, &Value::get_double, &Value::from_double> {};

// A plain std::string is never NULL: a NULL value reads as "".
template <>
struct TypeTraits<std::string> {
  static Type type() { return Type::fundamental_type(Fundamental::String); }
  static Value to_value(const std::string& value) { return Value::from_string(value); }
  static std::string from_value(const Value& value) { return value.get_string_or_empty(); }
  static std::string from_value(Value&& value) {
    std::optional<std::string> text = std::move(value).take_string();
    return text ? std::move(*text) : std::string();
  }
};

template <>
struct TypeTraits<std::optional<std::string>> {
  static Type type() { return Type::fundamental_type(Fundamental::String); }
  static Value to_value(const std::optional<std::string>& value) {
    return Value::from_string(value);
  }
  static std::optional<std::string> from_value(const Value& value) { return value.get_string(); }
  static std::optional<std::string> from_value(Value&& value) {
    return std::move(value).take_string();
  }
};

template <>
struct TypeTraits<Glib::ustring> {
  static Type type() { return Type::fundamental_type(Fundamental::String); }
  static Value to_value(const Glib::ustring& value) { return Value::from_string(value.raw()); }
  static Glib::ustring from_value(const Value& value) { return value.get_string_or_empty(); }
};

template <>
struct TypeTraits<Glib::Date> {
  static Type type() { return Type::fundamental_type(Fundamental::Date); }
  static Value to_value(const Glib::Date& value) { return Value::from_date(value); }
  static Glib::Date from_value(const Value& value) { return value.get_date(); }
};

template <>
struct TypeTraits<Type> {
  static Type type() { return Type::fundamental_type(Fundamental::TypeValue); }
  static Value to_value(Type value) { return Value::from_gtype(value); }
  static Type from_value(const Value& value) { return value.get_gtype(); }
};

// Registered enums and flags; the Type's kind tells which.
template <class E>
struct TypeTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Type type() { return quillory_type(E{}); }
  static Value to_value(E value) {
    const Type t = type();
    if (t.is_flags()) {
      return Value::from_flags(t, static_cast<uint64_t>(value));
    }
    return Value::from_enum(t, static_cast<int64_t>(value));
  }
  static E from_value(const Value& value) {
    if (value.fundamental() == Fundamental::Flags) {
      return static_cast<E>(value.get_flags());
    }
    return static_cast<E>(value.get_enum());
  }
};

// Objects of registered classes and interfaces (T::static_type()).
template <class T>
struct TypeTraits<std::shared_ptr<T>, std::enable_if_t<Detail::HasStaticType<T>>> {
  static Type type() { return T::static_type(); }
  static Value to_value(const std::shared_ptr<T>& value) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return Value::from_object(type(), value);
    } else {
      return Value::from_object(type(), std::dynamic_pointer_cast<Object>(value));
    }
  }
  static std::shared_ptr<T> from_value(const Value& value) {
    if constexpr (std::is_same_v<T, Object>) {
      return value.get_object();
    } else {
      return std::dynamic_pointer_cast<T>(value.get_object());
    }
  }
};

// Values themselves pass through (for generic code over Value).
template <>
struct TypeTraits<Value> {
  static Type type() { return Type(); }
  static Value to_value(const Value& value) { return value; }
  static Value from_value(const Value& value) { return value; }
  static Value from_value(Value&& value) { return std::move(value); }
};

}  // namespace Quillory
