#pragma once

#include "Data/GameList/GameListProvider.h"
#include "Data/GameList/RomScanner.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Data::GameList {

// The game list of a ROM platform: subfolders of the ROM folder become folders, files with one of
// the platform's extensions become games. A node's unique name is its path below the ROM folder,
// its unique id its full path.
class RomList : public GameListProvider {
 public:
  // root_folder_path is the ROM folder ("" when the platform has none).
  RomList(const std::shared_ptr<Platform>& platform, std::string name, std::string root_folder_path,
          const std::string& file_extensions);

  // "DataGameListRomList".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::string& get_name() const { return name_; }
  const std::string& get_root_folder_path() const { return root_folder_path_; }
  const RomScanner& get_scanner() const { return scanner_; }

  // The ids of the folders between the root and node, each followed by "/", then node's own id;
  // "" for the root.
  std::string get_relative_path(const IGameListNode& node) const;
  // The ROM folder, "/" and the relative path; the ROM folder itself for the root.
  std::string get_full_path(const IGameListNode& node) const;

  std::shared_ptr<SpawningResult> run_game(GameItem& game) override;
  std::string get_unique_name(const IGameListNode& node) const override;
  std::string get_unique_id(const IGameListNode& node) const override;
  bool get_children(GameFolder& folder, Folders& folders, Games& games) override;
  bool list_children(GameFolder& folder, Folders& folders, GameRecords& games) override;
  std::shared_ptr<GameFolder> create_root_folder() override;
  // "_" shown as blanks, as for a scanned folder.
  std::string get_folder_name(const GameFolder& parent, const std::string& id) const override;

 private:
  std::shared_ptr<RomList> self() { return std::static_pointer_cast<RomList>(shared_from_this()); }
  // Whether the listing of the folder at relative path here takes in its subfolder name.
  bool takes_folder(const std::string& path, const std::string& here, const std::string& name,
                    const RomScanner::FolderKey& key);
  void skip_listed(const std::string& path, const std::string& name,
                   const std::string& listed_as) const;

  std::string name_;
  std::string root_folder_path_;
  RomScanner scanner_;
  // Every folder the tree's listings took in, by key: the relative path it is listed under, so
  // that a folder reached by several links is listed once however many ways lead to it.
  std::unordered_map<RomScanner::FolderKey, std::string, RomScanner::FolderKeyHash> listed_;
  // Taken in by the listing under way: a second way to one of these in it is skipped.
  std::unordered_map<RomScanner::FolderKey, std::string, RomScanner::FolderKeyHash> listing_;
  // The game-list cache folder's key, once it exists: a ROM folder that holds the configuration
  // folder must not list the caches that its scan writes.
  std::optional<RomScanner::FolderKey> cache_folder_key_;
};

}  // namespace Data::GameList
