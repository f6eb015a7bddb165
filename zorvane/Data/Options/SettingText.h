#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Data::Options {

// How setting texts become numbers and numbers become command-line text. Everything here is
// independent of the process locale: GTK may switch to a decimal-comma locale at any time, and a
// stored "1,50" would read back as 1.
class SettingText {
 public:
  SettingText() = delete;

  // Leading blanks and a sign, digits up to the first other character, base 10, no digits 0;
  // values beyond the 32-bit range read as the nearest limit.
  static int32_t read_int(const std::string& text);
  // The same reading narrowed to 32 unsigned bits, so that "-1" is the largest value.
  static uint32_t read_uint(const std::string& text);
  // A decimal number with "." as separator; text that is no number, and NaN, read 0.
  static double read_double(const std::string& text);

  static std::string format_int(int32_t value);
  // Fixed-point with the given number of decimals ("%.2f" for 2), always with ".".
  static std::string format_double(double value, unsigned precision);

  // True when the text is empty once white space is removed at both ends.
  static bool is_blank(const std::optional<std::string>& text);
  // White space removed at both ends.
  static std::string strip(const std::string& text);
};

}  // namespace Data::Options
