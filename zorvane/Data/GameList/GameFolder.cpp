/*
 * Loads, scans and caches one level of a game tree at a time. The accessors go through
 * ensure_loaded, which reads the cache file or, failing that, has the provider scan this folder
 * alone; subfolders follow when something visits them. Both paths end in set_games, which swaps in
 * a new set of records and forgets the game objects made from the old one. Game objects are made
 * late and matched to records by index, so an index is only good until the next load or scan. A
 * scan that could list the folder also hands the result to the cache writer.
 */
#include "Data/GameList/GameFolder.h"

#include "Data/GameList/GameFolderCache.h"
#include "Data/GameList/GameFolderCacheWriter.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"

#include <glib.h>
#include <glib/gstdio.h>

namespace Data::GameList {

// The parent is held weakly, because parents own their children through child_folders_ and a
// strong link back would keep both alive for good.
GameFolder::GameFolder(std::string name, std::shared_ptr<GameListProvider> provider,
                       const std::shared_ptr<GameFolder>& parent, std::optional<std::string> id)
    : id_(std::move(id)), name_(std::move(name)), provider_(std::move(provider)), parent_(parent) {}

Quillory::Type GameFolder::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameFolder>("DataGameListGameFolder")
          .implements<IGameListNode>()
          .property("provider", [](const GameFolder& f) { return f.get_provider(); })
          .property("parent", [](const GameFolder& f) { return f.get_parent(); })
          .property("id", [](const GameFolder& f) { return f.get_id(); })
          .property("name", [](const GameFolder& f) { return f.get_name(); })
          .property("full-name", [](const GameFolder& f) { return f.get_full_name(); })
          .build();
  return type;
}

std::shared_ptr<GameFolder> GameFolder::create_root(
    const std::string& name, const std::shared_ptr<GameListProvider>& provider,
    const std::string& id) {
  g_return_val_if_fail(provider != nullptr, nullptr);
  return std::make_shared<GameFolder>(name, provider, nullptr, id);
}

std::shared_ptr<GameFolder> GameFolder::create(const std::string& name,
                                               const std::shared_ptr<GameListProvider>& provider,
                                               const std::shared_ptr<GameFolder>& parent,
                                               const std::optional<std::string>& id) {
  g_return_val_if_fail(provider != nullptr, nullptr);
  return std::make_shared<GameFolder>(name, provider, parent, id);
}

std::vector<std::shared_ptr<IGameListNode>> GameFolder::children() {
  // Has to come first: this call loads the folder, and child_folders_ is read directly below.
  const Games& games = child_games();
  std::vector<std::shared_ptr<IGameListNode>> nodes;
  nodes.reserve(child_folders_.size() + games.size());
  nodes.insert(nodes.end(), child_folders_.begin(), child_folders_.end());
  nodes.insert(nodes.end(), games.begin(), games.end());
  return nodes;
}

const GameFolder::Folders& GameFolder::child_folders() {
  ensure_loaded();
  return child_folders_;
}

const GameFolder::Games& GameFolder::child_games() {
  ensure_loaded();
  if (!games_made_) {
    Games games;
    games.reserve(games_->size());
    const auto me = self();
    for (std::size_t i = 0; i < games_->size(); ++i) {
      const auto held = handed_out_.find(i);
      // An object that get_game handed out and someone still holds is used again. If game 2 is
      // held, entry 2 of the list is that same object, so nobody sees two objects for one record.
      auto game = held != handed_out_.end() ? held->second.lock() : nullptr;
      games.push_back(game ? std::move(game) : games_->make_game(i, provider_, me));
    }
    child_games_ = std::move(games);
    games_made_ = true;
    handed_out_.clear();
  }
  return child_games_;
}

// Counts from the records, so no game objects are made for it.
std::size_t GameFolder::child_count() {
  ensure_loaded();
  return child_folders_.size() + games_->size();
}

const std::shared_ptr<const GameRecords>& GameFolder::get_game_records() {
  ensure_loaded();
  return games_;
}

std::shared_ptr<GameItem> GameFolder::get_game(std::size_t index) {
  ensure_loaded();
  if (index >= games_->size()) return nullptr;
  if (games_made_) return child_games_[index];
  // Gives the slot for this index, adding an empty one if there is none. An empty or expired slot
  // fails the lock below and gets a new object.
  const auto [held, added] = handed_out_.try_emplace(index);
  if (auto game = held->second.lock()) return game;
  auto game = games_->make_game(index, provider_, self());
  held->second = game;
  // Forgets the games nobody holds any more, now and then, so that the table stays about as
  // small as the number of games held.
  if (added && handed_out_.size() % 64 == 0)
    std::erase_if(handed_out_, [](const auto& entry) { return entry.second.expired(); });
  return game;
}

GameFolder::Games GameFolder::all_games() {
  Games games;
  for (const auto& folder : all_game_folders()) {
    const Games& own = folder->child_games();
    games.insert(games.end(), own.begin(), own.end());
  }
  return games;
}

GameFolder::Folders GameFolder::all_game_folders() {
  ensure_loaded();
  Folders folders;
  // The list is copied first: loading a subfolder can rescan it, but never this folder.
  const Folders direct = child_folders_;
  for (const auto& folder : direct) {
    auto below = folder->all_game_folders();
    folders.insert(folders.end(), below.begin(), below.end());
  }
  folders.push_back(self());
  return folders;
}

// Lists the direct children before anything deeper: with children B and C, and D inside B, the
// result is B, C, D.
GameFolder::Folders GameFolder::all_subfolders() {
  ensure_loaded();
  Folders folders = child_folders_;
  const Folders direct = child_folders_;
  for (const auto& folder : direct) {
    auto below = folder->all_subfolders();
    folders.insert(folders.end(), below.begin(), below.end());
  }
  return folders;
}

// Tests all direct children before going down into the first of them, the order all_subfolders
// uses. It stops at the first match, so folders after that are not loaded for the search.
template <class Match>
std::shared_ptr<GameFolder> GameFolder::find_descendant(const Match& match) {
  ensure_loaded();
  const Folders direct = child_folders_;
  for (const auto& folder : direct)
    if (match(*folder)) return folder;
  for (const auto& folder : direct)
    if (auto found = folder->find_descendant(match)) return found;
  return nullptr;
}

std::shared_ptr<GameFolder> GameFolder::get_descendant_folder_by_id(const std::string& unique_id) {
  return find_descendant([&](const GameFolder& folder) { return folder.unique_id() == unique_id; });
}

std::shared_ptr<GameFolder> GameFolder::get_descendant_folder(const std::string& unique_name) {
  return find_descendant(
      [&](const GameFolder& folder) { return folder.unique_name() == unique_name; });
}

void GameFolder::rescan_children(bool recursive, const FolderAction& pre_scan_action) {
  // The result is ignored because the scan follows either way. When a cache file is read, the
  // callbacks and the provider see its listing on this folder while the scan runs.
  if (!loaded_) load_from_cache();
  scan(recursive, pre_scan_action);
}

// Worked out once and then kept. The outer optional tells whether that has happened, the inner one
// whether the folder has a cache place at all. A child adds its name to the parent's path, "X/Y"
// and "Z" giving "X/Y/Z", so below a folder without a place nothing is cached either.
const std::optional<std::string>& GameFolder::get_cache_folder() const {
  if (!cache_folder_) {
    std::optional<std::string> folder;
    if (auto parent = get_parent()) {
      const auto& above = parent->get_cache_folder();
      if (above && GameFolderCache::is_path_element(name_) && !shares_name_with_sibling(*parent))
        folder = *above + "/" + name_;
    } else if (auto platform = provider_->get_platform()) {
      folder = GameFolderCache::platform_folder(*platform);
    }
    cache_folder_ = std::move(folder);
  }
  return *cache_folder_;
}

// "a_b" and "a b" show the same name, and the cache is laid out by names: neither is cached.
bool GameFolder::shares_name_with_sibling(const GameFolder& parent) const {
  for (const auto& sibling : parent.child_folders_)
    if (sibling.get() != this && sibling->name_ == name_) return true;
  return false;
}

void GameFolder::ensure_loaded() {
  if (loaded_) return;
  // Not recursive, so opening one folder does not scan the whole tree beneath it.
  if (!load_from_cache()) scan(false, {});
}

bool GameFolder::load_from_cache() {
  const auto& folder = get_cache_folder();
  if (!folder) return false;
  // A file that a scan left to idle time is the one to read.
  GameFolderCacheWriter::get().write(*folder);
  auto me = self();
  // The ids name files and folders below the ROM folder and game settings files.
  const auto usable = [&](const std::string& id, const char* what) {
    return Quillory::DataInterface::check_read_id(id, "GameFolder:162", what,
                                                  *folder + "/children");
  };
  GameFolderCache::Subfolders ids;
  GameRecords games;
  // Reads into local lists, so a failed load leaves the present children as they were.
  if (!GameFolderCache::load(*folder, ids, games)) return false;
  child_folders_.clear();
  child_folders_.reserve(ids.size());
  for (const auto& id : ids) {
    if (!usable(id, "the folder")) continue;
    // The cache keeps only ids, so the provider is asked for the name to show.
    child_folders_.push_back(create(provider_->get_folder_name(*this, id), provider_, me, id));
  }
  std::string game_id;
  games.keep_if([&](std::size_t i) {
    game_id.assign(games.get_id(i));
    return usable(game_id, "the game");
  });
  set_games(std::move(games));
  loaded_ = true;
  return true;
}

// Puts a new object in place instead of changing the old one, which the cache writer or a caller
// may still hold. The made and handed-out objects go with it, since index 3 may be a different
// game in the new records.
void GameFolder::set_games(GameRecords games) {
  games.shrink_to_fit();
  games_ = std::make_shared<const GameRecords>(std::move(games));
  child_games_.clear();
  games_made_ = false;
  handed_out_.clear();
}

// Announces the scan, replaces the children with what the provider found, and only then reports it
// through signal_rescanned_. In a recursive scan each folder finishes these steps before its
// subfolders start.
void GameFolder::scan(bool recursive, const FolderAction& pre_scan_action) {
  if (pre_scan_action) pre_scan_action(*this);
  if (auto owner = platform()) owner->signal_folder_scanned().emit(*this);
  Folders folders;
  GameRecords games;
  const bool listed = provider_->scan_children(*this, folders, games);
  child_folders_ = std::move(folders);
  set_games(std::move(games));
  // A folder that could not be listed (a ROM card not inserted) is empty for this run only.
  if (listed) update_cache();
  // Set before the signal, so that a handler asking for the children gets the new listing and does
  // not start another load.
  loaded_ = true;
  signal_rescanned_.emit();
  if (!recursive) return;
  // A copy, because handlers run during these scans and one that rescans this folder would replace
  // the list under the loop.
  const Folders direct = child_folders_;
  for (const auto& folder : direct) folder->scan(true, pre_scan_action);
}

// Saves what the folder holds now and does not load it first, so call it only once the children
// are known. The records are passed as a shared pointer, not copied.
void GameFolder::update_cache() {
  const auto& folder = get_cache_folder();
  if (!folder) return;
  GameFolderCache::Subfolders ids;
  ids.reserve(child_folders_.size());
  for (const auto& child : child_folders_) ids.push_back(child->get_id());
  GameFolderCacheWriter::get().save(*folder, std::move(ids), games_);
}

}  // namespace Data::GameList
