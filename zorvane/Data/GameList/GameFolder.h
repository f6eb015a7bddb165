#pragma once

#include "Data/GameList/GameListProvider.h"
#include "Data/GameList/GameRecords.h"
#include "Data/GameList/IGameListNode.h"
#include "libquillory/Object.h"

#include <sigc++/signal.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Data::GameList {

class GameItem;

// A folder of a game tree. It lists its children on first use: from its cache file under
// GameListCache when there is one, else by asking its provider to scan; every scan writes the
// cache again (in idle time while the application lends it, GameFolderCacheWriter). Its games
// are kept as GameRecords; their GameItem objects are made when they are asked for, each once
// while anyone holds it.
class GameFolder : public Quillory::Object, public IGameListNode {
 public:
  using Folders = GameListProvider::Folders;
  using Games = GameListProvider::Games;
  using FolderAction = GameListProvider::FolderAction;

  // Use create_root or create.
  GameFolder(std::string name, std::shared_ptr<GameListProvider> provider,
             const std::shared_ptr<GameFolder>& parent, std::optional<std::string> id);

  // "DataGameListGameFolder"; read-only properties provider, parent, id, name and full-name.
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // A root folder (no parent) with an explicit id; what providers' create_root_folder makes.
  static std::shared_ptr<GameFolder> create_root(const std::string& name,
                                                 const std::shared_ptr<GameListProvider>& provider,
                                                 const std::string& id);
  // A child folder; its id is its name unless an id is given.
  static std::shared_ptr<GameFolder> create(const std::string& name,
                                            const std::shared_ptr<GameListProvider>& provider,
                                            const std::shared_ptr<GameFolder>& parent,
                                            const std::optional<std::string>& id = std::nullopt);

  const std::shared_ptr<GameListProvider>& get_provider() const override { return provider_; }
  std::shared_ptr<GameFolder> get_parent() const override { return parent_.lock(); }
  const std::string& get_id() const override { return id_ ? *id_ : name_; }
  const std::string& get_name() const override { return name_; }
  const std::string& get_full_name() const override { return name_; }

  // Each of these loads the children of every folder it visits on first use.
  // The child folders followed by the child games.
  std::vector<std::shared_ptr<IGameListNode>> children();
  const Folders& child_folders();
  // Makes every game's object on the first call.
  const Games& child_games();
  std::size_t child_count();
  // The child games without their objects, in the order of child_games; a scan replaces them.
  const std::shared_ptr<const GameRecords>& get_game_records();
  // The object of child game index (the one child_games lists, or a new one when nobody holds
  // it); null for an index out of range.
  std::shared_ptr<GameItem> get_game(std::size_t index);
  // Every game below: each subfolder's games (in folder order) before the folder's own.
  Games all_games();
  // The folders whose child games all_games lists, in that order: this folder last.
  Folders all_game_folders();
  // Every folder below: the child folders, then each child's all_subfolders in order.
  Folders all_subfolders();
  // The first folder below, in the order of all_subfolders, with that unique id (or name).
  std::shared_ptr<GameFolder> get_descendant_folder_by_id(const std::string& unique_id);
  std::shared_ptr<GameFolder> get_descendant_folder(const std::string& unique_name);

  // Scans the folder again (and, recursive, everything below it).
  void rescan_children(bool recursive, const FolderAction& pre_scan_action = {});
  // Writes the folder's cache file, or leaves it to idle time (GameFolderCacheWriter); a failure
  // is a debug line, and the old file is removed so that the next start scans again.
  void update_cache();

  bool is_loaded() const { return loaded_; }
  // The folder of the cache file relative to the configuration folder; none when the platform
  // has no id or a level's name cannot be one path element ("", ".", "..", or holding "/").
  const std::optional<std::string>& get_cache_folder() const;

  // After each scan of the folder.
  sigc::signal<void()>& signal_rescanned() { return signal_rescanned_; }

 private:
  bool shares_name_with_sibling(const GameFolder& parent) const;
  void ensure_loaded();
  bool load_from_cache();
  void scan(bool recursive, const FolderAction& pre_scan_action);
  template <class Match>
  std::shared_ptr<GameFolder> find_descendant(const Match& match);
  std::shared_ptr<GameFolder> self() {
    return std::static_pointer_cast<GameFolder>(shared_from_this());
  }

  std::optional<std::string> id_;
  std::string name_;
  std::shared_ptr<GameListProvider> provider_;
  std::weak_ptr<GameFolder> parent_;
  void set_games(GameRecords games);

  Folders child_folders_;
  // Shared with the cache writer, which writes it later; never changed once set.
  std::shared_ptr<const GameRecords> games_ = std::make_shared<const GameRecords>();
  // Made by child_games; until then, the objects handed out one by one.
  Games child_games_;
  bool games_made_ = false;
  std::unordered_map<std::size_t, std::weak_ptr<GameItem>> handed_out_;
  bool loaded_ = false;
  mutable std::optional<std::optional<std::string>> cache_folder_;
  sigc::signal<void()> signal_rescanned_;
};

}  // namespace Data::GameList
