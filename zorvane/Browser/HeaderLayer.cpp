/*
 * Builds a text bar of fixed width and x position, leaving the id, the y position and the look to
 * the caller.
 */
#include "Browser/HeaderLayer.h"

namespace Browser {

HeaderLayer::HeaderLayer(std::string id, int16_t ypos, std::shared_ptr<GameBrowserUI> ui)
    : TextBarLayer(std::move(id), std::move(ui), WIDTH, XPOS, ypos) {}

std::shared_ptr<HeaderLayer> HeaderLayer::create(std::string id, int16_t ypos,
                                                 std::shared_ptr<GameBrowserUI> ui) {
  return std::make_shared<HeaderLayer>(std::move(id), ypos, std::move(ui));
}

}  // namespace Browser
