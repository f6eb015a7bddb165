/*
 * Builds descriptions of browser views and compares them. A plain view is named by its type and a
 * folder view by its folder's path, and each kind has its own factory in front of its constructor.
 */
#include "Data/GameBrowserViewData.h"

#include <glib.h>

#include "Data/Platforms/PlatformFolder.h"

namespace Data {

namespace {

std::string plain_view_name(GameBrowserViewType view_type) {
  switch (view_type) {
    case GameBrowserViewType::BROWSER:
      return "Browser";
    case GameBrowserViewType::FAVORITES:
      return "Favorites";
    case GameBrowserViewType::ALL_GAMES:
      return "All Games";
    default:
      // g_error ends the program, so no return follows. PLATFORM_FOLDER lands here too, because
      // its name can only come from a folder.
      g_error("GameBrowserViewData:26: Unsupported GameBrowserViewType");
  }
}

}  // namespace

GameBrowserViewData::GameBrowserViewData(GameBrowserViewType view_type)
    : name_(plain_view_name(view_type)), view_type_(view_type) {}

GameBrowserViewData::GameBrowserViewData(std::shared_ptr<Platforms::PlatformFolder> folder)
    : view_type_(GameBrowserViewType::PLATFORM_FOLDER), platform_folder_(std::move(folder)) {
  if (!platform_folder_) {
    g_critical("%s: assertion '%s' failed", "data_game_browser_view_data_new_folder",
               "platform_folder != NULL");
    return;
  }
  name_ = platform_folder_->path();
}

std::shared_ptr<GameBrowserViewData> GameBrowserViewData::create(GameBrowserViewType view_type) {
  return std::make_shared<GameBrowserViewData>(view_type);
}

std::shared_ptr<GameBrowserViewData> GameBrowserViewData::create_folder(
    std::shared_ptr<Platforms::PlatformFolder> folder) {
  // Checked before construction, since the constructor cannot refuse: a null folder there still
  // yields a view, with an empty name.
  if (!folder) {
    g_critical("%s: assertion '%s' failed", "data_game_browser_view_data_new_folder",
               "platform_folder != NULL");
    return nullptr;
  }
  return std::make_shared<GameBrowserViewData>(std::move(folder));
}

bool GameBrowserViewData::equals(const GameBrowserViewData* other) const {
  if (!other) return false;
  if (view_type_ != GameBrowserViewType::PLATFORM_FOLDER) return view_type_ == other->view_type_;
  // A plain other has no folder, so this test also rejects it, and its type needs no check of its
  // own.
  if (!platform_folder_ || !other->platform_folder_) return false;
  return platform_folder_->path() == other->platform_folder_->path();
}

}  // namespace Data
