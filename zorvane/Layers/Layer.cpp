/*
 * Passes each drawing call on to the layer's target with coordinates and colours unchanged. A
 * parent that does not override the call does the same, so it climbs until it meets a layer with
 * drawing code of its own. Without a target the call is dropped.
 */
#include "Layers/Layer.h"

#include "Layers/ScreenLayer.h"

namespace Layers {

std::shared_ptr<LayerBase> Layer::get_target_layer() {
  // The parent comes first because get_owning_screen() would climb past it straight to the screen,
  // missing a parent that draws for itself.
  if (auto parent = get_parent()) return parent;
  return get_owning_screen();
}

void Layer::blit_surface(SDL_Surface* surface, const SDL_Rect* source_rect,
                         const SDL_Rect& dest_rect) {
  if (auto target = get_target_layer()) target->blit_surface(surface, source_rect, dest_rect);
}

void Layer::draw_rectangle_outline(int16_t x, int16_t y, int16_t width, int16_t height,
                                   SDL_Color color, uint8_t alpha) {
  if (auto target = get_target_layer())
    target->draw_rectangle_outline(x, y, width, height, color, alpha);
}

void Layer::draw_rectangle_fill(int16_t x, int16_t y, int16_t width, int16_t height,
                                SDL_Color color, uint8_t alpha) {
  if (auto target = get_target_layer())
    target->draw_rectangle_fill(x, y, width, height, color, alpha);
}

void Layer::draw_horizontal_line(int16_t x1, int16_t x2, int16_t y, SDL_Color color,
                                 uint8_t alpha) {
  if (auto target = get_target_layer()) target->draw_horizontal_line(x1, x2, y, color, alpha);
}

void Layer::draw_vertical_line(int16_t x, int16_t y1, int16_t y2, SDL_Color color, uint8_t alpha) {
  if (auto target = get_target_layer()) target->draw_vertical_line(x, y1, y2, color, alpha);
}

}  // namespace Layers
