#include "Data/GameList/GameFolderCache.h"

#include "Data/GameList/GameFolderCacheWriter.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "Utility.h"
#include "libquillory/ClassBuilder.h"

#include <giomm/file.h>
#include <glib.h>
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
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::optional<std::string> GameFolderCache::platform_folder(const Platform& platform) {
  const auto& id = platform.get_id();
  return id ? platform_folder(*id) : std::nullopt;
}

std::optional<std::string> GameFolderCache::platform_folder(const std::string& platform_id) {
  if (!is_path_element(platform_id)) return std::nullopt;
  return std::string(ROOT_FOLDER) + "/" + platform_id;
}

void GameFolderCache::remove_folder(const std::string& folder) {
  // Files still waiting from the old tree must not bring the folder back.
  GameFolderCacheWriter::get().discard_below(folder);
  const std::string path = store_path(folder);
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR))
    Utility::remove_directory_recursive(Gio::File::create_for_path(path));
}

std::shared_ptr<Quillory::DataInterface> GameFolderCache::store() { return Data::data_interface(); }

std::string GameFolderCache::store_path(const std::string& folder) {
  return Glib::build_filename(store()->get_root_folder(), folder);
}

}  // namespace Data::GameList
