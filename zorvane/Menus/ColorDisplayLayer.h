#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Layers/SurfaceLayer.h"

namespace Editors {
class ColorField;
}

namespace Menus {

// The swatch beside a colour field's sub-menu: the colour being edited, framed in white, with
// its spec underneath.
class ColorDisplayLayer : public Layers::SurfaceLayer {
 public:
  // Eight characters of the monospaced font plus 2 wide; that plus the font height minus 10
  // high; black.
  ColorDisplayLayer(std::string id, int16_t xpos, int16_t ypos,
                    const std::shared_ptr<Editors::ColorField>& color_field);
  static std::shared_ptr<ColorDisplayLayer> create(
      std::string id, int16_t xpos, int16_t ypos,
      const std::shared_ptr<Editors::ColorField>& color_field);

  void draw() override;

 private:
  // Weak: the field holds its swatch.
  std::weak_ptr<Editors::ColorField> color_field_;
  TTF_Font* font_;
  int16_t font_height_;
};

}  // namespace Menus
