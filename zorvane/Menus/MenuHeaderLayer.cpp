/*
 * Draws a one-line header of up to three texts at the left, centre and right of a surface layer.
 * Each single setter stores its text and updates before it emits, so handlers find the new text in
 * place; set_text replaces all three with one update.
 */
#include "Menus/MenuHeaderLayer.h"

#include "InterfaceHelper.h"

namespace Menus {

MenuHeaderLayer::MenuHeaderLayer(std::string id)
    : Layers::SurfaceLayer(std::move(id), WIDTH,
                           InterfaceHelper::get().get_monospaced_font_height() + 10, XPOS, YPOS,
                           uint32_t{0}),
      font_(InterfaceHelper::get().get_monospaced_font()) {}

std::shared_ptr<MenuHeaderLayer> MenuHeaderLayer::create(std::string id) {
  return std::make_shared<MenuHeaderLayer>(std::move(id));
}

void MenuHeaderLayer::set_left(Text text) {
  left_ = std::move(text);
  update(true);
  signal_left_changed_.emit();
}

void MenuHeaderLayer::set_center(Text text) {
  center_ = std::move(text);
  update(true);
  signal_center_changed_.emit();
}

void MenuHeaderLayer::set_right(Text text) {
  right_ = std::move(text);
  update(true);
  signal_right_changed_.emit();
}

void MenuHeaderLayer::set_text(Text left, Text center, Text right, bool flip) {
  left_ = std::move(left);
  center_ = std::move(center);
  right_ = std::move(right);
  update(flip);
}

void MenuHeaderLayer::draw() {
  const SDL_Color white = InterfaceHelper::get().get_white_color();
  auto put = [&](const Text& text, auto place) {
    // An absent or empty text leaves its place blank.
    if (!text || text->empty()) return;
    SurfacePtr rendered(TTF_RenderUTF8_Solid(font_, text->c_str(), white));
    if (!rendered) return;
    blit_surface(rendered.get(), nullptr,
                 SDL_Rect{static_cast<Sint16>(place(rendered->w)), 5, 0, 0});
  };
  put(left_, [](int) { return 0; });
  // In a width of 760, a text 100 wide starts at 380 - 50 = 330; right-aligned, it starts at 660.
  put(center_, [this](int w) { return get_width() / 2 - w / 2; });
  put(right_, [this](int w) { return get_width() - w; });
}

}  // namespace Menus
