/*
 * Places a text bar of fixed width near the bottom of a surface, and measures texts with the
 * renderer that draws them.
 */
#include "Browser/StatusMessageLayer.h"

#include "Browser/GameBrowserUI.h"

namespace Browser {

// ui is copied, not moved, because look_of reads it in the same argument list.
StatusMessageLayer::StatusMessageLayer(std::string id, std::shared_ptr<GameBrowserUI> ui,
                                       int height)
    : StatusMessageLayer(std::move(id), ui, look_of(ui), height) {}

// A height of 600 and a font of 20 put the top at 570.
StatusMessageLayer::StatusMessageLayer(std::string id, std::shared_ptr<GameBrowserUI> ui,
                                       GameBrowserUI& look, int height)
    : TextBarLayer(std::move(id), std::move(ui), WIDTH, XPOS,
                   static_cast<int16_t>(height - 10 - look.get_font_height())) {}

std::shared_ptr<StatusMessageLayer> StatusMessageLayer::create(std::string id,
                                                               std::shared_ptr<GameBrowserUI> ui,
                                                               int height) {
  return std::make_shared<StatusMessageLayer>(std::move(id), std::move(ui), height);
}

bool StatusMessageLayer::text_will_fit(const std::string& text) const {
  const SurfacePtr rendering = get_ui().render_text_selected_fast(text);
  // A null rendering takes no room, so it fits.
  return !rendering || rendering->w <= get_width();
}

}  // namespace Browser
