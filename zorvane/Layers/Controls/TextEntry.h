#pragma once

#include <SDL.h>
#include <glibmm/refptr.h>
#include <glibmm/regex.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <optional>
#include <string>

#include "EventHandler.h"
#include "Layers/SurfaceLayer.h"
#include "SdlHandles.h"

namespace Layers::Controls {

// A one-line modal text entry: typed characters pass a character mask, the texts typing makes
// pass a value mask, and Return accepts only what is_valid_value() allows.
class TextEntry : public SurfaceLayer, public EventHandler {
 public:
  static constexpr const char* DEFAULT_CHARACTER_MASK = "[[:alnum:][:punct:] ]";

  // The editing rules without drawing: the text (bytes), the cursor (a byte offset on a
  // character boundary) and the two masks.
  class Buffer {
   public:
    Buffer(std::string text, const std::optional<std::string>& character_mask,
           const std::optional<std::string>& value_mask);

    const std::string& get_text() const { return text_; }
    int get_cursor() const { return cursor_; }
    // Replaces the text; the cursor goes to its end.
    void set_text(std::string text);

    // Only the codes 32 to 126 count as typed; true when the text changed.
    bool type_character(uint16_t unicode);
    // Remove the whole character before / at the cursor; true when the text changed.
    bool backspace();
    bool delete_forward();
    // True when the cursor moved.
    bool move_left();
    bool move_right();
    bool move_home();
    bool move_end();

   private:
    std::string text_;
    int cursor_ = 0;
    Glib::RefPtr<Glib::Regex> character_mask_;
    Glib::RefPtr<Glib::Regex> value_mask_;
  };

  // Which characters of the shown text (the text and a trailing blank) are drawn, counted in
  // characters, and in which of the drawn columns the cursor stands.
  struct Window {
    int start;
    int count;
    int column;
    bool operator==(const Window&) const = default;
  };
  static Window visible_window(int text_chars, int cursor_char, int visible_chars);

  TextEntry(std::string id, int16_t x, int16_t y, int16_t width,
            const std::optional<std::string>& value,
            const std::optional<std::string>& character_mask = std::nullopt,
            const std::optional<std::string>& value_mask = std::nullopt);
  ~TextEntry() override;

  // Shown over a backdrop until Return with a valid text or Escape; the text then current.
  std::string run(uint8_t backdrop_alpha = 128, uint32_t backdrop_rgb = 0);

  const std::string& get_value() const { return buffer_.get_text(); }
  const std::string& get_current_text_value() const { return buffer_.get_text(); }
  bool get_has_valid_value() const { return has_valid_value_; }
  int get_cursor() const { return buffer_.get_cursor(); }
  // The cursor goes to the end of the new text, which then takes the update step.
  void change_text(std::string new_text);
  void set_value(std::string text);

  virtual void on_text_changed(const std::string& /*text*/) {}
  virtual bool is_valid_value() { return true; }
  void on_keydown_event(const SDL_KeyboardEvent& event) override;

  void clear() override {}
  void draw() override {}

  sigc::signal<void(const std::string&)>& signal_text_changed() { return signal_text_changed_; }
  sigc::signal<void()>& signal_validation_error() { return signal_validation_error_; }
  sigc::signal<void()>& signal_error_cleared() { return signal_error_cleared_; }

 private:
  // Return takes only a valid text; Escape puts the starting text back.
  void on_accept() override;
  void on_cancel() override;
  void redraw();
  // Redraws; a changed text is announced; the validity test runs; the layer is shown.
  void update_text(bool text_changed);
  void report_validation_error();

  Buffer buffer_;
  std::string initial_value_;
  bool has_valid_value_ = false;
  bool error_shown_ = false;
  SurfacePtr clearing_surface_;
  TTF_Font* font_;
  int16_t font_height_;
  int16_t character_width_;
  int visible_characters_;
  int16_t cursor_y_;
  int16_t cursor_height_;

  sigc::signal<void(const std::string&)> signal_text_changed_;
  sigc::signal<void()> signal_validation_error_;
  sigc::signal<void()> signal_error_cleared_;
};

}  // namespace Layers::Controls
