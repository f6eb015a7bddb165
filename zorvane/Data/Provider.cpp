/*
 * Gives the program its stored state: it builds the entity store with the platform and program
 * providers, loads each single entity on first request and keeps it, and lets everything go in a
 * fixed order. The getters read through load_stored, which turns a failed load into null, and most
 * then put a fresh object in its place. A file that could not be read is renamed before a later
 * save can overwrite it, and is recorded for the user to be told. The free functions at the end
 * forward to one process-wide provider, which is made on demand and replaced after a shutdown.
 */
#include "Data/Provider.h"

#include "Data/Favorites.h"
#include "Data/GameBrowserState.h"
#include "Data/GameList/GameFolderCacheWriter.h"
#include "Data/GameSettings.h"
#include "Data/Packages/MountSet.h"
#include "Data/Packages/PndCache.h"
#include "Data/Packages/PndData.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Preferences.h"
#include "Data/Programs/Program.h"
#include "Data/Programs/ProgramProvider.h"

#include "libquillory/DataInterface.h"
#include "libquillory/EntityProvider.h"
#include "libquillory/RuntimeError.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <algorithm>

namespace Data {

namespace {

// The folder is kept beside the provider because it must outlast it: shutdown stores the next
// folder here and instance() reads it when it makes the next provider.
struct Slot {
  std::shared_ptr<Provider> provider;
  std::string root_folder = ".";
};

// Never destroyed: the program shuts the provider down itself, in order.
Slot& slot() {
  static auto* instance = new Slot();
  return *instance;
}

// The domain is compared as well as the code, since error codes are plain numbers that have a
// meaning only within their own domain.
bool is_not_found(const Glib::Error& error) {
  return error.domain() == Quillory::RuntimeError::quark() &&
         error.code() == Quillory::RuntimeError::NOT_FOUND;
}

// The store refused the request itself (an unusable id): it read no file, so none is damaged.
bool is_refused(const Glib::Error& error) {
  return error.domain() == Quillory::RuntimeError::quark() &&
         error.code() == Quillory::RuntimeError::INVALID;
}

std::string message_of(const Glib::Error& error) { return error.what(); }

// An id as the debug lines show it: up to a NUL, where a C string ends.
std::string shown_id(const std::string& id) { return id.c_str(); }

// Never destroyed, like the slot: files may be set aside until the process ends.
std::vector<FileSetAside>& files_set_aside() {
  static auto* files = new std::vector<FileSetAside>();
  return *files;
}

}  // namespace

Provider::Provider(std::string root_folder)
    : data_interface_(std::make_shared<Quillory::DataInterface>(root_folder)) {
  // Made before the platform provider because it is registered there as well as with the store;
  // both registrations share this one object.
  program_provider_ = std::make_shared<Programs::ProgramProvider>(root_folder);
  platform_provider_ = Platforms::PlatformProvider::create(root_folder, data_interface_);
  // Program ids in platform files, and every load of either type, come from the providers.
  platform_provider_->register_entity_provider<Program>(program_provider_);
  data_interface_->register_entity_provider<Platform>(platform_provider_);
  data_interface_->register_entity_provider<Program>(program_provider_);
}

// After a shutdown this finds the slots already empty and does nothing more; it matters for a
// provider that was never released by hand.
Provider::~Provider() { release(); }

void Provider::release() {
  // The waiting files are written before anything is let go.
  if (cache_writer_) {
    cache_writer_->write_all();
    cache_writer_.reset();
  }
  // The mount set asks this provider for package data through its callback, so it goes while
  // pnd_data_ is still held. Moving it down would make a late request load the data again.
  mountset_.reset();
  favorites_.reset();
  browser_state_.reset();
  pnd_data_.reset();
  preferences_.reset();
  platform_provider_.reset();
  program_provider_.reset();
}

GameList::GameFolderCacheWriter& Provider::get_cache_writer() {
  if (!cache_writer_)
    cache_writer_ = std::make_shared<GameList::GameFolderCacheWriter>(data_interface_);
  return *cache_writer_;
}

std::shared_ptr<Provider> Provider::instance() {
  auto& current = slot();
  // A caller's copy keeps this object alive past a shutdown, but its providers and kept entities
  // are then gone. Ask again after a shutdown instead of holding on to an old pointer.
  if (!current.provider) current.provider = std::make_shared<Provider>(current.root_folder);
  return current.provider;
}

void Provider::shutdown(std::string root_folder) {
  auto& current = slot();
  // Released while the slot still owns the provider: the mount set reaches it through a weak
  // pointer, which can no longer be locked once the destructor runs.
  if (current.provider) current.provider->release();
  current.provider.reset();
  current.root_folder = std::move(root_folder);
}

void move_damaged_file_aside(const std::string& folder, const std::string& id,
                             const char* log_prefix) {
  // Both names are built from the folder and the id: only a single path element keeps them in it.
  if (!Quillory::DataInterface::check_read_id(id, log_prefix, "the damaged file", folder)) return;
  const std::string path = Glib::build_filename(folder, id);
  // This test follows symbolic links, so a link to nothing counts as no file and stays where it
  // is.
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return;
  // One thread, so nothing takes the free name between the test and the rename.
  std::string aside = Glib::build_filename(folder, "." + id + ".damaged");
  GStatBuf taken;
  // Looks for a free name because a rename may silently replace an existing file. With
  // ".x.damaged" and ".x.damaged.2" taken, the loop tries 2, then stops at ".x.damaged.3". g_lstat
  // does not follow links, so even a dangling link counts as taken.
  for (unsigned number = 2; g_lstat(aside.c_str(), &taken) == 0; ++number)
    aside = Glib::build_filename(folder, "." + id + ".damaged." + std::to_string(number));
  if (g_rename(path.c_str(), aside.c_str()) == 0) {
    g_warning("%s: moved the unreadable file '%s' aside to '%s'.", log_prefix, path.c_str(),
              aside.c_str());
    // Recorded only after the rename succeeded, so each entry names a file that really moved.
    files_set_aside().push_back({path, aside});
  } else {
    g_warning("%s: could not move the unreadable file '%s' aside: %s", log_prefix, path.c_str(),
              g_strerror(errno));
  }
}

std::shared_ptr<Quillory::Entity> load_stored_entity(Quillory::DataInterface& store,
                                                     const Quillory::Type& type,
                                                     const std::string& id,
                                                     const std::optional<std::string>& folder,
                                                     const std::string& failure,
                                                     const char* log_prefix, bool* damaged) {
  // Cleared first, so that a successful load and a missing file both report false.
  if (damaged) *damaged = false;
  try {
    return store.load_internal(id, folder, type);
  } catch (const Glib::Error& error) {
    if (is_not_found(error)) return nullptr;
    g_debug("%s: %s", failure.c_str(), message_of(error).c_str());
    if (damaged) *damaged = true;
    // No folder means the one named after the type, while an empty one adds nothing to the path
    // and so means the root: "preferences" is then looked for directly in the configuration
    // folder.
    if (log_prefix && !is_refused(error))
      move_damaged_file_aside(
          Glib::build_filename(store.get_root_folder(), folder.value_or(type.name())), id,
          log_prefix);
  }
  return nullptr;
}

bool save_stored(Quillory::DataInterface& store, Quillory::Entity& entity,
                 const std::optional<std::string>& id, const std::optional<std::string>& folder,
                 const char* failure, std::string* error_text) {
  // Only Glib errors become false; any other exception passes on to the caller. On success
  // error_text is left as it was.
  try {
    store.save(entity, id, folder);
    return true;
  } catch (const Glib::Error& error) {
    if (failure) g_debug("%s: %s", failure, message_of(error).c_str());
    if (error_text) *error_text = message_of(error);
    return false;
  }
}

void load_provided_entities(
    Quillory::EntityProvider& provider, const char* log_prefix, const char* what,
    const std::function<void(const std::string& id, std::shared_ptr<Quillory::Entity> entity)>&
        take) {
  auto& store = provider.get_data_interface();
  const std::string folder = provider.get_e_type().name();
  std::vector<std::string> ids;
  try {
    // Any file error while listing ends the load without a call to take, not just a missing
    // folder.
    ids = store.list_ids(folder);
  } catch (const Glib::FileError&) {
    return;  // nothing stored yet
  }
  // The order is by byte value, so an id such as "Zoo" comes before "abc".
  std::sort(ids.begin(), ids.end());
  for (const std::string& id : ids) {
    std::shared_ptr<Quillory::Entity> entity;
    try {
      // Loads through the provider instead of the bare store. A file that fails here is skipped
      // but stays in place; it is not renamed as in load_stored_entity.
      entity = provider.load(id);
    } catch (const Glib::Error& error) {
      g_warning("%s: skipping the unreadable %s file '%s': %s", log_prefix, what,
                Glib::build_filename(store.get_root_folder(), folder, id).c_str(), error.what());
      continue;
    }
    // Stands outside the try block, so an error thrown by take is not reported as an unreadable
    // file.
    take(id, std::move(entity));
  }
}

std::vector<FileSetAside> take_files_set_aside() {
  std::vector<FileSetAside> taken;
  taken.swap(files_set_aside());
  return taken;
}

std::shared_ptr<Preferences> Provider::get_preferences() {
  // Callers share the one kept object: a change made through any of these pointers is seen by the
  // others and is what save_preferences writes.
  if (preferences_) return preferences_;
  preferences_ =
      load_stored<Preferences>(*data_interface_, "preferences", std::string(),
                               "Provider:68: Error while retrieving preferences", "Provider");
  // Reached when nothing was stored or the file could not be read, so callers get an object, never
  // null.
  if (!preferences_) preferences_ = std::make_shared<Preferences>();
  return preferences_;
}

bool Provider::save_preferences() {
  // get_preferences runs before the save. If nothing was loaded yet, it reads the file first, and
  // a damaged one is set aside before new text is written in its place.
  return save_stored(*data_interface_, *get_preferences(), std::string("preferences"),
                     std::string(), "Provider:82: Error while saving preferences");
}

std::shared_ptr<Favorites> Provider::get_favorites() {
  if (favorites_) return favorites_;
  // Same sequence as the preferences, with the empty folder that stands for the root.
  favorites_ = load_stored<Favorites>(*data_interface_, "favorites", std::string(),
                                      "Provider:169: Error while retrieving favorites", "Provider");
  if (!favorites_) favorites_ = std::make_shared<Favorites>();
  return favorites_;
}

bool Provider::save_favorites() {
  return save_stored(*data_interface_, *get_favorites(), std::string("favorites"), std::string(),
                     "Provider:183: Error while saving favorites");
}

std::shared_ptr<GameBrowserState> Provider::get_browser_state() {
  if (browser_state_) return browser_state_;
  browser_state_ = load_stored<GameBrowserState>(
      *data_interface_, "browser_state", std::string(),
      "Provider:94: Error while retrieving game browser state", "Provider");
  if (!browser_state_) browser_state_ = GameBrowserState::create();
  return browser_state_;
}

bool Provider::save_browser_state() {
  return save_stored(*data_interface_, *get_browser_state(), std::string("browser_state"),
                     std::string(), "Provider:108: Error while saving game browser state");
}

std::shared_ptr<Packages::PndData> Provider::get_pnd_data() {
  if (pnd_data_) return pnd_data_;
  // A damaged cache is simply made again.
  const auto cache =
      load_stored<Packages::PndCache>(*data_interface_, "pnd_cache", std::string(),
                                      "Provider:121: Error while retrieving pnd data", nullptr);
  // A missing cache and an unreadable one both end here; rescan_pnd_data fills pnd_data_ itself.
  if (!cache) return rescan_pnd_data();
  pnd_data_ = std::make_shared<Packages::PndData>(data_interface_, cache);
  return pnd_data_;
}

std::shared_ptr<Packages::PndData> Provider::rescan_pnd_data() {
  // A new object replaces the old one, so whoever still holds the earlier pointer keeps the
  // earlier data.
  pnd_data_ = std::make_shared<Packages::PndData>(data_interface_);
  pnd_data_->rescan();
  // Comes after the scan, so that programs are matched against the new packages. As pnd_data_ is
  // already set, a call to get_pnd_data made meanwhile finds it and starts no second scan. The
  // provider is null after release, hence the test.
  if (program_provider_) program_provider_->rebuild_program_apps();
  return pnd_data_;
}

std::shared_ptr<Packages::MountSet> Provider::get_mountset() {
  if (mountset_) return mountset_;
  // The provider owns the mount set, so a shared pointer in the callback would make a circle and
  // neither would ever be freed. It works only for a provider that is itself held by a shared_ptr,
  // as instance() makes it.
  std::weak_ptr<Provider> weak = weak_from_this();
  mountset_ = std::make_shared<Packages::MountSet>([weak]() -> std::shared_ptr<Packages::PndData> {
    auto provider = weak.lock();
    return provider ? provider->get_pnd_data() : nullptr;
  });
  return mountset_;
}

std::shared_ptr<GameSettings> Provider::get_game_settings(const std::string& game_id) {
  // Nothing is kept: two calls give two separate objects, and a change is lost unless it is passed
  // to save_game_settings.
  return load_stored<GameSettings>(
      *data_interface_, game_id, std::nullopt,
      "Provider:147: Error while retrieving game settings for '" + shown_id(game_id) + "'",
      "Provider");
}

bool Provider::save_game_settings(GameSettings& settings, const std::string& game_id) {
  // Only the message shortens the id at a NUL; the store below gets the whole id.
  const std::string failure =
      "Provider:157: Error while saving game settings for '" + shown_id(game_id) + "'";
  return save_stored(*data_interface_, settings, game_id, std::nullopt, failure.c_str());
}

// Each of these functions asks instance() anew, so the first call after a shutdown makes the next
// provider over the folder given there.
std::shared_ptr<Quillory::DataInterface> data_interface() {
  return Provider::instance()->get_data_interface_ptr();
}
std::shared_ptr<Platforms::PlatformProvider> platforms() {
  return Provider::instance()->get_platform_provider();
}
std::shared_ptr<Programs::ProgramProvider> programs() {
  return Provider::instance()->get_program_provider();
}
std::shared_ptr<Preferences> preferences() { return Provider::instance()->get_preferences(); }
bool save_preferences() { return Provider::instance()->save_preferences(); }
std::shared_ptr<Favorites> favorites() { return Provider::instance()->get_favorites(); }
bool save_favorites() { return Provider::instance()->save_favorites(); }
std::shared_ptr<GameBrowserState> browser_state() {
  return Provider::instance()->get_browser_state();
}
bool save_browser_state() { return Provider::instance()->save_browser_state(); }
std::shared_ptr<Packages::PndData> pnd_data() { return Provider::instance()->get_pnd_data(); }
std::shared_ptr<Packages::PndData> rescan_pnd_data() {
  return Provider::instance()->rescan_pnd_data();
}
// The first call only makes the set; package data is fetched when the set runs its callback.
std::shared_ptr<Packages::MountSet> pnd_mountset() { return Provider::instance()->get_mountset(); }
std::shared_ptr<GameSettings> get_game_settings(const std::string& game_id) {
  return Provider::instance()->get_game_settings(game_id);
}
bool save_game_settings(GameSettings& settings, const std::string& game_id) {
  return Provider::instance()->save_game_settings(settings, game_id);
}

}  // namespace Data
