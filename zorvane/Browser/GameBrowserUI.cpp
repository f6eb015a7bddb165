/*
 * Holds one font and three colours and renders text and blank surfaces from them. Changes go
 * through set_font and set_colors, which drop the cached blank item surface before they emit their
 * signal, so handlers read the new values. source builds a look from an appearance and can install
 * it as the one the data model reaches through BrowserLook; the destructor takes it out again.
 */
#include "Browser/GameBrowserUI.h"

#include <glib.h>

#include "Data/GameBrowserAppearance.h"
#include "DevicePaths.h"
#include "InterfaceHelper.h"

namespace Browser {

GameBrowserUI::GameBrowserUI(const std::string& font_path, int font_size, SDL_Color item_color,
                             SDL_Color selected_item_color, SDL_Color background_color)
    : item_color_(item_color),
      selected_item_color_(selected_item_color),
      background_color_(background_color) {
  set_font(font_path, font_size);
  background_color_rgb_ = map_background();
}

GameBrowserUI::~GameBrowserUI() {
  // BrowserLook is handed a raw pointer, so it must be cleared before this object goes. The
  // comparison leaves another installed look in place.
  if (Data::BrowserLook::get() == this) Data::BrowserLook::set(nullptr);
}

std::shared_ptr<GameBrowserUI> GameBrowserUI::create_from_appearance(
    const Data::GameBrowserAppearance& appearance, const Data::GameBrowserAppearance* fallback) {
  auto look = appearance.resolve(fallback);
  return std::make_shared<GameBrowserUI>(
      look.font, look.font_size, color_from_packed(look.item_color),
      color_from_packed(look.selected_item_color), color_from_packed(look.background_color));
}

std::function<std::shared_ptr<GameBrowserUI>()> GameBrowserUI::source(AppearanceSource appearance) {
  return [appearance = std::move(appearance)] {
    auto chosen = appearance ? appearance() : Data::GameBrowserAppearance::create_default();
    // Covers an appearance source that is set but returns null.
    if (!chosen) chosen = Data::GameBrowserAppearance::create_default();
    auto look = create_from_appearance(*chosen, nullptr);
    // A look is installed only while there is none, so later calls return a new look without
    // replacing the running one.
    if (!Data::BrowserLook::get()) Data::BrowserLook::set(look.get());
    return look;
  };
}

std::shared_ptr<GameBrowserUI> GameBrowserUI::clone() const {
  return std::make_shared<GameBrowserUI>(font_path_, font_size_, item_color_, selected_item_color_,
                                         background_color_);
}

SDL_Color GameBrowserUI::color_from_packed(uint32_t packed) {
  // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33; the top byte is ignored.
  return SDL_Color{static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
                   static_cast<uint8_t>((packed >> 16) & 0xFF), 0};
}

// Without a helper, red 0x11, green 0x22 and blue 0x33 become 0x112233.
uint32_t GameBrowserUI::map_background() const {
  if (auto* helper = InterfaceHelper::get_if_exists()) return helper->map_rgb(background_color_);
  // No screen yet: the layout of the helper's blank surfaces.
  return (uint32_t{background_color_.r} << 16) | (uint32_t{background_color_.g} << 8) |
         background_color_.b;
}

SurfacePtr GameBrowserUI::render_text(const std::string& text) const {
  if (text.empty() || !font_) return nullptr;
  return SurfacePtr(
      TTF_RenderUTF8_Shaded(font_.get(), text.c_str(), item_color_, background_color_));
}

SurfacePtr GameBrowserUI::render_text_selected(const std::string& text) const {
  if (text.empty() || !font_) return nullptr;
  return SurfacePtr(
      TTF_RenderUTF8_Shaded(font_.get(), text.c_str(), selected_item_color_, background_color_));
}

SurfacePtr GameBrowserUI::render_text_selected_fast(const std::string& text) const {
  if (text.empty() || !font_) return nullptr;
  return SurfacePtr(TTF_RenderUTF8_Solid(font_.get(), text.c_str(), selected_item_color_));
}

SurfacePtr GameBrowserUI::get_blank_background_surface(int width, int height) const {
  return InterfaceHelper::get_blank_surface(width, height, background_color_rgb_);
}

SDL_Surface* GameBrowserUI::get_blank_item_surface() {
  // Built on first use and kept until the font or the colours are set again, since its height and
  // fill come from them.
  if (!blank_item_surface_)
    blank_item_surface_ = get_blank_background_surface(BLANK_ITEM_WIDTH, font_height_);
  return blank_item_surface_.get();
}

bool GameBrowserUI::open_font(const std::string& font_path, int font_size) {
  // Opened into a local first, so a failure leaves the current font, path, size and height as they
  // were.
  FontPtr font(TTF_OpenFont(font_path.c_str(), font_size));
  if (!font) return false;
  font_ = std::move(font);
  font_path_ = font_path;
  font_size_ = font_size;
  font_height_ = static_cast<int16_t>(TTF_FontHeight(font_.get()));
  // Must go before the signal, or a handler asking for the blank surface would get one of the old
  // height.
  blank_item_surface_.reset();
  signal_font_updated_.emit();
  return true;
}

bool GameBrowserUI::set_font(const std::string& font_path, int font_size) {
  if (open_font(font_path, font_size)) return true;
  g_warning("GameBrowserUI:54: Error loading font: %s", SDL_GetError());
  std::string fallbacks[] = {Data::GameBrowserAppearance::get_default_font(),
                             InterfaceHelper::get_if_exists()
                                 ? InterfaceHelper::get().get_monospaced_font_path()
                                 : std::string(ZORVANE_SYSTEM_FONT)};
  // The requested path is skipped because it has just failed. The result is false even when a
  // fallback opens, which tells the caller that the font in force is not the one it asked for.
  for (const auto& fallback : fallbacks)
    if (fallback != font_path && open_font(fallback, font_size)) return false;
  if (!font_) g_critical("GameBrowserUI: No font for the browser could be opened.");
  return false;
}

void GameBrowserUI::set_colors(SDL_Color item_color, SDL_Color selected_item_color,
                               SDL_Color background_color) {
  item_color_ = item_color;
  selected_item_color_ = selected_item_color;
  background_color_ = background_color;
  background_color_rgb_ = map_background();
  blank_item_surface_.reset();
  signal_colors_updated_.emit();
}

void GameBrowserUI::set_appearance(const std::shared_ptr<Data::GameBrowserAppearance>& appearance,
                                   const std::shared_ptr<Data::GameBrowserAppearance>& fallback) {
  g_return_if_fail(appearance != nullptr);
  auto look = appearance->resolve(fallback.get());
  // When a font opens, its signal fires before the colours are set, so those handlers still see
  // the old colours.
  set_font(look.font, look.font_size);
  set_colors(color_from_packed(look.item_color), color_from_packed(look.selected_item_color),
             color_from_packed(look.background_color));
}

}  // namespace Browser
