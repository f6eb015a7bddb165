/*
 * Keeps a typed number and its text in step. The text in the base entry leads: set_value() and the
 * step keys write new text through change_text(), and the base then calls on_text_changed(), which
 * parses it back into value_. Typed numbers may lie outside the bounds; is_valid_value() reports
 * that, and the base entry then refuses to accept them.
 */
#include "Layers/Controls/NumberEntry.h"

#include <algorithm>
#include <optional>

#include "Keys/KeyTable.h"

namespace Layers::Controls {

namespace {

// std::clamp needs min_value <= max_value, so both callers narrow the minimum first. Kinds without
// the flag keep an out-of-range start as given.
template <typename T>
T starting_value(T value, T min_value, T max_value) {
  if constexpr (Numbers::NumberKind<T>::ROW.entry_starts_clamped) {
    return std::clamp(value, min_value, max_value);
  } else {
    return value;
  }
}

std::optional<std::string> mask(const char* pattern) {
  return pattern ? std::optional<std::string>(pattern) : std::nullopt;
}

}  // namespace

// The range is narrowed (and logged) once for the shown text; the members take the same bounds.
template <typename T>
NumberEntry<T>::NumberEntry(std::string id, int16_t x, int16_t y, int16_t width, T value,
                            T min_value, T max_value, T step, unsigned precision)
    : TextEntry(std::move(id), x, y, width,
                format(starting_value(value,
                                      Kind::narrowed_minimum(
                                          min_value, max_value,
                                          [] { return std::string(Kind::ROW.name) + "Entry:"; }),
                                      max_value),
                       precision),
                mask(Kind::ROW.character_mask), mask(Kind::ROW.value_mask)),
      value_(starting_value(value, std::min(min_value, max_value), max_value)),
      min_value_(std::min(min_value, max_value)),
      max_value_(max_value),
      step_(step),
      precision_(precision) {}

template <typename T>
T NumberEntry<T>::step_value(T value, T step, bool up, T min_value, T max_value,
                             unsigned precision) {
  // With value 1, step 0.4 and precision 0, 1.4 would still read as 1, so the loop steps on from
  // the unrounded number.
  const std::string text = format(value, precision);
  T moved = value;
  while (true) {
    const T next = Kind::step(moved, step, up, min_value, max_value);
    // A step too small to move the number any further ends the search too.
    if (next == moved) break;
    moved = next;
    if (moved == min_value || moved == max_value || format(moved, precision) != text) break;
  }
  return moved;
}

// Leaving by cancel restores the starting text first, so this parses that text.
template <typename T>
T NumberEntry<T>::run(uint8_t backdrop_alpha, uint32_t backdrop_rgb) {
  return parse(TextEntry::run(backdrop_alpha, backdrop_rgb));
}

template <typename T>
void NumberEntry<T>::set_value(T value) {
  const T clamped = std::clamp(value, min_value_, max_value_);
  // value_ is not assigned here: it is parsed from the rounded text, so 1.26 at precision 1 is
  // stored as 1.3.
  if (clamped != value_) change_text(format(clamped, precision_));
}

template <typename T>
void NumberEntry<T>::on_text_changed(const std::string&) {
  value_ = parse(get_current_text_value());
}

template <typename T>
bool NumberEntry<T>::is_valid_value() {
  return min_value_ <= value_ && value_ <= max_value_;
}

template <typename T>
void NumberEntry<T>::on_keydown_event(const SDL_KeyboardEvent& event) {
  const Keys::EntryAction action = Keys::entry_action(event.keysym.sym, event.keysym.mod);
  if (action == Keys::EntryAction::STEP_UP || action == Keys::EntryAction::STEP_DOWN) {
    const T moved = step_value(value_, step_, action == Keys::EntryAction::STEP_UP, min_value_,
                               max_value_, precision_);
    if (moved != value_) change_text(format(moved, precision_));
    // Step keys end here even at a bound, so the base entry does not handle them.
    return;
  }
  TextEntry::on_keydown_event(event);
}

// The header declares these instances extern, so another number type needs its own line here to
// link.
template class NumberEntry<int>;
template class NumberEntry<unsigned>;
template class NumberEntry<double>;

}  // namespace Layers::Controls
