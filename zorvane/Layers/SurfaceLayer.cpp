/*
 * Draws into the layer's own surface and copies that surface whole to a target on blit. The shape
 * methods hand the surface to InterfaceHelper as the last argument, so the routines that serve the
 * screen paint off-screen here, and nothing reaches the target until blit runs. The stored colour
 * is what clear fills with; changing it leaves the pixels already drawn as they are.
 */
#include "Layers/SurfaceLayer.h"

#include "InterfaceHelper.h"
#include "Layers/ScreenLayer.h"

namespace Layers {

SurfaceLayer::SurfaceLayer(std::string id, int width, int height, int16_t xpos, int16_t ypos,
                           uint32_t rgb)
    : Layer(std::move(id)),
      surface_(InterfaceHelper::get_blank_surface(width, height, rgb)),
      rgb_(rgb),
      xpos_(xpos),
      ypos_(ypos) {}

SurfaceLayer::SurfaceLayer(std::string id, int width, int height, int16_t xpos, int16_t ypos,
                           SDL_Color color)
    : SurfaceLayer(std::move(id), width, height, xpos, ypos,
                   InterfaceHelper::get().map_rgb(color)) {}

void SurfaceLayer::set_color(SDL_Color color) { rgb_ = InterfaceHelper::get().map_rgb(color); }

void SurfaceLayer::blit() {
  std::shared_ptr<LayerBase> target = get_parent();
  // A parent wins over the screen; with neither, the drawing stays in this surface.
  if (!target) target = get_owning_screen();
  if (!target || target.get() == this) return;
  // SDL takes only the position from a destination rectangle; the size comes from the source, so
  // zeros do.
  SDL_Rect dest{xpos_, ypos_, 0, 0};
  target->blit_surface(surface_.get(), nullptr, dest);
}

void SurfaceLayer::clear() { SDL_FillRect(surface_.get(), nullptr, rgb_); }

void SurfaceLayer::blit_surface(SDL_Surface* surface, const SDL_Rect* source_rect,
                                const SDL_Rect& dest_rect) {
  if (!surface) return;
  // SDL clips the rectangles it is given.
  SDL_Rect dest = dest_rect;
  // Left unset when source_rect is null, as it is then not passed on.
  SDL_Rect source;
  if (source_rect) source = *source_rect;
  SDL_BlitSurface(surface, source_rect ? &source : nullptr, surface_.get(), &dest);
}

void SurfaceLayer::draw_rectangle_outline(int16_t x, int16_t y, int16_t width, int16_t height,
                                          SDL_Color color, uint8_t alpha) {
  InterfaceHelper::get().draw_rectangle_outline(x, y, width, height, color, alpha, surface_.get());
}

void SurfaceLayer::draw_rectangle_fill(int16_t x, int16_t y, int16_t width, int16_t height,
                                       SDL_Color color, uint8_t alpha) {
  InterfaceHelper::get().draw_rectangle_fill(x, y, width, height, color, alpha, surface_.get());
}

void SurfaceLayer::draw_horizontal_line(int16_t x1, int16_t x2, int16_t y, SDL_Color color,
                                        uint8_t alpha) {
  InterfaceHelper::get().draw_horizontal_line(x1, x2, y, color, alpha, surface_.get());
}

void SurfaceLayer::draw_vertical_line(int16_t x, int16_t y1, int16_t y2, SDL_Color color,
                                      uint8_t alpha) {
  InterfaceHelper::get().draw_vertical_line(x, y1, y2, color, alpha, surface_.get());
}

}  // namespace Layers
