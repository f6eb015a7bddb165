/*
 * Builds a miniature browser screen from three child layers and keeps it in step with one look.
 * create() constructs the layer, adds the children and only then connects the two signals, so the
 * handlers find the children in place. A font change rebuilds the children, while a colour change
 * recolours layers that already exist.
 */
#include "Browser/BrowserPreview.h"

#include <glib.h>

#include <optional>
#include <string>

#include "Browser/GameBrowserUI.h"
#include "Browser/HeaderLayer.h"
#include "Browser/PreviewSelector.h"
#include "Browser/StatusMessageLayer.h"
#include "InterfaceHelper.h"

namespace Browser {

// The base class is initialised first, so ui is still whole when its font height and colour are
// read; the move into ui_ comes after. With a 480 pixel screen, ypos 80 and font height 20 the
// layer is 480 - 80 - 20 - 30 = 350 high.
BrowserPreview::BrowserPreview(int16_t ypos, std::shared_ptr<GameBrowserUI> ui)
    : Layers::SurfaceLayer(
          "browser_preview", InterfaceHelper::get().get_screen_width(),
          InterfaceHelper::get().get_screen_height() - ypos - ui->get_font_height() - 30, 0, ypos,
          ui->get_background_color_rgb()),
      ui_(std::move(ui)) {}

// The slots hold a plain reference to this object, not a share in it, so both are cut before the
// members go.
BrowserPreview::~BrowserPreview() {
  font_connection_.disconnect();
  colors_connection_.disconnect();
}

std::shared_ptr<BrowserPreview> BrowserPreview::create(int16_t ypos,
                                                       std::shared_ptr<GameBrowserUI> ui) {
  g_return_val_if_fail(ui != nullptr, nullptr);
  auto preview = std::make_shared<BrowserPreview>(ypos, std::move(ui));
  // The children are adopted through shared_from_this, so not in the constructor.
  preview->set_layers();
  preview->font_connection_ = preview->ui_->signal_font_updated().connect(
      sigc::mem_fun(*preview, &BrowserPreview::on_font_updated));
  preview->colors_connection_ = preview->ui_->signal_colors_updated().connect(
      sigc::mem_fun(*preview, &BrowserPreview::on_colors_updated));
  return preview;
}

// Makes set_layers repeatable: the first run adds each child, and later runs find its id and
// replace it. Returning at once also keeps the loop off a child list that has just changed.
void BrowserPreview::put_child(const std::shared_ptr<Layers::LayerBase>& layer) {
  for (const auto& child : get_children()) {
    if (child->get_id() == layer->get_id()) {
      replace_layer(layer->get_id(), layer);
      return;
    }
  }
  add_layer(layer);
}

void BrowserPreview::set_layers() {
  header_ = HeaderLayer::create("header", 20, ui_);
  put_child(header_);
  header_->set_text(std::string("Platform"), std::string("(Game Browser Preview)"),
                    std::string("Folder"), false);

  // A header at 20 that is 30 high, with a font height of 24, puts the list at 74.
  selector_ypos_ =
      static_cast<int16_t>(header_->get_ypos() + header_->get_height() + ui_->get_font_height());
  selector_ = PreviewSelector::create(100, selector_ypos_, ui_);
  put_child(selector_);

  status_ = StatusMessageLayer::create("status-message", ui_, get_height());
  put_child(status_);
  status_->set(std::nullopt, std::string("2 / 3"), std::nullopt, true);
}

void BrowserPreview::draw() {
  draw_rectangle_outline(0, 0, static_cast<int16_t>(get_width() - 2),
                         static_cast<int16_t>(get_height() - 2),
                         InterfaceHelper::get().get_white_color(), 255);
}

void BrowserPreview::on_font_updated() {
  clear();
  set_layers();
  update(true);
}

void BrowserPreview::on_colors_updated() {
  const uint32_t rgb = ui_->get_background_color_rgb();
  header_->set_rgb_color(rgb);
  status_->set_rgb_color(rgb);
  set_rgb_color(rgb);
}

}  // namespace Browser
