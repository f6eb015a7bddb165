#pragma once

#include "Layers/LayerBase.h"

namespace Layers {

// A layer without a surface of its own: it draws into its parent, else into its screen, in
// their coordinates.
class Layer : public LayerBase {
 public:
  std::shared_ptr<Layer> get_parent() const { return get_parent_layer(); }
  std::shared_ptr<ScreenLayer> get_screen() { return get_owning_screen(); }

  void clear() override {}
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
  explicit Layer(std::string id) : LayerBase(std::move(id)) {}

  // Where the drawing goes: the parent, else the owning screen, else nowhere.
  std::shared_ptr<LayerBase> get_target_layer();
};

}  // namespace Layers
