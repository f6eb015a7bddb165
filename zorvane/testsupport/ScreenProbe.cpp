/*
 * Turns raw surface memory into RGB values that tests can compare, print or count. The other
 * readers build on pixel, which copes with one to four bytes per pixel.
 */
#include "testsupport/ScreenProbe.h"

#include <glib.h>

#include <cstring>

ScreenProbe::Rgb ScreenProbe::pixel(int x, int y, SDL_Surface* surface) {
  if (!surface) surface = SDL_GetVideoSurface();
  // Without a surface, or outside its bounds, the result is black, so count_not counts such
  // positions against any other background.
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {};
  SDL_LockSurface(surface);
  const int bpp = surface->format->BytesPerPixel;
  // Rows are pitch bytes apart, which may exceed width times bytes per pixel.
  const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
  uint32_t value = 0;
  switch (bpp) {
    case 1:
      value = *p;
      break;
    case 2:
      value = *reinterpret_cast<const uint16_t*>(p);
      break;
    case 3:
      // Bytes 11 22 33 (hex) become 0x332211 on a little-endian machine.
      value = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                              : (p[0] | p[1] << 8 | p[2] << 16);
      break;
    default:
      std::memcpy(&value, p, 4);
      break;
  }
  SDL_UnlockSurface(surface);
  Rgb rgb;
  SDL_GetRGB(value, surface->format, &rgb.r, &rgb.g, &rgb.b);
  return rgb;
}

std::string ScreenProbe::spec(Rgb rgb) {
  // Seven characters and the closing NUL.
  char text[8];
  g_snprintf(text, sizeof text, "#%02X%02X%02X", rgb.r, rgb.g, rgb.b);
  return text;
}

int ScreenProbe::count_not(Rgb background, int x, int y, int width, int height,
                           SDL_Surface* surface) {
  int count = 0;
  for (int row = y; row < y + height; row++)
    for (int column = x; column < x + width; column++)
      if (!(pixel(column, row, surface) == background)) count++;
  return count;
}
