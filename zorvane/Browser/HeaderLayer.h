#pragma once

#include "Browser/TextBarLayer.h"

namespace Browser {

// The browser's title line: 760 pixels wide at x 20, one font height tall.
class HeaderLayer : public TextBarLayer {
 public:
  static constexpr int WIDTH = 760;
  static constexpr int16_t XPOS = 20;

  // ui may be null: the interface helper's shared look.
  HeaderLayer(std::string id, int16_t ypos, std::shared_ptr<GameBrowserUI> ui = nullptr);
  static std::shared_ptr<HeaderLayer> create(std::string id, int16_t ypos,
                                             std::shared_ptr<GameBrowserUI> ui = nullptr);

  // Stores all three (nullopt: none) and redraws; nothing is notified.
  void set_text(const Text& left, const Text& center, const Text& right, bool flip) {
    set_all(left, center, right, flip);
  }
};

}  // namespace Browser
