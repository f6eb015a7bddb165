#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "libquillory/Value.h"

// The number kinds that options, menu rows and entries hold: a signed integer, an unsigned one
// and a decimal shown with a fixed number of decimals. Each layer is written once over
// NumberKind<T> (options over OptionRow<T> too); what the kinds really do apart is here, and
// nowhere else. The data model uses it: it draws nothing.
namespace Numbers {

// The habits of a kind besides its type and arithmetic: one row a kind, in kind_row().
struct KindRow {
  // Leads the names of the kind's classes in their messages: "IntegerEntry: ...".
  const char* name;
  // The error of a text out of range: "Level must be an integer between -20 and 255.".
  const char* noun;
  // What an entry lets be typed: each character, then the whole text (null: any text).
  const char* character_mask;
  const char* value_mask;
  // A field made with a value outside its range starts marked changed.
  bool clamped_start_is_change;
  // An entry made with a value outside its range starts with it clamped.
  bool entry_starts_clamped;
  // A field repaints its value cell after an entry that left the value where it was.
  bool repaints_unmoved_cell;
};

template <typename T>
constexpr KindRow kind_row() {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, unsigned> || std::is_same_v<T, double>,
                "the number kinds are int, unsigned and double");
  if constexpr (std::is_same_v<T, int>) {
    return {"Integer", "an integer", "[-\\d]", "^-?\\d*$", true, false, true};
  } else if constexpr (std::is_same_v<T, unsigned>) {
    return {"UInt", "an unsigned integer", "[\\d]", nullptr, false, false, false};
  } else {
    return {"Double", "an double", "[-\\d\\.]", "^-?\\d*\\.?(\\d*)?$", true, true, true};
  }
}

template <typename T>
struct NumberKind {
  static constexpr KindRow ROW = kind_row<T>();

  // Base 10 and leading digits only for the whole numbers ("" and "-" give 0; beyond the type's
  // range the nearest limit); a decimal reads "." as its point whatever the locale ("", "-" and
  // "." give 0).
  static T parse(const std::string& text);
  // The shown text: a decimal with precision decimals and a "." whatever the locale; the whole
  // numbers ignore precision.
  static std::string format(T value, unsigned precision);
  // As printf's %i, %u or %f writes it, for the debug log.
  static std::string debug_text(T value);
  // value moved by step, without wrapping, clamped into [min_value, max_value].
  static T step(T value, T step, bool up, T min_value, T max_value);

  static Quillory::Value to_value(T value);
  // Beyond the type's range the nearest limit; a negative number read as unsigned is a huge one.
  static T from_value(const Quillory::Value& value);

  // min_value, or max_value where that lies below it: the range narrowed to its maximum, which
  // is logged with owner() (the caller's class and name) in front.
  template <typename Owner>
  static T narrowed_minimum(T min_value, T max_value, const Owner& owner) {
    if (max_value >= min_value) return min_value;
    log_narrowed(owner(), min_value, max_value);
    return max_value;
  }

 private:
  static void log_narrowed(const std::string& owner, T min_value, T max_value);
};

// What an option of a kind and its definition editor do apart; options hold int and double only.
template <typename T>
struct OptionRow;

template <>
struct OptionRow<int> {
  // A step is never negative: the whole numbers step by an unsigned 32-bit one.
  using Step = uint32_t;
  // What a step of 0 means.
  static constexpr Step SMALLEST_STEP = 1;
  // The option writes its value with a number of decimals of its own, a "precision" property.
  static constexpr bool HAS_PRECISION = false;
  // The definition editor's number rows: how far LEFT and RIGHT move them, and their decimals.
  static constexpr int EDIT_STEP = 1;
  static constexpr unsigned EDIT_PRECISION = 0;
  // The editor's "step" row comes before its "default_value" row.
  static constexpr bool STEP_ROW_FIRST = true;
};

template <>
struct OptionRow<double> {
  using Step = double;
  // The smallest step the definition editor offers (a single-precision 0.01); a step of 0, or
  // none, means it.
  static constexpr Step SMALLEST_STEP = static_cast<double>(0.01f);
  static constexpr bool HAS_PRECISION = true;
  // Single-precision, as the editor has always offered it.
  static constexpr double EDIT_STEP = static_cast<double>(0.1f);
  static constexpr unsigned EDIT_PRECISION = 3;
  static constexpr bool STEP_ROW_FIRST = false;
};

extern template struct NumberKind<int>;
extern template struct NumberKind<unsigned>;
extern template struct NumberKind<double>;

}  // namespace Numbers
