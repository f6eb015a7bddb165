#pragma once

#include <memory>
#include <optional>
#include <string>

class Platform;
namespace Data {
class GameBrowserState;
class GameBrowserViewData;
}  // namespace Data
namespace Data::GameList {
class GameFolder;
}
namespace Data::Platforms {
class PlatformFolder;
class PlatformFolderData;
}  // namespace Data::Platforms

namespace Browser {

// Where the user is in the game browser, apart from the screen: the platform folder and the
// position in it, the platform and its game folder, the filter typed there, and the view of games
// across platforms. Each move says where it leads; the screen builds the list for it.
class Navigation {
 public:
  using Text = std::optional<std::string>;
  using Folder = Data::GameList::GameFolder;
  using PlatformFolder = Data::Platforms::PlatformFolder;
  using View = Data::GameBrowserViewData;

  // The list a place shows.
  enum class List { PLATFORMS, PLATFORM_FOLDER, GAME_FOLDER, ALL_GAMES };

  // The platform folder tree the places lie in.
  void set_folder_data(std::shared_ptr<Data::Platforms::PlatformFolderData> folder_data) {
    folder_data_ = std::move(folder_data);
  }
  const std::shared_ptr<Data::Platforms::PlatformFolderData>& get_folder_data() const {
    return folder_data_;
  }
  bool tree_has_folders() const;

  // The platform folder and the platform recorded in the state; the platform is looked for in
  // that folder, else among all platforms.
  void restore(const Data::GameBrowserState& state);
  // The platform folder's path, its position and the platform into the state.
  void save(Data::GameBrowserState& state) const;
  // The platform's entry in the state: its game folder, the position given and the filter.
  void save_platform_position(Data::GameBrowserState& state, int index) const;
  // The game folder recorded for the platform, else its root; none without a platform.
  void restore_game_folder(const Data::GameBrowserState& state);

  List get_list() const;

  void enter_platform_folder(const std::shared_ptr<PlatformFolder>& folder);
  // Its root folder, with the filter recorded for it; the state records it as the current one.
  void enter_platform(const std::shared_ptr<::Platform>& platform, Data::GameBrowserState& state);
  void enter_game_folder(const std::shared_ptr<Folder>& folder);
  // The platform chosen from anywhere: its platform folder and its position there.
  void choose_platform(const std::shared_ptr<::Platform>& platform);

  // Up from the platform folder shown: the position of the folder left among its siblings (after
  // them when it is gone); none at the root.
  std::optional<int> leave_platform_folder();
  // Whether the game folder shown is the platform's root, which going back leaves.
  bool in_root_game_folder() const;
  // Up from a game folder that has a parent; returns the unique name of the folder left.
  std::string leave_game_folder();
  // The position of a folder among the game folder's folders; after them when it is not there.
  int folder_position(const std::string& unique_name) const;
  // Leaves the platform, and its filter, for the list that holds it; returns the platform left.
  std::shared_ptr<::Platform> leave_platform();

  // The browser view again; whether a view of games across platforms was shown.
  bool show_browser();
  // The platform folder view: that folder, no platform.
  void show_platform_folder(const std::shared_ptr<PlatformFolder>& folder);
  // A view of games across platforms; whether one was shown already.
  bool show_games(const std::shared_ptr<View>& view);
  // The view recorded in the state, when it still exists; shown when it was active, or at once
  // with force. False when there is none to show.
  bool restore_games(const Data::GameBrowserState& state, bool force);

  // The game folder, or its nearest parent, that a rescan of the platform left; else its root.
  const std::shared_ptr<Folder>& follow_rescan();

  // What an edit of the platform folders left of the place.
  enum class Refolding {
    FOLLOWED,     // the platform shown, now at its place in the new tree: its list stays
    SAME_FOLDER,  // the platform folder shown, unchanged
    LEFT,         // the platform folder or the platform shown is gone: a new list
    AT_ROOT,      // neither a platform folder nor a platform: the root list
  };
  // Takes the new tree; the platform folder shown is looked up again by its path, the platform
  // shown in it or in whichever folder now holds it.
  Refolding follow_platform_folders(
      std::shared_ptr<Data::Platforms::PlatformFolderData> folder_data);

  // The position of the platform in the platform folder that holds it, after the folder's
  // folders.
  static int platform_item_index(const PlatformFolder& folder, const ::Platform& platform);

  const std::shared_ptr<PlatformFolder>& get_platform_folder() const { return platform_folder_; }
  void set_platform_folder(const std::shared_ptr<PlatformFolder>& folder) {
    platform_folder_ = folder;
  }
  int get_platform_folder_item_index() const { return platform_folder_item_index_; }
  void set_platform_folder_item_index(int index) { platform_folder_item_index_ = index; }
  const std::shared_ptr<::Platform>& get_platform() const { return platform_; }
  const std::shared_ptr<Folder>& get_game_folder() const { return game_folder_; }
  // Forgets the platform and its game folder (its platform folder stays).
  void clear_platform();
  const Text& get_filter() const { return filter_; }
  void set_filter(const Text& filter) { filter_ = filter; }
  const std::shared_ptr<View>& get_view() const { return view_; }
  bool get_all_games_active() const { return all_games_active_; }

 private:
  std::shared_ptr<Data::Platforms::PlatformFolderData> folder_data_;
  std::shared_ptr<PlatformFolder> platform_folder_;
  int platform_folder_item_index_ = 0;
  std::shared_ptr<::Platform> platform_;
  std::shared_ptr<Folder> game_folder_;
  Text filter_;
  std::shared_ptr<View> view_;
  bool all_games_active_ = false;
};

}  // namespace Browser
