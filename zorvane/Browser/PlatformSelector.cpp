/*
 * Shows all platforms as a flat list, in the order the provider gives them. rebuild_items takes a
 * fresh copy of that list and finds the earlier selection again by id, since its row may have
 * moved. Lookups by row check the range first and yield an empty name or null outside it.
 */
#include "Browser/PlatformSelector.h"

#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"

namespace Browser {

PlatformSelector::PlatformSelector(std::string id, int16_t xpos, int16_t ypos,
                                   std::shared_ptr<GameBrowserUI> ui)
    : Selector(std::move(id), xpos, ypos, std::move(ui)) {
  rebuild_items(-1);
}

// For derived classes that fill their own list: a virtual call made while this base is being
// constructed would run this class's rebuild_items, not theirs.
PlatformSelector::PlatformSelector(Unloaded, std::string id, int16_t xpos, int16_t ypos,
                                   std::shared_ptr<GameBrowserUI> ui)
    : Selector(std::move(id), xpos, ypos, std::move(ui)) {}

std::shared_ptr<PlatformSelector> PlatformSelector::create(std::string id, int16_t xpos,
                                                           int16_t ypos,
                                                           std::shared_ptr<GameBrowserUI> ui) {
  return std::make_shared<PlatformSelector>(std::move(id), xpos, ypos, std::move(ui));
}

void PlatformSelector::rebuild_items(int previous) {
  std::optional<std::string> previous_id;
  if (previous >= 0 && previous < static_cast<int>(platforms_.size())) {
    // Read before platforms_ is replaced, as previous is a row of the old list. A platform without
    // an id is not selected again.
    previous_id = platforms_[previous]->get_id();
  }
  platforms_ = Data::platforms()->get_all_platforms().to_vector();
  if (!previous_id) return;
  for (int i = 0; i < static_cast<int>(platforms_.size()); ++i) {
    if (platforms_[i]->get_id() == previous_id) {
      select_item(i, false);
      return;
    }
  }
}

int PlatformSelector::get_itemcount() { return static_cast<int>(platforms_.size()); }

std::string PlatformSelector::get_item_name(int index) {
  if (index < 0 || index >= static_cast<int>(platforms_.size())) return {};
  return platforms_[index]->get_name().value_or("") + "/";
}

bool PlatformSelector::select_platform(const Platform& platform) {
  for (int i = 0; i < static_cast<int>(platforms_.size()); ++i) {
    // Compares addresses, so the platform must be the very object listed; otherwise the result is
    // false and the selection stays.
    if (platforms_[i].get() == &platform) return select_item(i, true);
  }
  return false;
}

std::shared_ptr<Platform> PlatformSelector::selected_platform() {
  const int index = get_selected_index();
  if (index < 0 || index >= static_cast<int>(platforms_.size())) return nullptr;
  return platforms_[index];
}

}  // namespace Browser
