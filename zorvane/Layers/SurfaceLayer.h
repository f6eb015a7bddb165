/*
 * Gives a layer a surface of its own between its drawing and the screen. Derived classes pass
 * size, position and fill colour to a protected constructor, while this class supplies clear, the
 * drawing calls and blit. clear paints over the whole surface, so it has to come before any
 * drawing that should last, and blit after it.
 */
#pragma once

#include "Layers/Layer.h"
#include "SdlHandles.h"

namespace Layers {

// A layer with its own off-screen surface: it draws there in the surface's coordinates and is
// copied into its target at (xpos, ypos) when blitted.
class SurfaceLayer : public Layer {
 public:
  // Lent, not handed over: the layer goes on using this surface, so a caller must not free it.
  SDL_Surface* get_surface() const { return surface_.get(); }
  // Read from the surface itself, so the surface must exist.
  int get_width() const { return surface_->w; }
  int get_height() const { return surface_->h; }
  int16_t get_xpos() const { return xpos_; }
  int16_t get_ypos() const { return ypos_; }
  uint32_t get_rgb_color() const { return rgb_; }
  void set_rgb_color(uint32_t rgb) { rgb_ = rgb; }
  void set_color(SDL_Color color);

  void blit() override;
  void clear() override;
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

 protected:
  SurfaceLayer(std::string id, int width, int height, int16_t xpos, int16_t ypos, uint32_t rgb);
  SurfaceLayer(std::string id, int width, int height, int16_t xpos, int16_t ypos, SDL_Color color);

 private:
  SurfacePtr surface_;
  uint32_t rgb_;
  int16_t xpos_;
  int16_t ypos_;
};

}  // namespace Layers
