#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quillory {
class DataInterface;
class Entity;
class EntityProvider;
class Type;
}  // namespace Quillory
class GameSettings;

namespace Data {

class Favorites;
class GameBrowserState;
namespace GameList {
class GameFolderCacheWriter;
}
class Preferences;
namespace Packages {
class MountSet;
class PndData;
}  // namespace Packages
namespace Platforms {
class PlatformProvider;
}
namespace Programs {
class ProgramProvider;
}

// The hub of the stored state: the entity store of the configuration folder, the platform and
// program providers, and the single entities, each loaded on first use and kept.
class Provider : public std::enable_shared_from_this<Provider> {
 public:
  // Nothing is read here; root_folder is the configuration folder.
  explicit Provider(std::string root_folder);
  ~Provider();
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;

  // The process-wide provider, made on first use over the working directory.
  static std::shared_ptr<Provider> instance();
  // Releases the process-wide provider in order (the mount set first, so that it can still
  // unmount); the next instance() makes a new one over root_folder.
  static void shutdown(std::string root_folder = ".");

  Quillory::DataInterface& get_data_interface() const { return *data_interface_; }
  const std::shared_ptr<Quillory::DataInterface>& get_data_interface_ptr() const {
    return data_interface_;
  }
  const std::shared_ptr<Platforms::PlatformProvider>& get_platform_provider() const {
    return platform_provider_;
  }
  const std::shared_ptr<Programs::ProgramProvider>& get_program_provider() const {
    return program_provider_;
  }

  std::shared_ptr<Preferences> get_preferences();
  bool save_preferences();
  std::shared_ptr<Favorites> get_favorites();
  bool save_favorites();
  std::shared_ptr<GameBrowserState> get_browser_state();
  bool save_browser_state();
  std::shared_ptr<Packages::PndData> get_pnd_data();
  std::shared_ptr<Packages::PndData> rescan_pnd_data();
  std::shared_ptr<Packages::MountSet> get_mountset();
  // The game-list cache files that scans left to idle time; release writes what is left.
  GameList::GameFolderCacheWriter& get_cache_writer();
  // Read anew on every call; null when none is stored or it cannot be read.
  std::shared_ptr<GameSettings> get_game_settings(const std::string& game_id);
  bool save_game_settings(GameSettings& settings, const std::string& game_id);

  // Writes the waiting cache files, then releases the slots, the mount set first.
  void release();

 private:
  std::shared_ptr<Quillory::DataInterface> data_interface_;
  std::shared_ptr<Platforms::PlatformProvider> platform_provider_;
  std::shared_ptr<Programs::ProgramProvider> program_provider_;
  std::shared_ptr<Preferences> preferences_;
  std::shared_ptr<Packages::PndData> pnd_data_;
  std::shared_ptr<Packages::MountSet> mountset_;
  std::shared_ptr<Favorites> favorites_;
  std::shared_ptr<GameBrowserState> browser_state_;
  std::shared_ptr<GameList::GameFolderCacheWriter> cache_writer_;
};

// Renames the unreadable file id in folder to ".<id>.damaged", so that the next save keeps the
// user's text; when that name is taken by an earlier copy, to ".<id>.damaged.2", ".3" and so on.
// Logs a warning that starts with log_prefix either way; a file moved is also recorded for
// take_files_set_aside. An id that is no single path element moves nothing (with a warning too):
// the file it would name lies outside folder.
void move_damaged_file_aside(const std::string& folder, const std::string& id,
                             const char* log_prefix);

// The load sequence of an entity a provider keeps, as store.load reads it: a file that is not
// there is no entity, silently; any other failure is the debug line "<failure>: <error>" and,
// unless the store refused the id itself (then it read no file), moves the file aside with
// log_prefix's warning (move_damaged_file_aside) so that the next save keeps the user's text. A
// null log_prefix leaves the file, for files the program makes again. Either failure gives null;
// damaged, when given, tells whether the file was there and could not be read.
std::shared_ptr<Quillory::Entity> load_stored_entity(
    Quillory::DataInterface& store, const Quillory::Type& type, const std::string& id,
    const std::optional<std::string>& folder, const std::string& failure, const char* log_prefix,
    bool* damaged = nullptr);
template <class T>
std::shared_ptr<T> load_stored(Quillory::DataInterface& store, const std::string& id,
                               const std::optional<std::string>& folder, const std::string& failure,
                               const char* log_prefix, bool* damaged = nullptr) {
  return std::dynamic_pointer_cast<T>(
      load_stored_entity(store, T::static_type(), id, folder, failure, log_prefix, damaged));
}

// The save sequence of an entity a provider keeps: true when store.save wrote it; otherwise the
// debug line "<failure>: <error>" when failure is given, the error's text in error_text when
// given, and false.
bool save_stored(Quillory::DataInterface& store, Quillory::Entity& entity,
                 const std::optional<std::string>& id, const std::optional<std::string>& folder,
                 const char* failure, std::string* error_text = nullptr);

// The load sequence of every entity of a provider's folder, in the order of their ids (the file
// system's listing order differs from card to card): a missing folder holds none, and a file
// that cannot be read is skipped with the warning "<log_prefix>: skipping the unreadable <what>
// file '<path>': <error>". take gets each id with its entity.
void load_provided_entities(
    Quillory::EntityProvider& provider, const char* log_prefix, const char* what,
    const std::function<void(const std::string& id, std::shared_ptr<Quillory::Entity> entity)>&
        take);

// A file that move_damaged_file_aside renamed: where it was and the path it has now.
struct FileSetAside {
  std::string path;
  std::string aside;
};
// The files set aside since the last call, oldest first; the record is emptied, so the user is
// told of each once.
std::vector<FileSetAside> take_files_set_aside();

// The provider's objects, through the process-wide instance.
std::shared_ptr<Quillory::DataInterface> data_interface();
std::shared_ptr<Platforms::PlatformProvider> platforms();
std::shared_ptr<Programs::ProgramProvider> programs();
std::shared_ptr<Preferences> preferences();
bool save_preferences();
std::shared_ptr<Favorites> favorites();
bool save_favorites();
std::shared_ptr<GameBrowserState> browser_state();
bool save_browser_state();
std::shared_ptr<Packages::PndData> pnd_data();
std::shared_ptr<Packages::PndData> rescan_pnd_data();
std::shared_ptr<Packages::MountSet> pnd_mountset();
std::shared_ptr<GameSettings> get_game_settings(const std::string& game_id);
bool save_game_settings(GameSettings& settings, const std::string& game_id);

}  // namespace Data
