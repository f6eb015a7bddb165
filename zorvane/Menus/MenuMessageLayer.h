#pragma once

#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <optional>
#include <string>

#include "Layers/SurfaceLayer.h"

namespace Menus {

// The status line of the menu screens: the error, else the message, else the help text. A text
// too wide for the 20-point font is drawn in the 14-point one, shortened in its middle when it is
// too wide for that too.
class MenuMessageLayer : public Layers::SurfaceLayer {
 public:
  using Text = std::optional<std::string>;

  static constexpr int WIDTH = 770;
  static constexpr int16_t XPOS = 10;

  MenuMessageLayer(std::string id, int screen_height);
  static std::shared_ptr<MenuMessageLayer> create(std::string id, int screen_height);

  bool get_centered() const { return centered_; }
  const Text& get_error() const { return error_; }
  const Text& get_message() const { return message_; }
  const Text& get_help() const { return help_; }
  // Stores and notifies without redrawing.
  void set_centered(bool value);
  // Each stores its text, redraws with a flip and notifies.
  void set_error(Text text);
  void set_message(Text text);
  void set_help(Text text);
  // Clears all three texts without notifying and redraws.
  void reset(bool flip);

  void draw() override;

  sigc::signal<void()>& signal_centered_changed() { return signal_centered_changed_; }
  sigc::signal<void()>& signal_error_changed() { return signal_error_changed_; }
  sigc::signal<void()>& signal_message_changed() { return signal_message_changed_; }
  sigc::signal<void()>& signal_help_changed() { return signal_help_changed_; }

 private:
  TTF_Font* font_;
  TTF_Font* small_font_;
  Text error_;
  Text message_;
  Text help_;
  bool centered_ = false;
  sigc::signal<void()> signal_centered_changed_;
  sigc::signal<void()> signal_error_changed_;
  sigc::signal<void()> signal_message_changed_;
  sigc::signal<void()> signal_help_changed_;
};

}  // namespace Menus
