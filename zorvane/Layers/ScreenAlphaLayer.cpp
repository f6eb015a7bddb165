/*
 * Builds a surface layer of the screen's size at 0, 0 and gives its whole surface one alpha for
 * blending.
 */
#include "Layers/ScreenAlphaLayer.h"

#include "InterfaceHelper.h"

namespace Layers {

ScreenAlphaLayer::ScreenAlphaLayer(std::string id, uint8_t alpha, uint32_t rgb)
    : SurfaceLayer(std::move(id), InterfaceHelper::get().get_screen_width(),
                   InterfaceHelper::get().get_screen_height(), 0, 0, rgb) {
  SDL_SetAlpha(get_surface(), SDL_SRCALPHA | SDL_RLEACCEL, alpha);
}

}  // namespace Layers
