/*
 * Records where the browser was and gives it back: one entry for each platform id, and a separate
 * record for the everything view. The apply methods write this state, and the get_current_platform
 * methods read the entry of whichever platform is current. Both sides dereference the map and the
 * all-games record unchecked, so the constructor and the two setters keep them non-null. Reading
 * from YAML fills the members through the base class and then drops ids that fail the check and
 * replaces null entries.
 */
#include "Data/GameBrowserState.h"

#include <glib.h>

#include "Data/GameBrowserViewData.h"
#include "Data/Platforms/PlatformFolder.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"

namespace Data {

Quillory::Type GameBrowserState::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameBrowserState, Quillory::Entity>("DataGameBrowserState")
          .property("current-platform-folder", &GameBrowserState::get_current_platform_folder,
                    &GameBrowserState::set_current_platform_folder)
          .property("platform-folder-item-index", &GameBrowserState::get_platform_folder_item_index,
                    &GameBrowserState::set_platform_folder_item_index)
          .property("current-platform", &GameBrowserState::get_current_platform,
                    &GameBrowserState::set_current_platform)
          .property("platform-state", &GameBrowserState::get_platform_state,
                    &GameBrowserState::set_platform_state)
          .property("all-games", &GameBrowserState::get_all_games, &GameBrowserState::set_all_games)
          .build();
  return type;
}

GameBrowserState::GameBrowserState()
    : platform_state_(std::make_shared<PlatformStateMap>()), all_games_(AllGamesState::create()) {}

std::shared_ptr<GameBrowserState> GameBrowserState::create() {
  return std::make_shared<GameBrowserState>();
}

void GameBrowserState::set_current_platform_folder(const Text& path) {
  current_platform_folder_ = path;
  notify("current-platform-folder");
}

void GameBrowserState::set_platform_folder_item_index(int item_index) {
  platform_folder_item_index_ = item_index;
  notify("platform-folder-item-index");
}

void GameBrowserState::set_current_platform(const Text& platform_id) {
  current_platform_ = platform_id;
  notify("current-platform");
}

// A null argument becomes an empty map, because current_entry, apply_platform_state and
// apply_yaml_node use the pointer without a check.
void GameBrowserState::set_platform_state(const std::shared_ptr<PlatformStateMap>& platform_state) {
  platform_state_ = platform_state ? platform_state : std::make_shared<PlatformStateMap>();
  notify("platform-state");
}

void GameBrowserState::set_all_games(const std::shared_ptr<AllGamesState>& all_games) {
  all_games_ = all_games ? all_games : AllGamesState::create();
  notify("all-games");
}

// Gives null in three cases: no current platform, no entry under its id, or an entry that holds a
// null pointer. The map owns the result, so do not keep it across a change of that entry.
const GameBrowserPlatformState* GameBrowserState::current_entry() const {
  if (!current_platform_) return nullptr;
  const auto* entry = platform_state_->lookup(*current_platform_);
  return entry ? entry->get() : nullptr;
}

GameBrowserState::Text GameBrowserState::get_current_platform_folder_id() const {
  const auto* entry = current_entry();
  return entry ? entry->get_folder_id() : std::nullopt;
}

// The -1 sets a missing entry apart from a recorded index 0, which is also what a fresh entry
// reports.
int GameBrowserState::get_current_platform_item_index() const {
  const auto* entry = current_entry();
  return entry ? entry->get_item_index() : -1;
}

GameBrowserState::Text GameBrowserState::get_current_platform_filter() const {
  const auto* entry = current_entry();
  return entry ? entry->get_filter() : std::nullopt;
}

// Builds a new record instead of editing the old one, so nothing carries over: if the entry had
// the filter "abc" and filter is now nullopt, the new entry has no filter. The map is changed in
// place, and this method sends no notify for "platform-state".
void GameBrowserState::apply_platform_state(const Quillory::Entity& platform, const Text& folder_id,
                                            int item_index, const Text& filter) {
  if (!platform.get_id()) {
    g_critical("%s: assertion '%s' failed", "data_game_browser_state_apply_platform_state",
               "platform id != NULL");
    return;
  }
  auto entry = GameBrowserPlatformState::create();
  if (folder_id) entry->set_folder_id(folder_id);
  entry->set_item_index(item_index);
  if (filter) entry->set_filter(filter);
  platform_state_->set(*platform.get_id(), entry);
}

void GameBrowserState::apply_all_games_state(bool active, int item_index, const Text& filter,
                                             const GameBrowserViewData* view) {
  all_games_->set_active(active);
  all_games_->set_item_index(item_index);
  all_games_->set_filter(filter);
  if (view) {
    all_games_->set_view_type(view->get_view_type());
    const auto& folder = view->get_platform_folder();
    // The folder is kept as its path text, not as an object. A view without a folder clears the
    // path that an earlier call may have left.
    all_games_->set_view_platform_folder(folder ? Text(folder->path()) : std::nullopt);
  } else {
    all_games_->set_view_type(GameBrowserViewType::ALL_GAMES);
    all_games_->set_view_platform_folder(std::nullopt);
  }
}

bool GameBrowserState::apply_yaml_node(const Quillory::Yaml::Node& node,
                                       Quillory::Yaml::NodeParser& parser) {
  // The base class fills the members that the checks below look at, so it has to run first. When
  // it fails, the checks are skipped.
  if (!Quillory::Entity::apply_yaml_node(node, parser)) return false;
  // Platform ids name the platform's files and its game list cache folder.
  const auto usable = [](const std::string& id) {
    return Quillory::DataInterface::check_read_id(id, "GameBrowserState:115", "the platform",
                                                  "browser_state");
  };
  // With the id dropped, current_entry finds nothing, and the getters answer nullopt and -1.
  if (current_platform_ && !usable(*current_platform_)) current_platform_.reset();
  for (const auto& key : platform_state_->keys()) {
    if (!usable(key)) {
      platform_state_->unset(key);
      continue;
    }
    const auto* entry = platform_state_->lookup(key);
    // With a default record in place of the null, the getters report index 0 for this platform
    // instead of -1.
    if (entry && !*entry) platform_state_->set(key, GameBrowserPlatformState::create());
  }
  return true;
}

}  // namespace Data
