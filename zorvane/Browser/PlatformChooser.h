#pragma once

#include <memory>
#include <string>

#include "Layers/Layer.h"

class Platform;
namespace Menus {
class ChooserHeader;
}

namespace Browser {

// Picks a platform from a pop-up list under a "Choose Platform" title bar.
class PlatformChooser : public Layers::Layer {
 public:
  // Use create(): the title bar is added once the chooser is shared.
  explicit PlatformChooser(std::string id);
  static std::shared_ptr<PlatformChooser> create(std::string id);

  // Starts on current (may be null); null when the user backs out.
  std::shared_ptr<Platform> run(const Platform* current, uint8_t alpha = 128, uint32_t rgb = 0);

  void draw() override;

 private:
  std::shared_ptr<Menus::ChooserHeader> header_;
  bool has_selector_ = false;
};

}  // namespace Browser
