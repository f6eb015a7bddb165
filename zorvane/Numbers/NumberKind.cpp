/*
 * Carries out parsing, formatting, stepping and value conversion for int, unsigned and double,
 * choosing the branch for each type at compile time. The whole-number branches work in 64 bits or
 * test before subtracting, so that a result out of range ends at a limit and does not wrap.
 * Decimals are read and shown with a "." in any locale, except in the debug text.
 */
#include "Numbers/NumberKind.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Numbers {

template <typename T>
T NumberKind<T>::parse(const std::string& text) {
  if constexpr (std::is_same_v<T, int>) {
    // Read as 64 bits and then clamped: "3000000000" gives 2147483647.
    const gint64 parsed = g_ascii_strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<gint64>(parsed, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
  } else if constexpr (std::is_same_v<T, unsigned>) {
    const guint64 parsed = g_ascii_strtoull(text.c_str(), nullptr, 10);
    return static_cast<unsigned>(std::min<guint64>(parsed, std::numeric_limits<unsigned>::max()));
  } else {
    return g_ascii_strtod(text.c_str(), nullptr);
  }
}

template <typename T>
std::string NumberKind<T>::format(T value, unsigned precision) {
  if constexpr (std::is_floating_point_v<T>) {
    // The doubled percent sign stays a literal one: precision 2 makes the pattern "%.2f".
    gchar* pattern = g_strdup_printf("%%.%uf", precision);
    // Fixed notation writes out every integer digit, up to 309 for the largest double, so the
    // usual buffer size is not enough.
    gchar buffer[G_ASCII_DTOSTR_BUF_SIZE + 320];
    g_ascii_formatd(buffer, sizeof buffer, pattern, value);
    g_free(pattern);
    return buffer;
  } else {
    return std::to_string(value);
  }
}

template <typename T>
std::string NumberKind<T>::debug_text(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    // The process locale's point, as the log's own formatting would write it.
    gchar* text = g_strdup_printf("%f", value);
    std::string result(text);
    g_free(text);
    return result;
  } else {
    return std::to_string(value);
  }
}

// min_value must not exceed max_value, as std::clamp requires; narrowed_minimum() turns a reversed
// pair into a valid one.
template <typename T>
T NumberKind<T>::step(T value, T step, bool up, T min_value, T max_value) {
  if constexpr (std::is_same_v<T, int>) {
    const int64_t moved = up ? int64_t{value} + step : int64_t{value} - step;
    return static_cast<int>(std::clamp<int64_t>(moved, min_value, max_value));
  } else if constexpr (std::is_same_v<T, unsigned>) {
    if (up) {
      const uint64_t moved = uint64_t{value} + step;
      return static_cast<unsigned>(std::clamp<uint64_t>(moved, min_value, max_value));
    }
    // 3 - 5 would wrap to 4294967294 and be clamped to the maximum, so a step larger than the
    // value goes straight to the minimum.
    if (step > value) return min_value;
    return std::clamp(value - step, min_value, max_value);
  } else {
    return std::clamp(up ? value + step : value - step, min_value, max_value);
  }
}

template <typename T>
Quillory::Value NumberKind<T>::to_value(T value) {
  if constexpr (std::is_same_v<T, int>) {
    return Quillory::Value::from_int(value);
  } else if constexpr (std::is_same_v<T, unsigned>) {
    return Quillory::Value::from_uint(value);
  } else {
    return Quillory::Value::from_double(value);
  }
}

template <typename T>
T NumberKind<T>::from_value(const Quillory::Value& value) {
  if constexpr (std::is_same_v<T, int>) {
    return static_cast<int>(std::clamp<int64_t>(value.as_int64(), INT32_MIN, INT32_MAX));
  } else if constexpr (std::is_same_v<T, unsigned>) {
    return static_cast<unsigned>(std::min<uint64_t>(value.as_uint64(), UINT32_MAX));
  } else {
    return value.as_double();
  }
}

template <typename T>
void NumberKind<T>::log_narrowed(const std::string& owner, T min_value, T max_value) {
  const std::string max_text = debug_text(max_value);
  // With a minimum of 7 and a maximum of 3 it reports the range as narrowed to 3.
  g_debug("%s max_value %s below min_value %s; the range is narrowed to %s", owner.c_str(),
          max_text.c_str(), debug_text(min_value).c_str(), max_text.c_str());
}

// The header declares these instantiations extern, so a further kind needs a line in both places.
template struct NumberKind<int>;
template struct NumberKind<unsigned>;
template struct NumberKind<double>;

}  // namespace Numbers
