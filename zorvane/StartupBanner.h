#pragma once

// The picture shown at the bottom of the screen while the program starts: an 800x97 XPM image.
class StartupBanner {
 public:
  StartupBanner() = delete;
  static constexpr int WIDTH = 800;
  static constexpr int HEIGHT = 97;
  // The XPM text lines, as IMG_ReadXPMFromArray takes them.
  static char** xpm();
};
