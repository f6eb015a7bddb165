#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <optional>
#include <string>

#include "Layers/SurfaceLayer.h"

namespace Browser {

class GameBrowserUI;

// A one-line bar of the browser look with a left, a centre and a right text. Texts are not cut:
// one wider than its place runs over the others (the right one is drawn last) or off the edge.
class TextBarLayer : public Layers::SurfaceLayer {
 public:
  using Text = std::optional<std::string>;

  const Text& get_left() const { return left_; }
  const Text& get_center() const { return center_; }
  const Text& get_right() const { return right_; }
  // Each stores, redraws with flip and notifies.
  void set_left(const Text& text);
  void set_center(const Text& text);
  void set_right(const Text& text);

  void draw() override;

  sigc::signal<void()>& signal_left_changed() { return signal_left_changed_; }
  sigc::signal<void()>& signal_center_changed() { return signal_center_changed_; }
  sigc::signal<void()>& signal_right_changed() { return signal_right_changed_; }

 protected:
  // The font height and background colour are read here, once.
  TextBarLayer(std::string id, std::shared_ptr<GameBrowserUI> ui, int width, int16_t xpos,
               int16_t ypos);
  TextBarLayer(std::string id, std::shared_ptr<GameBrowserUI> ui, GameBrowserUI& look, int width,
               int16_t xpos, int16_t ypos);

  // ui, else the interface helper's shared look.
  static GameBrowserUI& look_of(const std::shared_ptr<GameBrowserUI>& ui);
  GameBrowserUI& get_ui() const { return *ui_; }
  void set_all(const Text& left, const Text& center, const Text& right, bool flip);

 private:
  std::shared_ptr<GameBrowserUI> held_ui_;
  GameBrowserUI* ui_;
  Text left_;
  Text center_;
  Text right_;
  sigc::signal<void()> signal_left_changed_;
  sigc::signal<void()> signal_center_changed_;
  sigc::signal<void()> signal_right_changed_;
};

}  // namespace Browser
