/*
 * Carries the parts of a game tree that do not depend on the platform: it makes and remembers the
 * root folder, turns a subclass's game objects into compact records, and hands program starts to
 * the installed launcher. A scan comes in through scan_children, which calls list_children and,
 * unless that is overridden, get_children. rescan ties these together by dropping the cache and
 * the old root before it walks a new tree.
 */
#include "Data/GameList/GameListProvider.h"

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameFolderCache.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/GameRecords.h"
#include "Data/Launcher.h"
#include "Data/Platforms/Platform.h"
#include "libquillory/ClassBuilder.h"

#include <glib.h>
#include <glibmm/error.h>

namespace Data::GameList {

namespace {

// The launcher is asked for on each call and not kept, so the run methods use the one installed at
// that moment.
Launcher* launcher() {
  Launcher* installed = Launcher::get();
  if (installed == nullptr) g_critical("GameListProvider:19: no launcher is installed");
  return installed;
}

}  // namespace

GameListProvider::GameListProvider(const std::shared_ptr<Platform>& platform)
    : platform_(platform) {}

GameListProvider::~GameListProvider() = default;

Quillory::Type GameListProvider::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameListProvider>("DataGameListGameListProvider").abstract().build();
  return type;
}

// The weak pointer makes this a cache and not an owner: when the last holder lets the root go, the
// next call builds a new one. The local strong pointer keeps a new root alive until it is
// returned.
std::shared_ptr<GameFolder> GameListProvider::get_root_folder() {
  auto root = root_folder_.lock();
  if (!root) {
    root = create_root_folder();
    root_folder_ = root;
  }
  return root;
}

std::string GameListProvider::get_unique_id(const IGameListNode& node) const {
  return get_unique_name(node);
}

void GameListProvider::rescan_init() {}

std::string GameListProvider::get_folder_name(const GameFolder&, const std::string& id) const {
  return id;
}

bool GameListProvider::list_children(GameFolder& folder, Folders& folders, GameRecords& games) {
  Games made;
  if (!get_children(folder, folders, made)) return false;
  // Only the number of games is known here. The text size is left at 0, so the text block grows as
  // games are added.
  games.reserve(made.size(), 0);
  for (const auto& game : made) games.add(*game);
  return true;
}

// Empties both outputs before listing and again after a failure, so the caller sees neither
// leftovers of its own nor half a listing.
bool GameListProvider::scan_children(GameFolder& folder, Folders& folders, GameRecords& games) {
  folders.clear();
  games = GameRecords();
  if (list_children(folder, folders, games)) return true;
  folders.clear();
  games = GameRecords();
  return false;
}

// The order matters: the cache goes first so that old files are not read back, and rescan_init
// runs before the root is made because a subclass may shape the root from what it reads there, as
// PndList does with its categories.
std::shared_ptr<GameFolder> GameListProvider::rescan(const FolderAction& pre_scan_action) {
  auto platform = get_platform();
  if (platform) {
    if (auto folder = GameFolderCache::platform_folder(*platform)) {
      // A cache folder that cannot be removed does not stop the rescan; the error is only logged.
      try {
        GameFolderCache::remove_folder(*folder);
      } catch (const Glib::Error& error) {
        g_debug("GameListProvider:69: error remove platform '%s' gamelist cache: %s",
                platform->get_id()->c_str(), error.what());
      }
    }
  }
  rescan_init();
  // Without this, get_root_folder would return the old root for as long as anyone still holds it.
  root_folder_.reset();
  auto root = get_root_folder();
  if (root) root->rescan_children(true, pre_scan_action);
  return root;
}

// The four run methods differ in two ways: whether a platform is passed on, and whether the
// launcher's flag is true (with premount) or false.
std::shared_ptr<SpawningResult> GameListProvider::run_platform_program_with_premount(
    Platform& platform, Program& program,
    const std::shared_ptr<Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  Launcher* installed = launcher();
  if (installed == nullptr) return nullptr;
  return installed->spawn_platform_program(platform, program, true, settings, game_path);
}

std::shared_ptr<SpawningResult> GameListProvider::run_platform_program(
    Platform& platform, Program& program,
    const std::shared_ptr<Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  Launcher* installed = launcher();
  if (installed == nullptr) return nullptr;
  return installed->spawn_platform_program(platform, program, false, settings, game_path);
}

std::shared_ptr<SpawningResult> GameListProvider::run_program_with_premount(
    Program& program, const std::shared_ptr<Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  Launcher* installed = launcher();
  if (installed == nullptr) return nullptr;
  return installed->spawn_program(program, true, settings, game_path);
}

std::shared_ptr<SpawningResult> GameListProvider::run_program(
    Program& program, const std::shared_ptr<Programs::ProgramSettings>& settings,
    const std::optional<std::string>& game_path) {
  Launcher* installed = launcher();
  if (installed == nullptr) return nullptr;
  return installed->spawn_program(program, false, settings, game_path);
}

std::shared_ptr<SpawningResult> GameListProvider::error_result(const std::string& message) {
  Launcher* installed = launcher();
  if (installed == nullptr) return nullptr;
  return installed->new_error_result(message);
}

}  // namespace Data::GameList
