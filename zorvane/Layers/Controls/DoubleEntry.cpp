/*
 * Makes a text entry hold a decimal number between two bounds. Changes made by code or by the step
 * keys are written to the text first, and value_ is then read back from the text, so it holds the
 * number as shown, rounded to the precision. Typed text may pass the bounds, which is_valid_value
 * tests. GLib's ASCII functions keep the decimal point a dot in every locale, as the input
 * patterns require.
 */
#include "Layers/Controls/DoubleEntry.h"

#include <glib.h>

#include <algorithm>

#include "Keys/KeyTable.h"

namespace Layers::Controls {

namespace {

// std::clamp needs its lower bound no higher than its upper one. With a minimum of 5 and a maximum
// of 3 the range becomes 3 to 3.
double narrowed_minimum(double min_value, double max_value) {
  if (max_value >= min_value) return min_value;
  g_debug("DoubleEntry: max_value %f below min_value %f; the range is narrowed to %f", max_value,
          min_value, max_value);
  return max_value;
}

}  // namespace

// The base class is built before the members, so its text needs the narrowed minimum worked out
// separately. The members repeat that with std::min, which keeps the debug message to one.
DoubleEntry::DoubleEntry(std::string id, int16_t x, int16_t y, int16_t width, double value,
                         double min_value, double max_value, double step, unsigned precision)
    : TextEntry(
          std::move(id), x, y, width,
          format(std::clamp(value, narrowed_minimum(min_value, max_value), max_value), precision),
          "[-\\d\\.]", "^-?\\d*\\.?(\\d*)?$"),
      value_(std::clamp(value, std::min(min_value, max_value), max_value)),
      min_value_(std::min(min_value, max_value)),
      max_value_(max_value),
      step_(step),
      precision_(precision) {}

// Text with no number in it, such as an empty string or a lone "-", gives 0.
double DoubleEntry::parse(const std::string& text) { return g_ascii_strtod(text.c_str(), nullptr); }

std::string DoubleEntry::format(double value, unsigned precision) {
  // A precision of 2 builds the pattern "%.2f".
  gchar* pattern = g_strdup_printf("%%.%uf", precision);
  // Written without an exponent, the largest doubles take 309 digits before the point, far more
  // than GLib's own constant allows for.
  gchar buffer[G_ASCII_DTOSTR_BUF_SIZE + 320];
  g_ascii_formatd(buffer, sizeof buffer, pattern, value);
  g_free(pattern);
  return buffer;
}

// Steps until the number shown changes or a bound is reached. With two decimals and a step of
// 0.004, 1.00 passes 1.004, still shown as 1.00, and stops at 1.008, shown as 1.01.
double DoubleEntry::step_value(double value, double step, bool up, double min_value,
                               double max_value, unsigned precision) {
  const std::string text = format(value, precision);
  double moved = value;
  while (true) {
    const double next = std::clamp(up ? moved + step : moved - step, min_value, max_value);
    // A step too small to move the number any further ends the search too.
    if (next == moved) break;
    moved = next;
    if (moved == min_value || moved == max_value || format(moved, precision) != text) break;
  }
  return moved;
}

double DoubleEntry::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  return parse(TextEntry::run(backdrop_alpha, backdrop_rgb));
}

void DoubleEntry::set_value(double value) {
  const double clamped = std::clamp(value, min_value_, max_value_);
  if (clamped != value_) change_text(format(clamped, precision_));
}

void DoubleEntry::on_text_changed(const std::string&) { value_ = parse(get_current_text_value()); }

bool DoubleEntry::is_valid_value() { return min_value_ <= value_ && value_ <= max_value_; }

void DoubleEntry::on_keydown_event(const SDL_KeyboardEvent& event) {
  const Keys::EntryAction action = Keys::entry_action(event.keysym.sym, event.keysym.mod);
  if (action == Keys::EntryAction::STEP_UP || action == Keys::EntryAction::STEP_DOWN) {
    const double moved = step_value(value_, step_, action == Keys::EntryAction::STEP_UP, min_value_,
                                    max_value_, precision_);
    if (moved != value_) change_text(format(moved, precision_));
    // Returning here keeps the base class from handling a step key too.
    return;
  }
  TextEntry::on_keydown_event(event);
}

}  // namespace Layers::Controls
