/*
 * Records what the game browser shows (view type, folder path, item index, filter, active flag)
 * and turns that record into a view descriptor on request. The setters store and then notify under
 * the property name registered in static_type; they don't compare first, so setting an equal value
 * notifies too. The platform folder is kept as a path and looked up at each get_view call, so the
 * state holds no pointer into the platform tree.
 */
#include "Data/AllGamesState.h"

#include "Data/GameBrowserViewData.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "libquillory/ClassBuilder.h"

namespace Data {

Quillory::Type AllGamesState::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<AllGamesState>("DataAllGamesState")
          .property("active", &AllGamesState::get_active, &AllGamesState::set_active)
          .property("item-index", &AllGamesState::get_item_index, &AllGamesState::set_item_index)
          .property("filter", &AllGamesState::get_filter, &AllGamesState::set_filter)
          .property("view-type", &AllGamesState::get_view_type, &AllGamesState::set_view_type)
          .property("view-platform-folder", &AllGamesState::get_view_platform_folder,
                    &AllGamesState::set_view_platform_folder)
          .build();
  return type;
}

std::shared_ptr<AllGamesState> AllGamesState::create() { return std::make_shared<AllGamesState>(); }

void AllGamesState::set_active(bool active) {
  active_ = active;
  notify("active");
}

void AllGamesState::set_item_index(int item_index) {
  item_index_ = item_index;
  notify("item-index");
}

void AllGamesState::set_filter(const Text& filter) {
  filter_ = filter;
  notify("filter");
}

void AllGamesState::set_view_type(GameBrowserViewType view_type) {
  view_type_ = view_type;
  notify("view-type");
}

void AllGamesState::set_view_platform_folder(const Text& path) {
  view_platform_folder_ = path;
  notify("view-platform-folder");
}

std::shared_ptr<GameBrowserViewData> AllGamesState::get_view() const {
  // Tested before the platform provider is reached, so the other view types need no folder tree.
  if (view_type_ != GameBrowserViewType::PLATFORM_FOLDER) {
    return GameBrowserViewData::create(view_type_);
  }
  return get_view(*Data::platforms()->get_platform_folder_data());
}

std::shared_ptr<GameBrowserViewData> AllGamesState::get_view(
    const Platforms::PlatformFolderData& folders) const {
  // Tested again because callers may enter this overload directly with their own tree.
  if (view_type_ != GameBrowserViewType::PLATFORM_FOLDER) {
    return GameBrowserViewData::create(view_type_);
  }
  // An unset path and a path without a folder both end in the browser view below; the recorded
  // type and path stay unchanged.
  if (view_platform_folder_) {
    if (auto folder = folders.get_folder(*view_platform_folder_)) {
      return GameBrowserViewData::create_folder(folder);
    }
  }
  return GameBrowserViewData::create(GameBrowserViewType::BROWSER);
}

}  // namespace Data
