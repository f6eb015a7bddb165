/*
 * Loads, lists, saves, renames and removes platforms, and keeps the native platform and the folder
 * tree, which live in the main store. The map by id, the sorted listing, the native platform and
 * the folder tree are each built on first use and then kept. Changes go through store_platform()
 * or remove_platform(), which must drop the sorted listing when the map changes. store_platform()
 * orders its disk steps so that the stored folder tree can find the platform's file at each stage.
 * Signals of single platforms are passed on through the provider's own.
 */
#include "Data/Platforms/PlatformProvider.h"

#include <giomm/file.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <algorithm>
#include <cerrno>

#include "Data/GameList/GameFolderCache.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Provider.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"
#include "libquillory/RuntimeError.h"

namespace Data::Platforms {

namespace {

bool fail(std::string* error_text, const std::string& message) {
  if (error_text) *error_text = message;
  return false;
}

}  // namespace

Quillory::Type PlatformProvider::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformProvider, Quillory::EntityProvider>(
          "DataPlatformsPlatformProvider")
          .build();
  return type;
}

PlatformProvider::PlatformProvider(std::string root_folder,
                                   std::shared_ptr<Quillory::DataInterface> main_store)
    : Quillory::EntityProvider(Platform::static_type(), std::move(root_folder)),
      main_store_(std::move(main_store)) {}

std::shared_ptr<PlatformProvider> PlatformProvider::create(
    std::string root_folder, std::shared_ptr<Quillory::DataInterface> main_store) {
  return std::make_shared<PlatformProvider>(std::move(root_folder), std::move(main_store));
}

std::shared_ptr<Quillory::DataInterface> PlatformProvider::main_store() const {
  // Falls back to Data::data_interface() when no store was given or the given one is gone.
  auto store = main_store_.lock();
  return store ? store : Data::data_interface();
}

std::shared_ptr<Quillory::Entity> PlatformProvider::get_entity(const std::string& id) {
  return get_platform(id);
}

void PlatformProvider::connect_platform(const std::shared_ptr<Platform>& platform) {
  // The key is an address, which a new object may reuse after the old one dies. Comparing the weak
  // pointer tells the two apart, and keeps a platform from being connected twice, which would pass
  // each of its signals on twice.
  auto& connected = connected_[platform.get()];
  if (connected.lock() == platform) return;
  connected = platform;
  // The handlers live in the platform's signals. Capturing strong pointers would tie the provider
  // and the platform to each other and keep both alive.
  std::weak_ptr<PlatformProvider> weak_self =
      std::static_pointer_cast<PlatformProvider>(shared_from_this());
  std::weak_ptr<Platform> weak_platform = platform;
  platform->signal_rescanned().connect([weak_self, weak_platform] {
    auto self = weak_self.lock();
    auto platform = weak_platform.lock();
    if (self && platform) self->signal_platform_rescanned_.emit(platform);
  });
  platform->signal_folder_scanned().connect([weak_self](GameList::GameFolder& folder) {
    if (auto self = weak_self.lock()) self->signal_platform_folder_scanned_.emit(folder);
  });
}

void PlatformProvider::ensure_platforms_loaded() {
  if (platforms_) return;
  // The map exists before loading starts, so a call that comes back here during the load returns
  // at once instead of starting a second one.
  platforms_.emplace();
  load_provided_entities(*this, "PlatformProvider", "platform",
                         [&](const std::string& id, std::shared_ptr<Quillory::Entity> entity) {
                           auto platform = std::dynamic_pointer_cast<Platform>(std::move(entity));
                           if (!platform) return;
                           (*platforms_)[id] = platform;
                           connect_platform(platform);
                         });
}

std::shared_ptr<Platform> PlatformProvider::get_platform(const std::string& id) {
  if (id == NATIVE_PLATFORM_ID) return get_native_platform();
  ensure_platforms_loaded();
  auto it = platforms_->find(id);
  return it == platforms_->end() ? nullptr : it->second;
}

Quillory::TypedEnumerable<std::shared_ptr<Platform>> PlatformProvider::get_all_platforms() {
  if (!all_platforms_) {
    ensure_platforms_loaded();
    std::vector<std::shared_ptr<Platform>> platforms;
    platforms.push_back(get_native_platform());
    // The map's order is not defined: start from the ids' order so equal names come out alike.
    std::vector<std::string> ids;
    for (const auto& entry : *platforms_) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (const auto& id : ids) platforms.push_back(platforms_->at(id));
    // The sort is stable, so platforms of equal name keep the order built above: the native one
    // first, then by id. Equal names with ids "b" and "a" come out as "a", "b".
    all_platforms_ = PlatformFolder::sorted_by_name(std::move(platforms)).to_vector();
  }
  return Quillory::TypedEnumerable<std::shared_ptr<Platform>>::from_vector(*all_platforms_);
}

std::shared_ptr<NativePlatform> PlatformProvider::get_native_platform() {
  if (native_platform_) return native_platform_;
  bool damaged = false;
  native_platform_ = load_stored<NativePlatform>(
      *main_store(), NATIVE_PLATFORM_ID, std::string(),
      "PlatformProvider:71: Error while retrieving native platform", "PlatformProvider", &damaged);
  // A default with one category takes the place of a native platform that could not be loaded. It
  // is stored only if no damage was reported, which leaves a damaged file as it is.
  if (!native_platform_) {
    native_platform_ = NativePlatform::create();
    native_platform_->get_categories()->add(NativePlatformCategory::create(std::string("Game")));
    // The default is used for this run either way.
    if (!damaged)
      save_stored(*main_store(), *native_platform_, std::string(NATIVE_PLATFORM_ID), std::string(),
                  nullptr);
  }
  connect_platform(native_platform_);
  return native_platform_;
}

bool PlatformProvider::save_native_platform(std::string* error_text, const FolderAction& callback) {
  auto native = get_native_platform();
  if (!save_stored(*main_store(), *native, std::string(NATIVE_PLATFORM_ID), std::string(), nullptr,
                   error_text))
    return false;
  native->rescan(callback);
  return true;
}

std::shared_ptr<PlatformFolderData> PlatformProvider::get_platform_folder_data() {
  if (folder_data_) return folder_data_;
  bool damaged = false;
  folder_data_ = load_stored<PlatformFolderData>(
      *main_store(), PLATFORM_FOLDERS_ID, std::string(),
      "PlatformProvider:42: Error while retrieving platform folder data", "PlatformProvider",
      &damaged);
  // Remembered so that store_platform() does not write an empty tree over a file that could not be
  // read.
  if (damaged) folder_data_unreadable_ = true;
  if (!folder_data_) folder_data_ = PlatformFolderData::create();
  folder_data_->set_provider(std::static_pointer_cast<PlatformProvider>(shared_from_this()));
  return folder_data_;
}

// folder_data_ must be loaded before this is called.
bool PlatformProvider::write_folder_data(std::string* error_text) {
  return save_stored(*main_store(), *folder_data_, std::string(PLATFORM_FOLDERS_ID), std::string(),
                     nullptr, error_text);
}

bool PlatformProvider::save_platform_folder_data(std::string* error_text) {
  get_platform_folder_data();
  if (!write_folder_data(error_text)) return false;
  // An explicit save has replaced the unreadable file, so later platform saves may write the tree
  // again.
  folder_data_unreadable_ = false;
  signal_platform_folders_changed_.emit();
  return true;
}

std::string PlatformProvider::stored_file_path(const std::string& id) const {
  return Glib::build_filename(get_data_interface().get_root_folder(),
                              Platform::static_type().name(), id);
}

bool PlatformProvider::stored_file_exists(const std::string& id) const {
  return Glib::file_test(stored_file_path(id), Glib::FileTest::EXISTS);
}

bool PlatformProvider::save_platform(const std::shared_ptr<Platform>& platform,
                                     const std::string& id, std::string* error_text,
                                     const FolderAction& callback) {
  return store_platform(platform, id, false, error_text, callback);
}

bool PlatformProvider::add_platform(const std::shared_ptr<Platform>& platform,
                                    const std::string& id, std::string* error_text,
                                    const FolderAction& callback) {
  return store_platform(platform, id, true, error_text, callback);
}

bool PlatformProvider::store_platform(const std::shared_ptr<Platform>& platform,
                                      const std::string& id, bool file_new, std::string* error_text,
                                      const FolderAction& callback) {
  if (!platform) {
    g_critical("%s: assertion '%s' failed", "data_platforms_platform_provider_save_platform",
               "platform != NULL");
    return false;
  }
  if (std::dynamic_pointer_cast<NativePlatform>(platform)) {
    g_error(
        "PlatformProvider:114: NativePlatform instance cannot be saved in this fashion. Use "
        "save_native_platform().");
  }
  // True for an empty id as well, which makes front() below valid.
  if (std::all_of(id.begin(), id.end(), [](char c) { return g_ascii_isspace(c); })) {
    return fail(error_text, "Bad platform id");
  }
  // The listing skips hidden names: such a file would never be loaded again.
  if (id.front() == '.') {
    return fail(error_text, "Bad platform id (id " + id + "): an id may not begin with \".\"");
  }
  ensure_platforms_loaded();
  // A copy, because the old id is still needed after the save for the map and the cache.
  const std::optional<std::string> old_id = platform->get_id();
  // Saving under the platform's own id is no conflict. Any other id must be free in the map and
  // also on disk, where a file may exist that did not load as a platform.
  if (id != old_id &&
      (id == NATIVE_PLATFORM_ID || platforms_->count(id) > 0 || stored_file_exists(id))) {
    return fail(error_text, "Conflict with existing platform (id " + id + ")");
  }
  // With old id "a" and id "b" this is a rename; with "a" and "a" it is a plain save. Without an
  // old id the platform is new, and it is considered for filing in a folder just when
  // add_platform() was called.
  const bool renaming = old_id && *old_id != id;
  const bool filing = file_new && !old_id;
  // The tree names the platform by its old id: read it before the map forgets that id.
  if (filing || renaming) get_platform_folder_data();
  const bool tree_writable = folder_data_ && !folder_data_unreadable_;
  // The store refuses any other id: no file is touched before it does.
  const bool storable = Quillory::DataInterface::is_storable_id(id);

  // A new platform that no folder holds could not be reached while folders exist.
  std::shared_ptr<PlatformFolder> filed_in;
  std::shared_ptr<PlatformNode> filed;
  if (filing && storable && tree_writable && folder_data_->get_folders()->size() > 0) {
    filed_in = folder_data_->get_folders()->get(0);
    filed = PlatformNode::create(platform, filed_in);
    filed_in->get_platforms()->insert(0, filed);
  }
  // The tree is written ahead of the file just when it names the platform: after filing, or on a
  // rename of a platform that stands in some folder.
  const bool in_tree = filed || (renaming && storable && tree_writable &&
                                 folder_data_->get_folder_with_platform(platform.get()));
  // Puts the tree back as it was stored: on every failure below nothing is to have changed.
  auto undo_tree = [&] {
    if (!in_tree) return;
    folder_data_->set_moving_platform(nullptr);
    if (filed) filed_in->get_platforms()->remove(filed);
    // No error_text is passed, so the text of the failure that led here is kept.
    write_folder_data(nullptr);
  };
  // The tree is stored naming the new id before any file has it, so that the file is found at
  // every step; an id no file has is skipped when the tree is read.
  if (in_tree) {
    folder_data_->set_moving_platform(platform.get(), id);
    const bool written = write_folder_data(error_text);
    // Cleared whether or not the write worked, so that later writes name the platform by its own
    // id alone.
    folder_data_->set_moving_platform(nullptr);
    if (!written) {
      if (filed) filed_in->get_platforms()->remove(filed);
      return false;
    }
    reached(SaveStep::TREE_NAMES_NEW_ID);
  }
  // One rename moves the file: there is never a file under each id.
  bool moved = false;
  const std::string from = renaming ? stored_file_path(*old_id) : std::string();
  // A platform can have an id but no file; then nothing is moved and save() below writes the new
  // one.
  if (renaming && storable && g_file_test(from.c_str(), G_FILE_TEST_EXISTS)) {
    const std::string to = stored_file_path(id);
    if (g_rename(from.c_str(), to.c_str()) != 0) {
      // Taken at once, since undo_tree() does file work that may change errno.
      const int code = errno;
      undo_tree();
      return fail(error_text,
                  "Failed to rename file '" + from + "' to '" + to + "': " + g_strerror(code));
    }
    moved = true;
    reached(SaveStep::FILE_MOVED);
  }
  try {
    save(*platform, id);
  } catch (const Glib::Error& error) {
    // Undone in reverse order: the file gets its old name back before the tree stops naming the
    // new id.
    if (moved) g_rename(stored_file_path(id).c_str(), from.c_str());
    undo_tree();
    return fail(error_text, error.what());
  }
  reached(SaveStep::FILE_WRITTEN);
  // From here on the platform is stored, so the map and the listing follow, and no later step
  // turns the result into a failure.
  if (renaming) platforms_->erase(*old_id);
  connect_platform(platform);
  (*platforms_)[id] = platform;
  all_platforms_.reset();
  if (renaming) {
    // On failure the stored tree names both ids, and only the new one has a file.
    if (tree_writable && write_folder_data(nullptr)) reached(SaveStep::TREE_WRITTEN);
    // The game list cache kept under the old id would be left behind. Failing to remove it is just
    // logged for debugging, as the save itself has succeeded.
    if (auto folder = GameList::GameFolderCache::platform_folder(*old_id)) {
      try {
        GameList::GameFolderCache::remove_folder(*folder);
      } catch (const Glib::Error& error) {
        g_debug("PlatformProvider: error removing the game list cache of '%s': %s", old_id->c_str(),
                error.what());
      }
    }
  }
  if (filed) signal_platform_folders_changed_.emit();
  platform->rebuild_folders(callback);
  return true;
}

bool PlatformProvider::remove_platform(const std::shared_ptr<Platform>& platform,
                                       std::string* error_text) {
  if (!platform) {
    g_critical("%s: assertion '%s' failed", "data_platforms_platform_provider_remove_platform",
               "platform != NULL");
    return false;
  }
  try {
    // The stored entity goes first: if that fails, the map and the listing stay as they were. The
    // folder tree is not changed here.
    remove(*platform);
  } catch (const Glib::Error& error) {
    return fail(error_text, error.what());
  }
  ensure_platforms_loaded();
  if (platform->get_id()) platforms_->erase(*platform->get_id());
  all_platforms_.reset();
  return true;
}

}  // namespace Data::Platforms
