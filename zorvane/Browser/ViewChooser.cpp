/*
 * Lets the user pick one of three browser views in a popup under a fixed header. The popup's
 * shared code runs the selection and draws the frame; this class supplies the views, their names
 * and the starting entry.
 */
#include "Browser/ViewChooser.h"

#include "Browser/ChooserPopup.h"
#include "Data/GameBrowserViewData.h"

namespace Browser {

ViewChooser::ViewChooser(std::string id)
    : Layers::Layer(id), header_(std::make_shared<Menus::ChooserHeader>(id + "_header")) {
  header_->set_text(std::string("Choose View"), std::nullopt, false);
}

std::shared_ptr<ViewChooser> ViewChooser::create(std::string id) {
  auto chooser = std::make_shared<ViewChooser>(std::move(id));
  // The header joins here, not in the constructor, so a chooser built without create lacks that
  // layer.
  chooser->add_layer(chooser->header_);
  return chooser;
}

std::shared_ptr<Data::GameBrowserViewData> ViewChooser::run(
    const Data::GameBrowserViewData* current, uint8_t alpha, uint32_t rgb) {
  using Data::GameBrowserViewType;
  std::vector<std::shared_ptr<Data::GameBrowserViewData>> views{
      Data::GameBrowserViewData::create(GameBrowserViewType::BROWSER),
      Data::GameBrowserViewData::create(GameBrowserViewType::FAVORITES),
      Data::GameBrowserViewData::create(GameBrowserViewType::ALL_GAMES)};
  // Stays at the first view when none equals current. A favourites view starts at 1. The
  // candidates are new objects, so current itself is never among them.
  unsigned initial = 0;
  for (unsigned i = 0; i < views.size(); ++i) {
    if (views[i]->equals(current)) {
      initial = i;
      break;
    }
  }
  return ChooserPopup::run<Data::GameBrowserViewData>(
      *this, has_selector_, std::move(views),
      [](const Data::GameBrowserViewData& view) { return view.get_name(); }, initial, alpha, rgb);
}

void ViewChooser::draw() { ChooserPopup::draw_frame(*this, *header_); }

}  // namespace Browser
