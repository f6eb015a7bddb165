#pragma once

#include <sigc++/connection.h>

#include <cstdint>
#include <memory>

#include "Layers/SurfaceLayer.h"

namespace Browser {

class GameBrowserUI;
class HeaderLayer;
class PreviewSelector;
class StatusMessageLayer;

// A miniature game browser in a candidate look: header, a three-item list and the status line in
// a white frame. It follows the look's font and colour changes.
class BrowserPreview : public Layers::SurfaceLayer {
 public:
  // As wide as the screen, from ypos down to a font height and 30 pixels above its bottom.
  BrowserPreview(int16_t ypos, std::shared_ptr<GameBrowserUI> ui);
  ~BrowserPreview() override;
  // Null, with a critical warning, without a look.
  static std::shared_ptr<BrowserPreview> create(int16_t ypos, std::shared_ptr<GameBrowserUI> ui);

  const std::shared_ptr<GameBrowserUI>& get_ui() const { return ui_; }
  const std::shared_ptr<HeaderLayer>& get_header() const { return header_; }
  const std::shared_ptr<StatusMessageLayer>& get_status() const { return status_; }
  const std::shared_ptr<PreviewSelector>& get_selector() const { return selector_; }

  void draw() override;

 private:
  void set_layers();
  void put_child(const std::shared_ptr<Layers::LayerBase>& layer);
  void on_font_updated();
  void on_colors_updated();

  std::shared_ptr<GameBrowserUI> ui_;
  std::shared_ptr<HeaderLayer> header_;
  std::shared_ptr<StatusMessageLayer> status_;
  int16_t selector_ypos_ = 0;
  std::shared_ptr<PreviewSelector> selector_;
  sigc::connection font_connection_;
  sigc::connection colors_connection_;
};

}  // namespace Browser
