#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/GameBrowserViewType.h"
#include "libquillory/Object.h"

namespace Data {

class GameBrowserViewData;

namespace Platforms {
class PlatformFolderData;
}

// The state of the browser's "everything" views: favourites, all games, a platform folder's games.
class AllGamesState : public Quillory::Object {
 public:
  using Text = std::optional<std::string>;

  AllGamesState() = default;
  static std::shared_ptr<AllGamesState> create();

  // "DataAllGamesState"; properties "active", "item-index", "filter", "view-type",
  // "view-platform-folder".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  bool get_active() const { return active_; }
  void set_active(bool active);
  int get_item_index() const { return item_index_; }
  void set_item_index(int item_index);
  const Text& get_filter() const { return filter_; }
  void set_filter(const Text& filter);
  GameBrowserViewType get_view_type() const { return view_type_; }
  void set_view_type(GameBrowserViewType view_type);
  // The folder's path, for the platform-folder view.
  const Text& get_view_platform_folder() const { return view_platform_folder_; }
  void set_view_platform_folder(const Text& path);

  // A new descriptor of the recorded view; a platform-folder view whose path folders (the
  // platform provider's tree) no longer resolves falls back to the browser view.
  std::shared_ptr<GameBrowserViewData> get_view() const;
  std::shared_ptr<GameBrowserViewData> get_view(const Platforms::PlatformFolderData& folders) const;

 private:
  bool active_ = false;
  int item_index_ = 0;
  Text filter_;
  GameBrowserViewType view_type_ = GameBrowserViewType::BROWSER;
  Text view_platform_folder_;
};

}  // namespace Data
