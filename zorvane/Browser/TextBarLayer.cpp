/*
 * Draws up to three texts on one line and signals changes to each. A single setter stores its
 * text, redraws and then emits, while set_all replaces the three with one redraw and no signal.
 * The look is settled at construction and used for every later drawing.
 */
#include "Browser/TextBarLayer.h"

#include "Browser/GameBrowserUI.h"
#include "InterfaceHelper.h"

namespace Browser {

TextBarLayer::TextBarLayer(std::string id, std::shared_ptr<GameBrowserUI> ui, int width,
                           int16_t xpos, int16_t ypos)
    : TextBarLayer(std::move(id), ui, look_of(ui), width, xpos, ypos) {}

// held_ui_ keeps a given look alive for as long as ui_ points to it. With a null ui nothing is
// held, and the interface helper's look has to outlive the bar.
TextBarLayer::TextBarLayer(std::string id, std::shared_ptr<GameBrowserUI> ui, GameBrowserUI& look,
                           int width, int16_t xpos, int16_t ypos)
    : Layers::SurfaceLayer(std::move(id), width, look.get_font_height(), xpos, ypos,
                           look.get_background_color()),
      held_ui_(std::move(ui)),
      ui_(&look) {}

GameBrowserUI& TextBarLayer::look_of(const std::shared_ptr<GameBrowserUI>& ui) {
  return ui ? *ui : InterfaceHelper::get().get_game_browser_ui();
}

void TextBarLayer::set_left(const Text& text) {
  left_ = text;
  update(true);
  // Emitted after the redraw, so handlers find the new text stored and update already called.
  signal_left_changed_.emit();
}

void TextBarLayer::set_center(const Text& text) {
  center_ = text;
  update(true);
  signal_center_changed_.emit();
}

void TextBarLayer::set_right(const Text& text) {
  right_ = text;
  update(true);
  signal_right_changed_.emit();
}

void TextBarLayer::set_all(const Text& left, const Text& center, const Text& right, bool flip) {
  left_ = left;
  center_ = center;
  right_ = right;
  update(flip);
}

void TextBarLayer::draw() {
  const int width = get_width();
  // Null for an empty text, which blit_surface skips.
  auto render = [this](const Text& text) {
    return text && !text->empty() ? ui_->render_text_selected_fast(*text) : SurfacePtr{};
  };
  const SurfacePtr left = render(left_);
  const SurfacePtr center = render(center_);
  const SurfacePtr right = render(right_);
  if (left) blit_surface(left.get(), nullptr, SDL_Rect{0, 0, 0, 0});
  if (center) {
    // Half of each width: 780 and a text of 101 give 390 - 50 = 340.
    blit_surface(center.get(), nullptr,
                 SDL_Rect{static_cast<Sint16>(width / 2 - center->w / 2), 0, 0, 0});
  }
  if (right) {
    // A text wider than the bar gets a negative x, so its beginning is lost and its end stays
    // visible.
    blit_surface(right.get(), nullptr, SDL_Rect{static_cast<Sint16>(width - right->w), 0, 0, 0});
  }
}

}  // namespace Browser
