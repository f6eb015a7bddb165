/*
 * Converts setting texts to numbers and back, and trims texts. Reading reports no error: a text
 * without a number counts as 0, and what does not fit is clamped or narrowed, depending on the
 * type.
 */
#include "Data/Options/SettingText.h"

#include <glib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace Data::Options {

int32_t SettingText::read_int(const std::string& text) {
  // Digits beyond the long long range stop at its limit, so the clamping below still works:
  // "99999999999999999999" reads as 2147483647.
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

uint32_t SettingText::read_uint(const std::string& text) {
  // The upper bits are dropped, not clamped: "4294967297" reads as 1.
  return static_cast<uint32_t>(std::strtoll(text.c_str(), nullptr, 10));
}

double SettingText::read_double(const std::string& text) {
  double value = g_ascii_strtod(text.c_str(), nullptr);
  // NaN compares false with every number and would slip through range checks.
  return std::isnan(value) ? 0 : value;
}

std::string SettingText::format_int(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  return text;
}

std::string SettingText::format_double(double value, unsigned precision) {
  char format[24];
  std::snprintf(format, sizeof format, "%%.%uf", precision);
  // The length in the C locale; a locale's decimal point may be longer than ".", never shorter.
  int length = std::snprintf(nullptr, 0, format, value);
  if (length < 0) return {};
  // The spare 16 characters hold the terminating zero and a longer decimal point, which
  // g_ascii_formatd replaces with "." only after formatting.
  std::vector<char> text(static_cast<size_t>(length) + 16);
  g_ascii_formatd(text.data(), static_cast<int>(text.size()), format, value);
  return text.data();
}

bool SettingText::is_blank(const std::optional<std::string>& text) {
  if (!text) return true;
  for (char c : *text)
    if (!g_ascii_isspace(c)) return false;
  return true;
}

std::string SettingText::strip(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && g_ascii_isspace(text[begin])) ++begin;
  while (end > begin && g_ascii_isspace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace Data::Options
