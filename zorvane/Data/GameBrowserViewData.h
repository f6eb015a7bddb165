#pragma once

#include <memory>
#include <string>

#include "Data/GameBrowserViewType.h"

namespace Data {

namespace Platforms {
class PlatformFolder;
}

// Describes one view of the game browser: its display name, its type and, for the
// platform-folder view, the folder whose games it shows. Fixed at construction.
class GameBrowserViewData {
 public:
  // The browser, favourites or all-games view. Any other type is a programming error that stops
  // the program.
  explicit GameBrowserViewData(GameBrowserViewType view_type);
  // The platform-folder view of folder (not null), named by the folder's path.
  explicit GameBrowserViewData(std::shared_ptr<Platforms::PlatformFolder> folder);
  GameBrowserViewData(const GameBrowserViewData&) = delete;
  GameBrowserViewData& operator=(const GameBrowserViewData&) = delete;

  static std::shared_ptr<GameBrowserViewData> create(GameBrowserViewType view_type);
  static std::shared_ptr<GameBrowserViewData> create_folder(
      std::shared_ptr<Platforms::PlatformFolder> folder);

  const std::string& get_name() const { return name_; }
  GameBrowserViewType get_view_type() const { return view_type_; }
  // Set only for the platform-folder view.
  const std::shared_ptr<Platforms::PlatformFolder>& get_platform_folder() const {
    return platform_folder_;
  }

  // Plain views are equal by type; a platform-folder view equals another that holds a folder of
  // the same path. A null other is never equal.
  bool equals(const GameBrowserViewData* other) const;

 private:
  std::string name_;
  GameBrowserViewType view_type_;
  std::shared_ptr<Platforms::PlatformFolder> platform_folder_;
};

}  // namespace Data
