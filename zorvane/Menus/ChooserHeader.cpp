/*
 * Renders up to two lines of text onto a surface layer of fixed width, sized for one row of each
 * font. The setters replace the stored strings and then call update, and draw works from those
 * strings alone, skipping a missing or empty one. The two single-value setters also announce the
 * change through their signals; setting both at once does not.
 */
#include "Menus/ChooserHeader.h"

#include "InterfaceHelper.h"

namespace Menus {

ChooserHeader::ChooserHeader(std::string id)
    : Layers::SurfaceLayer(std::move(id), WIDTH,
                           InterfaceHelper::get().get_monospaced_font_height() +
                               InterfaceHelper::get().get_monospaced_small_font_height() + 5,
                           XPOS, YPOS, uint32_t{0}),
      font_(InterfaceHelper::get().get_monospaced_font()),
      small_font_(InterfaceHelper::get().get_monospaced_small_font()) {}

void ChooserHeader::set_title(std::optional<std::string> title) {
  title_ = std::move(title);
  update(true);
  // Emitted last, so handlers already find the new title in get_title.
  signal_title_changed_.emit();
}

void ChooserHeader::set_path(std::optional<std::string> path) {
  path_ = std::move(path);
  update(true);
  signal_path_changed_.emit();
}

void ChooserHeader::set_text(std::optional<std::string> title, std::optional<std::string> path,
                             bool flip) {
  title_ = std::move(title);
  path_ = std::move(path);
  update(flip);
}

void ChooserHeader::draw() {
  auto& helper = InterfaceHelper::get();
  const SDL_Color white = helper.get_white_color();
  if (title_ && !title_->empty()) {
    SurfacePtr text(TTF_RenderUTF8_Solid(font_, title_->c_str(), white));
    if (text) {
      // A title 200 pixels wide starts at 760 / 2 - 200 / 2 = 280.
      blit_surface(text.get(), nullptr,
                   SDL_Rect{static_cast<Sint16>(get_width() / 2 - text->w / 2), 0, 0, 0});
    }
  }
  if (path_ && !path_->empty()) {
    SurfacePtr text(TTF_RenderUTF8_Solid(small_font_, path_->c_str(), white));
    if (!text) return;
    const Sint16 y = static_cast<Sint16>(helper.get_monospaced_font_height() + 5);
    if (text->w > WIDTH) {
      // For a path 900 pixels wide the source starts at 900 - 760 = 140.
      SDL_Rect source{static_cast<Sint16>(text->w - WIDTH), 0, static_cast<Uint16>(WIDTH),
                      static_cast<Uint16>(text->h)};
      blit_surface(text.get(), &source, SDL_Rect{0, y, 0, 0});
    } else {
      blit_surface(text.get(), nullptr, SDL_Rect{0, y, 0, 0});
    }
  }
}

}  // namespace Menus
