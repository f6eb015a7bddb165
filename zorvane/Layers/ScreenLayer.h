#pragma once

#include "Layers/LayerBase.h"

namespace Layers {

// A layer that draws straight on the SDL screen; the screens of the program are these. A screen
// held under the current one draws nothing there: what it keeps is drawn when it is shown again.
class ScreenLayer : public LayerBase {
 public:
  ScreenLayer(std::string id, uint32_t rgb) : LayerBase(std::move(id)), rgb_(rgb) {}
  static std::shared_ptr<ScreenLayer> create(std::string id, uint32_t rgb) {
    return std::make_shared<ScreenLayer>(std::move(id), rgb);
  }

  void flip();
  uint32_t get_rgb_color() const { return rgb_; }
  void set_rgb_color(uint32_t rgb) { rgb_ = rgb; }
  void set_color(SDL_Color color);

  void clear() override;
  void draw() override {}
  void blit_surface(SDL_Surface* surface, const SDL_Rect* source_rect,
                    const SDL_Rect& dest_rect) override;
  void draw_rectangle_outline(int16_t x, int16_t y, int16_t width, int16_t height, SDL_Color color,
                              uint8_t alpha = 255) override;
  void draw_rectangle_fill(int16_t x, int16_t y, int16_t width, int16_t height, SDL_Color color,
                           uint8_t alpha = 255) override;
  void draw_horizontal_line(int16_t x1, int16_t x2, int16_t y, SDL_Color color,
                            uint8_t alpha = 255) override;
  void draw_vertical_line(int16_t x, int16_t y1, int16_t y2, SDL_Color color,
                          uint8_t alpha = 255) override;

 private:
  bool get_covered() const;

  uint32_t rgb_;
};

}  // namespace Layers
