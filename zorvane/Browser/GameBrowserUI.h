#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Data/BrowserLook.h"
#include "SdlHandles.h"

namespace Data {
class GameBrowserAppearance;
}

namespace Browser {

// The look of the browser's lists and lines: one font at one size and the item, selected-item and
// background colours, with text rendering for the selectors.
class GameBrowserUI : public Data::BrowserLook {
 public:
  static constexpr int BLANK_ITEM_WIDTH = 680;
  using AppearanceSource = std::function<std::shared_ptr<Data::GameBrowserAppearance>()>;

  // A font that does not open falls back (see set_font); the look always has a font.
  GameBrowserUI(const std::string& font_path, int font_size, SDL_Color item_color,
                SDL_Color selected_item_color, SDL_Color background_color);
  ~GameBrowserUI() override;
  GameBrowserUI(const GameBrowserUI&) = delete;
  GameBrowserUI& operator=(const GameBrowserUI&) = delete;

  // Each value from appearance, else from fallback (may be null), else the built-in default.
  static std::shared_ptr<GameBrowserUI> create_from_appearance(
      const Data::GameBrowserAppearance& appearance, const Data::GameBrowserAppearance* fallback);
  std::shared_ptr<GameBrowserUI> clone() const;
  // What the interface helper is handed: a source of the look made from the appearance (the
  // built-in default when there is none), which the data model reaches as the running look
  // unless another is installed. Saving the preferences applies a changed appearance to it.
  static std::function<std::shared_ptr<GameBrowserUI>()> source(AppearanceSource appearance);

  TTF_Font* get_font() const { return font_.get(); }
  const std::string& get_font_path() const { return font_path_; }
  int get_font_size() const { return font_size_; }
  int16_t get_font_height() const { return font_height_; }
  SDL_Color get_item_color() const { return item_color_; }
  SDL_Color get_selected_item_color() const { return selected_item_color_; }
  SDL_Color get_background_color() const { return background_color_; }
  uint32_t get_background_color_rgb() const { return background_color_rgb_; }

  // New surfaces of UTF-8 text, or null for an empty text (which draws nothing).
  SurfacePtr render_text(const std::string& text) const;
  SurfacePtr render_text_selected(const std::string& text) const;
  // Without a background: transparent around the glyphs, cheaper than the shaded forms.
  SurfacePtr render_text_selected_fast(const std::string& text) const;

  SurfacePtr get_blank_background_surface(int width, int height) const;
  // Cached; the caller does not own it.
  SDL_Surface* get_blank_item_surface();

  // Opens the font; when it does not open, logs it and takes the appearance default at that
  // size, then the interface font, else keeps the font in force. False when the requested
  // font did not open. Emits "font-updated" whenever the font changed.
  bool set_font(const std::string& font_path, int font_size);
  void set_colors(SDL_Color item_color, SDL_Color selected_item_color, SDL_Color background_color);
  void set_appearance(const std::shared_ptr<Data::GameBrowserAppearance>& appearance,
                      const std::shared_ptr<Data::GameBrowserAppearance>& fallback) override;

  sigc::signal<void()>& signal_font_updated() { return signal_font_updated_; }
  sigc::signal<void()>& signal_colors_updated() { return signal_colors_updated_; }

  // Red in the lowest byte, as the data model's colours pack it.
  static SDL_Color color_from_packed(uint32_t packed);

 private:
  bool open_font(const std::string& font_path, int font_size);
  uint32_t map_background() const;

  FontPtr font_;
  std::string font_path_;
  int font_size_ = 0;
  int16_t font_height_ = 0;
  SDL_Color item_color_;
  SDL_Color selected_item_color_;
  SDL_Color background_color_;
  uint32_t background_color_rgb_ = 0;
  SurfacePtr blank_item_surface_;
  sigc::signal<void()> signal_font_updated_;
  sigc::signal<void()> signal_colors_updated_;
};

}  // namespace Browser
