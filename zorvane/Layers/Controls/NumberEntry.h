#pragma once

#include <cstdint>
#include <string>

#include "Layers/Controls/TextEntry.h"
#include "Numbers/NumberKind.h"

namespace Layers::Controls {

// A text entry for a number of one kind within bounds, stepped with Up and Down; only what the
// kind lets be typed reaches the text.
template <typename T>
class NumberEntry : public TextEntry {
 public:
  using Kind = Numbers::NumberKind<T>;

  // precision: the decimals a decimal entry shows. A maximum below the minimum narrows the range
  // to the maximum; a decimal entry starts clamped.
  NumberEntry(std::string id, int16_t x, int16_t y, int16_t width, T value, T min_value,
              T max_value, T step, unsigned precision = 0);

  static T parse(const std::string& text) { return Kind::parse(text); }
  static std::string format(T value, unsigned precision = 0) {
    return Kind::format(value, precision);
  }
  // value moved by step and clamped, without wrapping; moved again while the text would not
  // change (a fractional step at precision 0), until it does or a bound is reached.
  static T step_value(T value, T step, bool up, T min_value, T max_value, unsigned precision = 0);

  T run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);
  T get_value() const { return value_; }
  T get_min_value() const { return min_value_; }
  T get_max_value() const { return max_value_; }
  // Clamped; the text follows when the value changes.
  void set_value(T value);

  void on_text_changed(const std::string& text) override;
  bool is_valid_value() override;
  void on_keydown_event(const SDL_KeyboardEvent& event) override;

 private:
  T value_;
  T min_value_;
  T max_value_;
  T step_;
  unsigned precision_;
};

extern template class NumberEntry<int>;
extern template class NumberEntry<unsigned>;
extern template class NumberEntry<double>;

}  // namespace Layers::Controls
