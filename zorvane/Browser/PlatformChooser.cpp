/*
 * Lets the user pick one platform from a list sorted by name without regard to case. run gathers
 * and sorts the platforms afresh on each call, finds the starting row and passes both to
 * ChooserPopup::run, whose result it returns. The title layer is made in the constructor but
 * attached in create, and draw hands it to the shared frame drawing.
 */
#include "Browser/PlatformChooser.h"

#include <glib.h>

#include <algorithm>

#include "Browser/ChooserPopup.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"

namespace Browser {

namespace {

std::vector<std::shared_ptr<Platform>> chooser_platforms() {
  auto provider = Data::platforms();
  auto folder_data = provider->get_platform_folder_data();
  std::vector<std::shared_ptr<Platform>> platforms;
  if (folder_data->get_folders()->size() == 0) {
    platforms = provider->get_all_platforms().to_vector();
  } else {
    platforms = folder_data->get_all_platforms(nullptr).to_vector();
  }
  auto folded = [](const std::shared_ptr<Platform>& platform) {
    // GLib returns a newly allocated string, so it is copied and then freed; a platform without a
    // name sorts as empty.
    gchar* text = g_utf8_casefold(platform->get_name().value_or("").c_str(), -1);
    std::string result(text);
    g_free(text);
    return result;
  };
  // Stable, so names that differ just in case, such as "Arcade" and "arcade", keep their order
  // from the source list.
  std::stable_sort(platforms.begin(), platforms.end(),
                   [&](const auto& a, const auto& b) { return folded(a) < folded(b); });
  return platforms;
}

}  // namespace

PlatformChooser::PlatformChooser(std::string id)
    : Layers::Layer(id), header_(std::make_shared<Menus::ChooserHeader>(id + "_header")) {
  header_->set_text(std::string("Choose Platform"), std::nullopt, false);
}

std::shared_ptr<PlatformChooser> PlatformChooser::create(std::string id) {
  auto chooser = std::make_shared<PlatformChooser>(std::move(id));
  chooser->add_layer(chooser->header_);
  return chooser;
}

std::shared_ptr<Platform> PlatformChooser::run(const Platform* current, uint8_t alpha,
                                               uint32_t rgb) {
  auto platforms = chooser_platforms();
  unsigned initial = 0;
  // Matching is by id, not by object. With no current platform, no id or no match, the list starts
  // on row 0.
  if (current && current->get_id()) {
    for (unsigned i = 0; i < platforms.size(); ++i) {
      if (platforms[i]->get_id() == current->get_id()) {
        initial = i;
        break;
      }
    }
  }
  return ChooserPopup::run<Platform>(
      *this, has_selector_, std::move(platforms),
      [](const Platform& platform) { return platform.get_name().value_or(""); }, initial, alpha,
      rgb);
}

void PlatformChooser::draw() { ChooserPopup::draw_frame(*this, *header_); }

}  // namespace Browser
