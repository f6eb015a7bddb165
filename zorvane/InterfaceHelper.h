#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "SdlHandles.h"

namespace Layers {
class LayerBase;
class ScreenLayer;
}  // namespace Layers
namespace Browser {
class GameBrowserUI;
}

// The one object through which everything reaches the screen: fonts, colours, drawing
// primitives, the queue of screen layers, modal layers over a dimmed backdrop, idle work.
// Start-up owns it; while it lives it is the process's current helper (get()).
class InterfaceHelper {
 public:
  using IdleFunction = std::function<void()>;
  // Makes the browser look; the screen that draws in it hands it over (GameBrowserUI::source).
  using LookSource = std::function<std::shared_ptr<Browser::GameBrowserUI>()>;

  struct Settings {
    // Holds fonts/monof55.ttf when the interface font is installed.
    std::string install_dir;
    std::string system_font;
    // Called once, on the first call for the look.
    LookSource look;
  };

  InterfaceHelper(SDL_Surface* screen, Settings settings);
  ~InterfaceHelper();
  InterfaceHelper(const InterfaceHelper&) = delete;
  InterfaceHelper& operator=(const InterfaceHelper&) = delete;

  // The current helper; calling it while none exists is a programming error.
  static InterfaceHelper& get();
  static InterfaceHelper* get_if_exists();

  SDL_Surface* get_screen() const { return screen_; }
  int get_screen_width() const { return screen_->w; }
  int get_screen_height() const { return screen_->h; }
  const std::string& get_monospaced_font_path() const { return font_path_; }
  TTF_Font* get_monospaced_font() const { return font_.get(); }
  TTF_Font* get_monospaced_small_font() const { return small_font_.get(); }
  int16_t get_monospaced_font_height() const { return font_height_; }
  int16_t get_monospaced_small_font_height() const { return small_font_height_; }
  int16_t get_monospaced_font_item_spacing() const { return item_spacing_; }
  int16_t get_monospaced_font_width(int chars = 1) const {
    return static_cast<int16_t>(chars * font_width_);
  }
  int get_monospaced_font_selector_visible_items(int height) const {
    return visible_items(height, font_height_, item_spacing_);
  }
  // Rows of font height plus spacing that fit in height, at least 3.
  static int visible_items(int height, int font_height, int item_spacing);
  // Characters, not bytes, of a UTF-8 text: what monospaced widths are counted in.
  static int count_chars(std::string_view text);
  // The text when it is at most width pixels wide in font; else as much of its start and its end
  // as fits around an ellipsis, since the end of a message or a path is what tells it apart.
  static std::string shorten_to_width(TTF_Font* font, const std::string& text, int width);

  SDL_Color get_black_color() const { return black_; }
  SDL_Color get_grey_color() const { return grey_; }
  SDL_Color get_white_color() const { return white_; }
  SDL_Color get_highlight_color() const { return highlight_; }
  uint32_t get_white_color_rgb() const { return white_rgb_; }
  uint32_t get_highlight_color_rgb() const { return highlight_rgb_; }

  // The shared browser look, made by the look source on the first call.
  Browser::GameBrowserUI& get_game_browser_ui();
  // The desktop toolkit for the dialogs; false (no dialog) when no display can be opened.
  bool ensure_gtk_init();

  uint32_t map_rgb(SDL_Color color) const;
  // A 32-bit software surface in SDL's default layout, filled with rgb unless it is 0.
  static SurfacePtr get_blank_surface(int width, int height, uint32_t rgb);
  SurfacePtr get_blank_surface_color(int width, int height, SDL_Color color) const;
  // A null source (an empty text's rendering) draws nothing.
  void screen_blit(SDL_Surface* source, const SDL_Rect* source_rect, const SDL_Rect* dest_rect);
  void screen_flip();
  // Flips so far; tests tell a redraw that was shown from one that was not.
  int get_flip_count() const { return flip_count_; }
  void screen_fill(const SDL_Rect* rect, uint32_t rgb);

  // Primitives on surface, the screen when null. Rectangles include their far corner
  // (x + width, y + height).
  void draw_horizontal_line(int16_t x1, int16_t x2, int16_t y, SDL_Color color, uint8_t alpha,
                            SDL_Surface* surface = nullptr);
  void draw_vertical_line(int16_t x, int16_t y1, int16_t y2, SDL_Color color, uint8_t alpha,
                          SDL_Surface* surface = nullptr);
  void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, SDL_Color color, uint8_t alpha,
                 SDL_Surface* surface = nullptr);
  void draw_rectangle_outline(int16_t x, int16_t y, int16_t width, int16_t height, SDL_Color color,
                              uint8_t alpha, SDL_Surface* surface = nullptr);
  void draw_rectangle_fill(int16_t x, int16_t y, int16_t width, int16_t height, SDL_Color color,
                           uint8_t alpha, SDL_Surface* surface = nullptr);

  std::shared_ptr<Layers::ScreenLayer> peek_screen_layer() const;
  void push_screen_layer(const std::shared_ptr<Layers::ScreenLayer>& screen_layer,
                         bool flip = true);
  // Null, changing nothing, when only the bottom screen layer is left.
  std::shared_ptr<Layers::ScreenLayer> pop_screen_layer();
  int get_screen_layer_count() const { return static_cast<int>(screen_layers_.size()); }
  // Whether the screen layer is held under the current one: it then draws nothing on the screen.
  bool get_screen_layer_covered(const Layers::ScreenLayer& screen_layer) const;
  // Draws the current screen layer again (after a desktop dialog, on an expose event).
  void redraw_screen();

  std::shared_ptr<Layers::LayerBase> peek_layer() const;
  // Pushes layer on the current screen layer, over a backdrop of rgb blended with alpha
  // unless alpha is 0.
  void push_layer(const std::shared_ptr<Layers::LayerBase>& layer, uint8_t alpha = 0,
                  uint32_t rgb = 0);
  // Pops the top layer and the backdrop pushed with it.
  std::shared_ptr<Layers::LayerBase> pop_layer();

  // A function registered under a name in use replaces the earlier one.
  void connect_idle_function(const std::string& name, IdleFunction function);
  void disconnect_idle_function(const std::string& name);
  bool has_idle_function(const std::string& name) const;
  // One pass of idle work: every registered function once, or a 10 ms sleep when none is.
  void execute_idle_loop_work();

  sigc::signal<void()>& signal_idle_worker() { return signal_idle_worker_; }
  // Ends every running event loop.
  sigc::signal<void()>& signal_quit_all() { return signal_quit_all_; }

 private:
  SDL_Surface* screen_;
  LookSource look_source_;
  std::shared_ptr<Browser::GameBrowserUI> game_browser_ui_;
  std::string font_path_;
  FontPtr font_;
  FontPtr small_font_;
  int16_t font_width_ = 0;
  int16_t font_height_ = 0;
  int16_t small_font_height_ = 0;
  int16_t item_spacing_ = 0;
  SDL_Color black_{0, 0, 0, 0};
  SDL_Color grey_{125, 125, 125, 0};
  SDL_Color white_{255, 255, 255, 0};
  SDL_Color highlight_{0, 0, 0, 0};
  uint32_t white_rgb_ = 0;
  uint32_t highlight_rgb_ = 0;
  std::map<std::string, sigc::connection> idle_handlers_;
  // The front is the current screen layer.
  std::deque<std::shared_ptr<Layers::ScreenLayer>> screen_layers_;
  bool gtk_ready_ = false;
  int flip_count_ = 0;
  sigc::signal<void()> signal_idle_worker_;
  sigc::signal<void()> signal_quit_all_;
};
