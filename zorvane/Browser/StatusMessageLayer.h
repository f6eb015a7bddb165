#pragma once

#include "Browser/TextBarLayer.h"

namespace Browser {

// The browser's status line: 780 pixels wide at x 10, one font height tall, its bottom 10 pixels
// above the bottom of the surface it is placed on.
class StatusMessageLayer : public TextBarLayer {
 public:
  static constexpr int WIDTH = 780;
  static constexpr int16_t XPOS = 10;

  // ui may be null: the interface helper's shared look. height: that of the surface below.
  StatusMessageLayer(std::string id, std::shared_ptr<GameBrowserUI> ui, int height);
  static std::shared_ptr<StatusMessageLayer> create(std::string id,
                                                    std::shared_ptr<GameBrowserUI> ui, int height);

  // Stores all three (nullopt: none) and redraws; nothing is notified.
  void set(const Text& left, const Text& center, const Text& right, bool flip) {
    set_all(left, center, right, flip);
  }
  // Whether text, rendered as the line draws it, is at most the line's width.
  bool text_will_fit(const std::string& text) const;

 private:
  StatusMessageLayer(std::string id, std::shared_ptr<GameBrowserUI> ui, GameBrowserUI& look,
                     int height);
};

}  // namespace Browser
