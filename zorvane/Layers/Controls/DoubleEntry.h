#pragma once

#include <cstdint>
#include <string>

#include "Layers/Controls/TextEntry.h"

namespace Layers::Controls {

// A text entry for a decimal number within bounds, shown with a fixed number of decimals and
// stepped with Up and Down.
class DoubleEntry : public TextEntry {
 public:
  // The value starts clamped; a maximum below the minimum narrows the range to the maximum.
  DoubleEntry(std::string id, int16_t x, int16_t y, int16_t width, double value, double min_value,
              double max_value, double step, unsigned precision);

  // "" , "-" and "." give 0; the decimal point is always ".".
  static double parse(const std::string& text);
  static std::string format(double value, unsigned precision);
  // value moved by step and clamped; moved again while the text would not change (a fractional
  // step at precision 0), until it does or a bound is reached.
  static double step_value(double value, double step, bool up, double min_value, double max_value,
                           unsigned precision);

  double run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);
  double get_value() const { return value_; }
  double get_min_value() const { return min_value_; }
  double get_max_value() const { return max_value_; }
  // Clamped; the text follows when the value changes.
  void set_value(double value);

  void on_text_changed(const std::string& text) override;
  bool is_valid_value() override;
  void on_keydown_event(const SDL_KeyboardEvent& event) override;

 private:
  double value_;
  double min_value_;
  double max_value_;
  double step_;
  unsigned precision_;
};

}  // namespace Layers::Controls
