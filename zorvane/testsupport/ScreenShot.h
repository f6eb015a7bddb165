#pragma once

#include <SDL.h>

#include <string>

// PNG pictures of the screen for a person to look at.
class ScreenShot {
 public:
  ScreenShot() = delete;
  // Writes surface (the screen when null) as an RGB PNG; false when it cannot be written.
  static bool save_png(const std::string& path, SDL_Surface* surface = nullptr);
  // Saves the screen as <build folder>/screenshots/<name>.png and returns that path.
  static std::string save_step(const std::string& name);
};
