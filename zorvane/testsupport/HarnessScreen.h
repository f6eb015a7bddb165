#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "InterfaceHelper.h"

// SDL under the dummy video driver with the program's video mode and an interface helper, for
// tests of drawing code that need no start-up. One at a time.
class HarnessScreen {
 public:
  // install_dir: where the helper looks for its font (none: the system font). The helper is
  // handed the browser look of the built-in default appearance, or the look source given.
  explicit HarnessScreen(const std::string& install_dir = "/nonexistent");
  HarnessScreen(const std::string& install_dir, InterfaceHelper::LookSource look);
  ~HarnessScreen();
  HarnessScreen(const HarnessScreen&) = delete;
  HarnessScreen& operator=(const HarnessScreen&) = delete;

  SDL_Surface* screen() const { return screen_; }
  InterfaceHelper& helper() const { return *helper_; }

 private:
  SDL_Surface* screen_ = nullptr;
  std::unique_ptr<InterfaceHelper> helper_;
};
