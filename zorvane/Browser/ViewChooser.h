#pragma once

#include <memory>
#include <string>

#include "Layers/Layer.h"

namespace Data {
class GameBrowserViewData;
}
namespace Menus {
class ChooserHeader;
}

namespace Browser {

// Picks the browser, favourites or all-games view from a pop-up under a "Choose View" title bar.
class ViewChooser : public Layers::Layer {
 public:
  // Use create(): the title bar is added once the chooser is shared.
  explicit ViewChooser(std::string id);
  static std::shared_ptr<ViewChooser> create(std::string id);

  // Starts on the view equal to current (may be null); null when the user backs out.
  std::shared_ptr<Data::GameBrowserViewData> run(const Data::GameBrowserViewData* current,
                                                 uint8_t alpha = 128, uint32_t rgb = 0);

  void draw() override;

 private:
  std::shared_ptr<Menus::ChooserHeader> header_;
  bool has_selector_ = false;
};

}  // namespace Browser
