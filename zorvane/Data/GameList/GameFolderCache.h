#pragma once

#include "Data/GameList/GameItem.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Entity.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"

#include <memory>
#include <optional>
#include <string>

class Platform;

namespace Data::GameList {

// What one folder of a game tree held when it was last scanned: the entity "children" in the
// folder's cache folder.
class GameFolderCache : public Quillory::Entity {
 public:
  // The folder below the configuration folder that holds every platform's caches.
  static constexpr const char* ROOT_FOLDER = "GameListCache";

  using Subfolders = Quillory::Gee::ArrayList<std::string>;
  using Games = Quillory::Gee::ArrayList<std::shared_ptr<GameItem>>;

  GameFolderCache();

  // "DataGameListGameFolderCache"; properties subfolders and games.
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The ids of the child folders, in the folder's order. Never null.
  const std::shared_ptr<Subfolders>& get_subfolders() const { return subfolders_; }
  void set_subfolders(const std::shared_ptr<Subfolders>& subfolders);
  // The child games, in the folder's order. Never null.
  const std::shared_ptr<Games>& get_games() const { return games_; }
  void set_games(const std::shared_ptr<Games>& games);

  std::optional<std::string> generate_id() const override { return std::string("children"); }

  // Whether name can be one level of a cache folder: not "", ".", ".." and without "/". Names
  // come from the file system and from package descriptions.
  static bool is_path_element(const std::string& name);
  // "GameListCache/<platform id>", or none for a platform without a usable id.
  static std::optional<std::string> platform_folder(const Platform& platform);
  static std::optional<std::string> platform_folder(const std::string& platform_id);
  // Forgets the files queued for folder and below it, then deletes the folder with all it
  // holds; a missing folder is no error. Throws Glib::Error when the folder cannot be deleted.
  static void remove_folder(const std::string& folder);
  // The store the caches are read from and written to: the configuration folder's.
  static std::shared_ptr<Quillory::DataInterface> store();
  // folder (relative to the configuration folder) as a path.
  static std::string store_path(const std::string& folder);

 private:
  std::shared_ptr<Subfolders> subfolders_;
  std::shared_ptr<Games> games_;
};

}  // namespace Data::GameList
