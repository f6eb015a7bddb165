/*
 * Gives the program one shared object for drawing on the SDL screen, with the fonts, colours and
 * layers that go with it. Screen layers form a stack with the current one at the front, and modal
 * layers are stacked inside that one. Pushing or popping redraws what is then on top, unless the
 * caller of push_screen_layer() declines. Named idle functions hang on one signal, which the event
 * loop fires through execute_idle_loop_work() between its polls for events.
 */
#include "InterfaceHelper.h"

#include <SDL_gfxPrimitives.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <vector>

#include "Data/Color.h"
#include "Layers/ScreenAlphaLayer.h"
#include "Layers/ScreenLayer.h"

namespace {

// Returns a reference to the pointer, so the constructor and destructor can set it through the
// same function that others read.
InterfaceHelper*& current_helper() {
  static InterfaceHelper* helper = nullptr;
  return helper;
}

// Red sits in the lowest byte: 0x8A4900 gives red 0x00, green 0x49 and blue 0x8A.
SDL_Color sdl_color_from_packed(uint32_t packed) {
  return SDL_Color{static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
                   static_cast<uint8_t>((packed >> 16) & 0xFF), 0};
}

}  // namespace

InterfaceHelper::InterfaceHelper(SDL_Surface* screen, Settings settings)
    : screen_(screen), look_source_(std::move(settings.look)) {
  g_return_if_fail(screen != nullptr);
  // Set before the root layer is created below, so code reached from there can already call get().
  current_helper() = this;
  white_rgb_ = map_rgb(white_);
  highlight_ = sdl_color_from_packed(Data::Color::parse_sdl(std::string("#00498A")));
  highlight_rgb_ = map_rgb(highlight_);

  std::string installed = settings.install_dir + "/fonts/monof55.ttf";
  // The installed font wins when its file exists; otherwise the path from the settings is used for
  // both sizes.
  font_path_ =
      g_file_test(installed.c_str(), G_FILE_TEST_EXISTS) ? installed : settings.system_font;
  font_.reset(TTF_OpenFont(font_path_.c_str(), 20));
  // g_error ends the program, so the code below can rely on a loaded font.
  if (!font_) g_error("InterfaceHelper:58: Error loading monospaced font: %s", SDL_GetError());
  font_height_ = static_cast<int16_t>(TTF_FontHeight(font_.get()));
  // The font is monospaced, so the width of one rendered space serves for every character; text
  // widths are multiples of it.
  SurfacePtr blank(TTF_RenderText_Shaded(font_.get(), " ", black_, black_));
  font_width_ = blank ? static_cast<int16_t>(blank->w) : 0;
  item_spacing_ = static_cast<int16_t>(font_height_ / 5);
  small_font_.reset(TTF_OpenFont(font_path_.c_str(), 14));
  if (!small_font_)
    g_error("InterfaceHelper:58: Error loading monospaced font: %s", SDL_GetError());
  small_font_height_ = static_cast<int16_t>(TTF_FontHeight(small_font_.get()));

  // This root layer stays at the bottom for the helper's lifetime, because pop_screen_layer()
  // refuses to remove the last one.
  screen_layers_.push_front(Layers::ScreenLayer::create("root_screen", 0));
}

InterfaceHelper::~InterfaceHelper() {
  for (auto& [name, connection] : idle_handlers_) connection.disconnect();
  idle_handlers_.clear();
  // The look leaves the data model's reach with it.
  game_browser_ui_.reset();
  // The layers are released while get() still works; the pointer is cleared only afterwards.
  screen_layers_.clear();
  // A helper created later may have taken the place, and its pointer must stay.
  if (current_helper() == this) current_helper() = nullptr;
}

InterfaceHelper& InterfaceHelper::get() {
  if (!current_helper()) g_error("InterfaceHelper: no interface helper exists.");
  return *current_helper();
}

InterfaceHelper* InterfaceHelper::get_if_exists() { return current_helper(); }

// With height 100, font height 20 and spacing 4 a row takes 24, so 4 rows fit. At height 60 three
// rows would need 72, and the answer is still 3. The first test also keeps a zero row from
// reaching the division.
int InterfaceHelper::visible_items(int height, int font_height, int item_spacing) {
  int row = font_height + item_spacing;
  if (row <= 0 || 3 * row > height) return 3;
  return height / row;
}

int InterfaceHelper::count_chars(std::string_view text) {
  return static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
}

namespace {

// Gives 0 when the text cannot be measured, which makes shorten_to_width() return it unchanged for
// any width from 0 up.
int text_width(TTF_Font* font, const std::string& text) {
  int width = 0;
  if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) return 0;
  return width;
}

}  // namespace

std::string InterfaceHelper::shorten_to_width(TTF_Font* font, const std::string& text, int width) {
  if (!font || text_width(font, text) <= width) return text;
  // Where each character starts; bytes that are no valid UTF-8 count as characters of their own.
  std::vector<std::size_t> starts;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a cut at one of these offsets
  // never splits a character.
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  const auto count = starts.size();
  // The end of the text is added as a last offset, so that an empty tail has a place to start.
  starts.push_back(text.size());
  const std::string ellipsis = TTF_GlyphIsProvided(font, 0x2026) ? "\u2026" : "...";
  // Keeps the given number of characters, the odd one going to the end: 5 of "abcdefgh" leaves
  // "ab", the ellipsis and "fgh".
  auto kept = [&](std::size_t chars) {
    const std::size_t head = chars / 2;
    return text.substr(0, starts[head]) + ellipsis + text.substr(starts[count - (chars - head)]);
  };
  // The most characters that still fit; the ellipsis alone when none does.
  std::size_t low = 0;
  // The whole text is known to be too wide, so at least one character has to go.
  std::size_t high = count - 1;
  while (low < high) {
    // Rounded up so that the range always shrinks: with low 3 and high 4 it tries 4, while
    // rounding down would try 3 again and never finish.
    const std::size_t middle = (low + high + 1) / 2;
    if (text_width(font, kept(middle)) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return kept(low);
}

Browser::GameBrowserUI& InterfaceHelper::get_game_browser_ui() {
  if (!game_browser_ui_) {
    // The result is kept, so the source runs only for the first call; a missing source or a null
    // look ends the program.
    if (look_source_) game_browser_ui_ = look_source_();
    if (!game_browser_ui_) g_error("InterfaceHelper: no browser look was handed to the helper.");
  }
  return *game_browser_ui_;
}

bool InterfaceHelper::ensure_gtk_init() {
  // Only success is remembered. After a failure the next call tries again, up to three times with
  // 200 ms before each retry.
  if (gtk_ready_) return true;
  // An X server that has just started refuses a first connection now and then.
  for (int attempt = 0; attempt < 3 && !gtk_ready_; attempt++) {
    if (attempt > 0) g_usleep(200 * 1000);
    gtk_ready_ = gtk_init_check(nullptr, nullptr);
  }
  if (!gtk_ready_) g_warning("InterfaceHelper: No display for the desktop dialogs.");
  return gtk_ready_;
}

uint32_t InterfaceHelper::map_rgb(SDL_Color color) const {
  return SDL_MapRGB(screen_->format, color.r, color.g, color.b);
}

SurfacePtr InterfaceHelper::get_blank_surface(int width, int height, uint32_t rgb) {
  SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0, 0, 0, 0));
  // SDL hands out a new software surface with its pixels zeroed, so a fill with 0 would change
  // nothing.
  if (surface && rgb != 0) SDL_FillRect(surface.get(), nullptr, rgb);
  return surface;
}

SurfacePtr InterfaceHelper::get_blank_surface_color(int width, int height, SDL_Color color) const {
  return get_blank_surface(width, height, map_rgb(color));
}

void InterfaceHelper::screen_blit(SDL_Surface* source, const SDL_Rect* source_rect,
                                  const SDL_Rect* dest_rect) {
  if (!source) return;
  // SDL clips the rectangles it is given.
  SDL_Rect source_copy, dest_copy;
  if (source_rect) source_copy = *source_rect;
  if (dest_rect) dest_copy = *dest_rect;
  SDL_UpperBlit(source, source_rect ? &source_copy : nullptr, screen_,
                dest_rect ? &dest_copy : nullptr);
}

void InterfaceHelper::screen_flip() {
  flip_count_++;
  SDL_Flip(screen_);
}

void InterfaceHelper::screen_fill(const SDL_Rect* rect, uint32_t rgb) {
  // SDL_FillRect writes the clipped rectangle back, so it gets a copy instead of the caller's
  // constant one.
  SDL_Rect copy;
  if (rect) copy = *rect;
  SDL_FillRect(screen_, rect ? &copy : nullptr, rgb);
}

void InterfaceHelper::draw_horizontal_line(int16_t x1, int16_t x2, int16_t y, SDL_Color color,
                                           uint8_t alpha, SDL_Surface* surface) {
  hlineRGBA(surface ? surface : screen_, x1, x2, y, color.r, color.g, color.b, alpha);
}

void InterfaceHelper::draw_vertical_line(int16_t x, int16_t y1, int16_t y2, SDL_Color color,
                                         uint8_t alpha, SDL_Surface* surface) {
  vlineRGBA(surface ? surface : screen_, x, y1, y2, color.r, color.g, color.b, alpha);
}

void InterfaceHelper::draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, SDL_Color color,
                                uint8_t alpha, SDL_Surface* surface) {
  lineRGBA(surface ? surface : screen_, x1, y1, x2, y2, color.r, color.g, color.b, alpha);
}

// The drawing library takes two corners, not a size: x 10 with width 5 covers columns 10 to 15,
// six in all. Pass one less than the size for an exact fit.
void InterfaceHelper::draw_rectangle_outline(int16_t x, int16_t y, int16_t width, int16_t height,
                                             SDL_Color color, uint8_t alpha, SDL_Surface* surface) {
  rectangleRGBA(surface ? surface : screen_, x, y, static_cast<int16_t>(x + width),
                static_cast<int16_t>(y + height), color.r, color.g, color.b, alpha);
}

void InterfaceHelper::draw_rectangle_fill(int16_t x, int16_t y, int16_t width, int16_t height,
                                          SDL_Color color, uint8_t alpha, SDL_Surface* surface) {
  boxRGBA(surface ? surface : screen_, x, y, static_cast<int16_t>(x + width),
          static_cast<int16_t>(y + height), color.r, color.g, color.b, alpha);
}

std::shared_ptr<Layers::ScreenLayer> InterfaceHelper::peek_screen_layer() const {
  return screen_layers_.empty() ? nullptr : screen_layers_.front();
}

void InterfaceHelper::push_screen_layer(const std::shared_ptr<Layers::ScreenLayer>& screen_layer,
                                        bool flip) {
  g_return_if_fail(screen_layer != nullptr);
  screen_layers_.push_front(screen_layer);
  // Without flip nothing is drawn here, and the caller has to update the layer itself.
  if (flip) screen_layer->update(true);
}

std::shared_ptr<Layers::ScreenLayer> InterfaceHelper::pop_screen_layer() {
  if (screen_layers_.size() < 2) return nullptr;
  auto removed = screen_layers_.front();
  screen_layers_.pop_front();
  screen_layers_.front()->update(true);
  return removed;
}

bool InterfaceHelper::get_screen_layer_covered(const Layers::ScreenLayer& screen_layer) const {
  // Starts behind the front, which is the current layer; a screen layer that is not in the stack
  // also counts as not covered.
  for (std::size_t i = 1; i < screen_layers_.size(); ++i)
    if (screen_layers_[i].get() == &screen_layer) return true;
  return false;
}

void InterfaceHelper::redraw_screen() {
  if (auto current = peek_screen_layer()) current->update(true);
}

std::shared_ptr<Layers::LayerBase> InterfaceHelper::peek_layer() const {
  auto current = peek_screen_layer();
  return current ? current->peek_layer() : nullptr;
}

void InterfaceHelper::push_layer(const std::shared_ptr<Layers::LayerBase>& layer, uint8_t alpha,
                                 uint32_t rgb) {
  g_return_if_fail(layer != nullptr);
  auto current = peek_screen_layer();
  // The backdrop is pushed and drawn before the layer, so it dims what was there and the layer
  // appears undimmed above it.
  if (alpha != 0) {
    auto backdrop = Layers::ScreenAlphaLayer::create(layer->get_id() + "_alpha", alpha, rgb);
    current->push_layer(backdrop);
    backdrop->update(true);
  }
  current->push_layer(layer);
  layer->update(true);
}

std::shared_ptr<Layers::LayerBase> InterfaceHelper::pop_layer() {
  auto current = peek_screen_layer();
  auto popped = current->pop_layer();
  if (!popped) return nullptr;
  // A backdrop goes only along with the layer above it. When the popped layer is itself a
  // backdrop, nothing more is removed, so one call never takes two of them.
  if (!std::dynamic_pointer_cast<Layers::ScreenAlphaLayer>(popped) &&
      std::dynamic_pointer_cast<Layers::ScreenAlphaLayer>(current->peek_layer()))
    current->pop_layer();
  // Redrawn after both are gone, to clear them from the screen in one step.
  current->update(true);
  return popped;
}

void InterfaceHelper::connect_idle_function(const std::string& name, IdleFunction function) {
  // Overwriting the map entry alone would lose the old connection but leave its function running
  // on every pass.
  disconnect_idle_function(name);
  idle_handlers_[name] = signal_idle_worker_.connect(std::move(function));
}

void InterfaceHelper::disconnect_idle_function(const std::string& name) {
  auto found = idle_handlers_.find(name);
  if (found == idle_handlers_.end()) return;
  found->second.disconnect();
  idle_handlers_.erase(found);
}

bool InterfaceHelper::has_idle_function(const std::string& name) const {
  return idle_handlers_.count(name) > 0;
}

void InterfaceHelper::execute_idle_loop_work() {
  if (idle_handlers_.empty()) {
    // The event loop polls instead of waiting, so without this pause it would keep a processor
    // busy while nothing happens. Once a function is registered there is no pause here, and the
    // functions set the pace.
    SDL_Delay(10);
    return;
  }
  signal_idle_worker_.emit();
}
