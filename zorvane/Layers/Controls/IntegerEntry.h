#pragma once

#include <cstdint>
#include <string>

#include "Layers/Controls/TextEntry.h"

namespace Layers::Controls {

// A text entry for a signed integer within bounds, stepped with Up and Down.
class IntegerEntry : public TextEntry {
 public:
  // A maximum below the minimum narrows the range to the maximum.
  IntegerEntry(std::string id, int16_t x, int16_t y, int16_t width, int value, int min_value,
               int max_value, int step);

  // Base 10, leading digits only; "" and "-" give 0; beyond the 32-bit range the nearest limit.
  static int parse(const std::string& text);
  static std::string format(int value);
  // value moved by step, without wrapping, clamped into [min_value, max_value].
  static int step_value(int value, int step, bool up, int min_value, int max_value);

  int run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);
  int get_value() const { return value_; }
  int get_min_value() const { return min_value_; }
  int get_max_value() const { return max_value_; }
  // Clamped; the text follows when the value changes.
  void set_value(int value);

  void on_text_changed(const std::string& text) override;
  bool is_valid_value() override;
  void on_keydown_event(const SDL_KeyboardEvent& event) override;

 private:
  int value_;
  int min_value_;
  int max_value_;
  int step_;
};

}  // namespace Layers::Controls
