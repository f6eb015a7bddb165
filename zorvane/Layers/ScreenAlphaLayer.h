#pragma once

#include "Layers/SurfaceLayer.h"

namespace Layers {

// The dimmed backdrop under modal layers: a screen-sized colour blended over what lies below.
class ScreenAlphaLayer : public SurfaceLayer {
 public:
  ScreenAlphaLayer(std::string id, uint8_t alpha, uint32_t rgb);
  static std::shared_ptr<ScreenAlphaLayer> create(std::string id, uint8_t alpha, uint32_t rgb) {
    return std::make_shared<ScreenAlphaLayer>(std::move(id), alpha, rgb);
  }

  void draw() override {}
};

}  // namespace Layers
