#pragma once

#include <SDL_ttf.h>

#include <optional>
#include <string>

#include "Layers/SurfaceLayer.h"

namespace Menus {

// The top of a chooser: the title centred, the path below it in the small font; a path wider
// than the header shows its end.
class ChooserHeader : public Layers::SurfaceLayer {
 public:
  static constexpr int WIDTH = 760;
  static constexpr int16_t XPOS = 20;
  static constexpr int16_t YPOS = 20;

  explicit ChooserHeader(std::string id);

  const std::optional<std::string>& get_title() const { return title_; }
  const std::optional<std::string>& get_path() const { return path_; }
  // Each redraws the header with a flip.
  void set_title(std::optional<std::string> title);
  void set_path(std::optional<std::string> path);
  void set_text(std::optional<std::string> title, std::optional<std::string> path, bool flip);

  void draw() override;

  sigc::signal<void()>& signal_title_changed() { return signal_title_changed_; }
  sigc::signal<void()>& signal_path_changed() { return signal_path_changed_; }

 private:
  TTF_Font* font_;
  TTF_Font* small_font_;
  std::optional<std::string> title_;
  std::optional<std::string> path_;
  sigc::signal<void()> signal_title_changed_;
  sigc::signal<void()> signal_path_changed_;
};

}  // namespace Menus
