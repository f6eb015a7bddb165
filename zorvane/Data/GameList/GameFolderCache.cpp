#include "Data/GameList/GameFolderCache.h"

#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "libquillory/ClassBuilder.h"

#include <glibmm/miscutils.h>

namespace Data::GameList {

GameFolderCache::GameFolderCache()
    : subfolders_(std::make_shared<Subfolders>()), games_(std::make_shared<Games>()) {}

Quillory::Type GameFolderCache::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameFolderCache, Quillory::Entity>("DataGameListGameFolderCache")
          .property("subfolders", &GameFolderCache::get_subfolders,
                    &GameFolderCache::set_subfolders)
          .property("games", &GameFolderCache::get_games, &GameFolderCache::set_games)
          .build();
  return type;
}

void GameFolderCache::set_subfolders(const std::shared_ptr<Subfolders>& subfolders) {
  subfolders_ = subfolders ? subfolders : std::make_shared<Subfolders>();
  notify("subfolders");
}

void GameFolderCache::set_games(const std::shared_ptr<Games>& games) {
  games_ = games ? games : std::make_shared<Games>();
  notify("games");
}

bool GameFolderCache::is_path_element(const std::string& name) {
  return Quillory::DataInterface::is_single_path_element(name);
}

std::optional<std::string> GameFolderCache::platform_folder(const Platform& platform) {
  const auto& id = platform.get_id();
  if (!id || !is_path_element(*id)) return std::nullopt;
  return std::string(ROOT_FOLDER) + "/" + *id;
}

std::shared_ptr<Quillory::DataInterface> GameFolderCache::store() { return Data::data_interface(); }

std::string GameFolderCache::store_path(const std::string& folder) {
  return Glib::build_filename(store()->get_root_folder(), folder);
}

}  // namespace Data::GameList
