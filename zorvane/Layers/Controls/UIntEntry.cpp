/*
 * Edits an unsigned whole number as text and keeps value_ as its parsed form. Typing and stepping
 * both change the text first; on_text_changed() then parses it into value_, which is_valid_value()
 * tests against the bounds. Typed text may therefore stand outside the range until Return is
 * refused, while stepping and set_value() clamp beforehand.
 */
#include "Layers/Controls/UIntEntry.h"

#include <glib.h>

#include <algorithm>
#include <limits>

#include "Keys/KeyTable.h"

namespace Layers::Controls {

namespace {

// std::clamp needs a minimum no greater than the maximum, so crossed bounds collapse to one value:
// 10 and 5 give the range 5 to 5.
unsigned narrowed_minimum(unsigned min_value, unsigned max_value) {
  if (max_value >= min_value) return min_value;
  g_debug("UIntEntry: max_value %u below min_value %u; the range is narrowed to %u", max_value,
          min_value, max_value);
  return max_value;
}

}  // namespace

UIntEntry::UIntEntry(std::string id, int16_t x, int16_t y, int16_t width, unsigned value,
                     unsigned min_value, unsigned max_value, unsigned step)
    : TextEntry(std::move(id), x, y, width, format(value), "[\\d]", std::nullopt),
      value_(value),
      min_value_(narrowed_minimum(min_value, max_value)),
      max_value_(max_value),
      step_(step) {}

unsigned UIntEntry::parse(const std::string& text) {
  // An empty text gives 0. Digits beyond 64 bits saturate here, so the cut to the unsigned maximum
  // below still holds for them.
  const guint64 parsed = g_ascii_strtoull(text.c_str(), nullptr, 10);
  return static_cast<unsigned>(std::min<guint64>(parsed, std::numeric_limits<unsigned>::max()));
}

std::string UIntEntry::format(unsigned value) { return std::to_string(value); }

unsigned UIntEntry::step_value(unsigned value, unsigned step, bool up, unsigned min_value,
                               unsigned max_value) {
  if (up) {
    // The sum is taken in 64 bits because value + step could wrap in unsigned.
    const uint64_t moved = uint64_t{value} + step;
    return static_cast<unsigned>(std::clamp<uint64_t>(moved, min_value, max_value));
  }
  // Tested before subtracting, as 3 - 5 would wrap to a huge number.
  if (step > value) return min_value;
  return std::clamp(value - step, min_value, max_value);
}

unsigned UIntEntry::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  return parse(TextEntry::run(backdrop_alpha, backdrop_rgb));
}

void UIntEntry::set_value(unsigned value) {
  const unsigned clamped = std::clamp(value, min_value_, max_value_);
  if (clamped != value_) change_text(format(clamped));
}

void UIntEntry::on_text_changed(const std::string&) { value_ = parse(get_current_text_value()); }

bool UIntEntry::is_valid_value() { return min_value_ <= value_ && value_ <= max_value_; }

void UIntEntry::on_keydown_event(const SDL_KeyboardEvent& event) {
  const Keys::EntryAction action = Keys::entry_action(event.keysym.sym, event.keysym.mod);
  if (action == Keys::EntryAction::STEP_UP || action == Keys::EntryAction::STEP_DOWN) {
    const unsigned moved =
        step_value(value_, step_, action == Keys::EntryAction::STEP_UP, min_value_, max_value_);
    if (moved != value_) change_text(format(moved));
    return;
  }
  TextEntry::on_keydown_event(event);
}

}  // namespace Layers::Controls
