/*
 * Makes a text entry hold a whole number between two bounds. A new value from set_value or a step
 * key goes into the text, and value_ is parsed back from it when the text changes, so typing and
 * stepping share one path. Typed numbers are not forced into the bounds but tested by
 * is_valid_value.
 */
#include "Layers/Controls/IntegerEntry.h"

#include <glib.h>

#include <algorithm>
#include <limits>

#include "Keys/KeyTable.h"

namespace Layers::Controls {

namespace {

// Keeps the lower bound from passing the upper one, which std::clamp does not allow: 10 and 4
// become 4 and 4.
int narrowed_minimum(int min_value, int max_value) {
  if (max_value >= min_value) return min_value;
  g_debug("IntegerEntry: max_value %i below min_value %i; the range is narrowed to %i", max_value,
          min_value, max_value);
  return max_value;
}

}  // namespace

IntegerEntry::IntegerEntry(std::string id, int16_t x, int16_t y, int16_t width, int value,
                           int min_value, int max_value, int step)
    : TextEntry(std::move(id), x, y, width, format(value), "[-\\d]", "^-?\\d*$"),
      value_(value),
      min_value_(narrowed_minimum(min_value, max_value)),
      max_value_(max_value),
      step_(step) {}

// Text without digits gives 0. Numbers too large for an int stop at its limit instead of wrapping,
// so 99999999999 becomes 2147483647.
int IntegerEntry::parse(const std::string& text) {
  const gint64 parsed = g_ascii_strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(
      std::clamp<gint64>(parsed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string IntegerEntry::format(int value) { return std::to_string(value); }

int IntegerEntry::step_value(int value, int step, bool up, int min_value, int max_value) {
  // The sum is made in 64 bits because stepping up from 2147483647 would overflow an int. The
  // clamp then brings it back: 8 plus a step of 5 with a maximum of 10 gives 10.
  const int64_t moved = up ? int64_t{value} + step : int64_t{value} - step;
  return static_cast<int>(std::clamp<int64_t>(moved, min_value, max_value));
}

int IntegerEntry::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  return parse(TextEntry::run(backdrop_alpha, backdrop_rgb));
}

void IntegerEntry::set_value(int value) {
  const int clamped = std::clamp(value, min_value_, max_value_);
  // The text is left alone when the clamped value is the one already held.
  if (clamped != value_) change_text(format(clamped));
}

void IntegerEntry::on_text_changed(const std::string&) { value_ = parse(get_current_text_value()); }

// Both bounds count as valid.
bool IntegerEntry::is_valid_value() { return min_value_ <= value_ && value_ <= max_value_; }

void IntegerEntry::on_keydown_event(const SDL_KeyboardEvent& event) {
  const Keys::EntryAction action = Keys::entry_action(event.keysym.sym, event.keysym.mod);
  if (action == Keys::EntryAction::STEP_UP || action == Keys::EntryAction::STEP_DOWN) {
    const int moved =
        step_value(value_, step_, action == Keys::EntryAction::STEP_UP, min_value_, max_value_);
    // At a bound the step gives the same value, and the text is not touched.
    if (moved != value_) change_text(format(moved));
    return;
  }
  TextEntry::on_keydown_event(event);
}

}  // namespace Layers::Controls
