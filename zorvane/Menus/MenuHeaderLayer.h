#pragma once

#include <SDL_ttf.h>
#include <sigc++/signal.h>

#include <optional>
#include <string>

#include "Layers/SurfaceLayer.h"

namespace Menus {

// The header line of the menu screens: left, centre and right texts in white on black.
class MenuHeaderLayer : public Layers::SurfaceLayer {
 public:
  using Text = std::optional<std::string>;

  static constexpr int WIDTH = 760;
  static constexpr int16_t XPOS = 20;
  static constexpr int16_t YPOS = 15;

  explicit MenuHeaderLayer(std::string id);
  static std::shared_ptr<MenuHeaderLayer> create(std::string id);

  const Text& get_left() const { return left_; }
  const Text& get_center() const { return center_; }
  const Text& get_right() const { return right_; }
  // Each stores one text, redraws with a flip and notifies.
  void set_left(Text text);
  void set_center(Text text);
  void set_right(Text text);
  // Stores all three and redraws; nothing is notified.
  void set_text(Text left, Text center, Text right, bool flip);

  void draw() override;

  sigc::signal<void()>& signal_left_changed() { return signal_left_changed_; }
  sigc::signal<void()>& signal_center_changed() { return signal_center_changed_; }
  sigc::signal<void()>& signal_right_changed() { return signal_right_changed_; }

 private:
  TTF_Font* font_;
  Text left_;
  Text center_;
  Text right_;
  sigc::signal<void()> signal_left_changed_;
  sigc::signal<void()> signal_center_changed_;
  sigc::signal<void()> signal_right_changed_;
};

}  // namespace Menus
