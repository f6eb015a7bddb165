#pragma once

#include <SDL.h>

#include <cstdint>
#include <ostream>
#include <string>

// Reads pixels of a surface (the screen when none is given) for tests.
class ScreenProbe {
 public:
  struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
  };

  ScreenProbe() = delete;
  static Rgb pixel(int x, int y, SDL_Surface* surface = nullptr);
  // "#RRGGBB".
  static std::string spec(Rgb rgb);
  static Rgb from_sdl(SDL_Color color) { return Rgb{color.r, color.g, color.b}; }
  // Pixels of the rectangle (x, y, width, height) that are not background.
  static int count_not(Rgb background, int x, int y, int width, int height,
                       SDL_Surface* surface = nullptr);
};

inline std::ostream& operator<<(std::ostream& out, const ScreenProbe::Rgb& rgb) {
  return out << ScreenProbe::spec(rgb);
}
