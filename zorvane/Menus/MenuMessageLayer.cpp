/*
 * Draws one line of text near the bottom of a menu screen. The setters and reset only store texts
 * and ask for an update; draw chooses among them afresh each time, so clearing an error uncovers
 * the message or help that was stored beneath it.
 */
#include "Menus/MenuMessageLayer.h"

#include "InterfaceHelper.h"

namespace Menus {

namespace {

// An empty string counts as absent, so it does not hide a text of lower rank.
bool shown(const MenuMessageLayer::Text& text) { return text && !text->empty(); }

}  // namespace

// With a font 20 pixels high and a screen of 480, the layer is 30 high at y 440, which leaves 10
// pixels below it.
MenuMessageLayer::MenuMessageLayer(std::string id, int screen_height)
    : Layers::SurfaceLayer(
          std::move(id), WIDTH, InterfaceHelper::get().get_monospaced_font_height() + 10, XPOS,
          static_cast<int16_t>(screen_height - InterfaceHelper::get().get_monospaced_font_height() -
                               20),
          uint32_t{0}),
      font_(InterfaceHelper::get().get_monospaced_font()),
      small_font_(InterfaceHelper::get().get_monospaced_small_font()) {}

std::shared_ptr<MenuMessageLayer> MenuMessageLayer::create(std::string id, int screen_height) {
  return std::make_shared<MenuMessageLayer>(std::move(id), screen_height);
}

void MenuMessageLayer::set_centered(bool value) {
  centered_ = value;
  signal_centered_changed_.emit();
}

void MenuMessageLayer::set_error(Text text) {
  error_ = std::move(text);
  update(true);
  signal_error_changed_.emit();
}

void MenuMessageLayer::set_message(Text text) {
  message_ = std::move(text);
  update(true);
  signal_message_changed_.emit();
}

void MenuMessageLayer::set_help(Text text) {
  help_ = std::move(text);
  update(true);
  signal_help_changed_.emit();
}

void MenuMessageLayer::reset(bool flip) {
  error_.reset();
  message_.reset();
  help_.reset();
  update(flip);
}

void MenuMessageLayer::draw() {
  const Text* text = shown(error_) ? &error_ : shown(message_) ? &message_ : &help_;
  if (!shown(*text)) return;
  const SDL_Color white = InterfaceHelper::get().get_white_color();
  SurfacePtr rendered(TTF_RenderUTF8_Solid(font_, (*text)->c_str(), white));
  // Still too wide in the small font it loses its middle, so that both ends stay readable.
  if (!rendered || rendered->w > get_width()) {
    // A failed render in the large font also ends up here and gets a second try.
    const std::string shortened =
        InterfaceHelper::shorten_to_width(small_font_, **text, get_width());
    rendered.reset(TTF_RenderUTF8_Solid(small_font_, shortened.c_str(), white));
  }
  if (!rendered) return;
  // A text 300 wide in the 770-wide layer starts at 385 - 150 = 235.
  const int x = centered_ ? get_width() / 2 - rendered->w / 2 : 0;
  blit_surface(rendered.get(), nullptr, SDL_Rect{static_cast<Sint16>(x), 5, 0, 0});
}

}  // namespace Menus
