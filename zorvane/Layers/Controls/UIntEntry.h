#pragma once

#include <cstdint>
#include <string>

#include "Layers/Controls/TextEntry.h"

namespace Layers::Controls {

// A text entry for an unsigned integer within bounds, stepped with Up and Down.
class UIntEntry : public TextEntry {
 public:
  // A maximum below the minimum narrows the range to the maximum.
  UIntEntry(std::string id, int16_t x, int16_t y, int16_t width, unsigned value, unsigned min_value,
            unsigned max_value, unsigned step);

  // Base 10; "" gives 0, beyond 4294967295 gives 4294967295.
  static unsigned parse(const std::string& text);
  static std::string format(unsigned value);
  // value moved by step, without wrapping, clamped into [min_value, max_value].
  static unsigned step_value(unsigned value, unsigned step, bool up, unsigned min_value,
                             unsigned max_value);

  unsigned run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);
  unsigned get_value() const { return value_; }
  unsigned get_min_value() const { return min_value_; }
  unsigned get_max_value() const { return max_value_; }
  // Clamped; the text follows when the value changes.
  void set_value(unsigned value);

  void on_text_changed(const std::string& text) override;
  bool is_valid_value() override;
  void on_keydown_event(const SDL_KeyboardEvent& event) override;

 private:
  unsigned value_;
  unsigned min_value_;
  unsigned max_value_;
  unsigned step_;
};

}  // namespace Layers::Controls
