/*
 * Keeps the browser's place as pointers, an index, a filter and a flag, from which get_list works
 * out the list to show. Entering a place sets its pointer while the outer ones stay, so leaving
 * steps back out and hands back an index, a name or the platform for the cursor to return to. The
 * folder tree must be set before lookups through it, and restore must run before
 * restore_game_folder, which needs the platform it found. After a rescan or a folder edit, the
 * follow methods look the place up again among the new objects.
 */
#include "Browser/Navigation.h"

#include <vector>

#include "Data/AllGamesState.h"
#include "Data/GameBrowserState.h"
#include "Data/GameBrowserViewData.h"
#include "Data/GameList/GameFolder.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"

namespace Browser {

bool Navigation::tree_has_folders() const {
  return folder_data_ && folder_data_->get_folders()->size() > 0;
}

void Navigation::restore(const Data::GameBrowserState& state) {
  // The game folder, filter and all-games flag keep their values here; restore_game_folder sets
  // the folder afterwards.
  view_.reset();
  platform_folder_.reset();
  platform_.reset();
  if (const auto& path = state.get_current_platform_folder())
    platform_folder_ = folder_data_->get_folder(*path);
  platform_folder_item_index_ = state.get_platform_folder_item_index();
  if (const auto& id = state.get_current_platform()) {
    // A recorded path that finds no folder leaves platform_folder_ null, which widens the search
    // to all platforms.
    std::vector<std::shared_ptr<::Platform>> platforms =
        platform_folder_ ? folder_data_->get_all_platforms(platform_folder_.get()).to_vector()
                         : Data::platforms()->get_all_platforms().to_vector();
    for (const auto& platform : platforms) {
      if (platform && platform->get_id() == *id) {
        platform_ = platform;
        break;
      }
    }
  }
}

void Navigation::save(Data::GameBrowserState& state) const {
  state.set_platform_folder_item_index(platform_folder_item_index_);
  state.set_current_platform_folder(platform_folder_ ? Text(platform_folder_->path())
                                                     : std::nullopt);
  state.set_current_platform(platform_ ? platform_->get_id() : std::nullopt);
}

// Call this before leave_platform, which clears the platform, game folder and filter written here;
// without a platform nothing is saved.
void Navigation::save_platform_position(Data::GameBrowserState& state, int index) const {
  if (!platform_) return;
  Text folder = game_folder_ ? Text(game_folder_->unique_name()) : std::nullopt;
  state.apply_platform_state(*platform_, folder, index, filter_);
}

void Navigation::restore_game_folder(const Data::GameBrowserState& state) {
  if (!platform_) {
    game_folder_.reset();
    return;
  }
  game_folder_ = platform_->get_folder(state.get_current_platform_folder_id().value_or(""));
  if (!game_folder_) game_folder_ = platform_->get_root_folder();
}

// The tests run from the innermost place outwards because outer places stay set: in a platform
// opened from a folder, both game_folder_ and platform_folder_ are set and GAME_FOLDER wins. A
// tree with folders gives PLATFORM_FOLDER even when platform_folder_ is null, which stands for the
// root.
Navigation::List Navigation::get_list() const {
  if (all_games_active_) return List::ALL_GAMES;
  if (game_folder_) return List::GAME_FOLDER;
  if (platform_folder_ || tree_has_folders()) return List::PLATFORM_FOLDER;
  return List::PLATFORMS;
}

void Navigation::enter_platform_folder(const std::shared_ptr<PlatformFolder>& folder) {
  platform_folder_ = folder;
}

void Navigation::enter_platform(const std::shared_ptr<::Platform>& platform,
                                Data::GameBrowserState& state) {
  platform_ = platform;
  game_folder_ = platform->get_root_folder();
  // Must come first, since the filter read next is that of the state's current platform.
  state.set_current_platform(platform->get_id());
  filter_ = state.get_current_platform_filter();
}

void Navigation::enter_game_folder(const std::shared_ptr<Folder>& folder) { game_folder_ = folder; }

void Navigation::choose_platform(const std::shared_ptr<::Platform>& platform) {
  all_games_active_ = false;
  platform_folder_.reset();
  platform_folder_item_index_ = 0;
  if (tree_has_folders()) {
    platform_folder_ = folder_data_->get_folder_with_platform(platform.get());
    if (platform_folder_)
      platform_folder_item_index_ = platform_item_index(*platform_folder_, *platform);
  }
  platform_ = platform;
}

std::optional<int> Navigation::leave_platform_folder() {
  if (!platform_folder_) return std::nullopt;
  // The name is taken before moving up, then looked for among the parent's folders or the
  // top-level ones. Leaving B among A, B, C gives 1; if B is gone from A, C, it gives 2.
  Text name = platform_folder_->get_name();
  platform_folder_ = platform_folder_->get_parent();
  const auto& siblings =
      platform_folder_ ? platform_folder_->get_folders() : folder_data_->get_folders();
  int index = siblings->size();
  for (int i = 0; i < siblings->size(); ++i) {
    if (siblings->get(i)->get_name() == name) {
      index = i;
      break;
    }
  }
  return index;
}

bool Navigation::in_root_game_folder() const { return game_folder_ && !game_folder_->get_parent(); }

// Needs a game folder. On the root it would leave game_folder_ null, so ask in_root_game_folder
// first; the name returned can go to folder_position, which searches the parent.
std::string Navigation::leave_game_folder() {
  std::string name = game_folder_->unique_name();
  game_folder_ = game_folder_->get_parent();
  return name;
}

int Navigation::folder_position(const std::string& unique_name) const {
  const auto& children = game_folder_->child_folders();
  int index = static_cast<int>(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]->unique_name() == unique_name) {
      index = static_cast<int>(i);
      break;
    }
  }
  return index;
}

std::shared_ptr<::Platform> Navigation::leave_platform() {
  game_folder_.reset();
  filter_.reset();
  auto platform = platform_;
  platform_.reset();
  return platform;
}

bool Navigation::show_browser() {
  view_.reset();
  bool shown = all_games_active_;
  all_games_active_ = false;
  return shown;
}

void Navigation::show_platform_folder(const std::shared_ptr<PlatformFolder>& folder) {
  all_games_active_ = false;
  view_.reset();
  platform_folder_ = folder;
  platform_.reset();
  game_folder_.reset();
}

bool Navigation::show_games(const std::shared_ptr<View>& view) {
  bool shown = all_games_active_;
  view_ = view;
  all_games_active_ = true;
  return shown;
}

bool Navigation::restore_games(const Data::GameBrowserState& state, bool force) {
  const auto& all_games = state.get_all_games();
  if (!all_games) return false;
  auto view = all_games->get_view(*folder_data_);
  if (!view) return false;
  // Stored before the active check, so get_view has the recorded view even when false is returned.
  view_ = view;
  if (!force && !all_games->get_active()) return false;
  all_games_active_ = true;
  return true;
}

const std::shared_ptr<Navigation::Folder>& Navigation::follow_rescan() {
  // The id is tried first, then the names of the old folder's parents, nearest first. game_folder_
  // is replaced after the walk, which starts from it.
  auto folder = platform_->get_folder_by_id(game_folder_->unique_id());
  for (auto parent = game_folder_->get_parent(); !folder && parent; parent = parent->get_parent())
    folder = platform_->get_folder(parent->unique_name());
  if (!folder) folder = platform_->get_root_folder();
  game_folder_ = folder;
  return game_folder_;
}

Navigation::Refolding Navigation::follow_platform_folders(
    std::shared_ptr<Data::Platforms::PlatformFolderData> folder_data) {
  folder_data_ = std::move(folder_data);
  if (platform_folder_) {
    auto found = folder_data_->get_folder(platform_folder_->path());
    // Compares objects, not paths: with no platform shown, a new folder object at the same path
    // counts as LEFT.
    bool same = found == platform_folder_;
    platform_folder_ = found;
    if (!platform_) return same ? Refolding::SAME_FOLDER : Refolding::LEFT;
    if (found && found->index_of_platform(platform_.get()) >= 0) {
      platform_folder_item_index_ = platform_item_index(*found, *platform_);
      return Refolding::FOLLOWED;
    }
    if (auto other = folder_data_->get_folder_with_platform(platform_.get())) {
      platform_folder_ = other;
      platform_folder_item_index_ = platform_item_index(*other, *platform_);
      return Refolding::FOLLOWED;
    }
    clear_platform();
    platform_folder_item_index_ = 0;
    return Refolding::LEFT;
  }
  if (!platform_) return Refolding::AT_ROOT;
  if (tree_has_folders()) {
    // Without a holder the platform stays shown and the index keeps its value.
    if (auto holder = folder_data_->get_folder_with_platform(platform_.get())) {
      platform_folder_ = holder;
      platform_folder_item_index_ = platform_item_index(*holder, *platform_);
    }
  }
  return Refolding::FOLLOWED;
}

// Folders come before platforms, so the platform at 1 in a folder with 3 subfolders is item 4. The
// folder must hold the platform, or a negative index would give a wrong row.
int Navigation::platform_item_index(const PlatformFolder& folder, const ::Platform& platform) {
  return folder.index_of_platform(&platform) + folder.get_folders()->size();
}

void Navigation::clear_platform() {
  platform_.reset();
  game_folder_.reset();
}

}  // namespace Browser
