/*
 * Ties SDL surfaces and TTF fonts to unique_ptr, so that each is released by its library's own
 * function.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

// Single owners of SDL's C resources.
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TtfFontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;
