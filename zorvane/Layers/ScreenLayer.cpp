/*
 * Passes drawing calls on to the shared InterfaceHelper, which works on the screen, and drops them
 * while this layer is covered. Clearing and the drawing methods ask get_covered first, so a
 * covered screen leaves the pixels of the one shown alone; flip and set_color do not ask.
 */
#include "Layers/ScreenLayer.h"

#include "InterfaceHelper.h"

namespace Layers {

void ScreenLayer::flip() { InterfaceHelper::get().screen_flip(); }

void ScreenLayer::set_color(SDL_Color color) { rgb_ = InterfaceHelper::get().map_rgb(color); }

// With no helper there is nothing to ask, and the answer is false: not covered.
bool ScreenLayer::get_covered() const {
  const auto* helper = InterfaceHelper::get_if_exists();
  return helper && helper->get_screen_layer_covered(*this);
}

void ScreenLayer::clear() {
  if (!get_covered()) InterfaceHelper::get().screen_fill(nullptr, rgb_);
}

void ScreenLayer::blit_surface(SDL_Surface* surface, const SDL_Rect* source_rect,
                               const SDL_Rect& dest_rect) {
  // A dropped blit is not queued here, so it has to be made again once the layer is uncovered.
  if (get_covered()) return;
  InterfaceHelper::get().screen_blit(surface, source_rect, &dest_rect);
}

void ScreenLayer::draw_rectangle_outline(int16_t x, int16_t y, int16_t width, int16_t height,
                                         SDL_Color color, uint8_t alpha) {
  if (get_covered()) return;
  InterfaceHelper::get().draw_rectangle_outline(x, y, width, height, color, alpha);
}

void ScreenLayer::draw_rectangle_fill(int16_t x, int16_t y, int16_t width, int16_t height,
                                      SDL_Color color, uint8_t alpha) {
  if (get_covered()) return;
  InterfaceHelper::get().draw_rectangle_fill(x, y, width, height, color, alpha);
}

void ScreenLayer::draw_horizontal_line(int16_t x1, int16_t x2, int16_t y, SDL_Color color,
                                       uint8_t alpha) {
  if (get_covered()) return;
  InterfaceHelper::get().draw_horizontal_line(x1, x2, y, color, alpha);
}

void ScreenLayer::draw_vertical_line(int16_t x, int16_t y1, int16_t y2, SDL_Color color,
                                     uint8_t alpha) {
  if (get_covered()) return;
  InterfaceHelper::get().draw_vertical_line(x, y1, y2, color, alpha);
}

}  // namespace Layers
