#include "Data/Platforms/PlatformProvider.h"

#include <giomm/file.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <algorithm>

#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Provider.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/RuntimeError.h"

namespace Data::Platforms {

namespace {

bool is_not_found(const Glib::Error& error) {
  return error.domain() == Quillory::RuntimeError::quark() &&
         error.code() == Quillory::RuntimeError::NOT_FOUND;
}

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
  auto store = main_store_.lock();
  return store ? store : Data::data_interface();
}

std::shared_ptr<Quillory::Entity> PlatformProvider::get_entity(const std::string& id) {
  return get_platform(id);
}

void PlatformProvider::connect_platform(const std::shared_ptr<Platform>& platform) {
  auto& connected = connected_[platform.get()];
  if (connected.lock() == platform) return;
  connected = platform;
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
  platforms_.emplace();
  std::string folder =
      Glib::build_filename(get_data_interface().get_root_folder(), Platform::static_type().name());
  std::vector<std::string> names;
  try {
    names = get_data_interface().list_ids(Platform::static_type().name());
  } catch (const Glib::FileError&) {
    return;  // no platforms stored yet
  }
  // The listing order of the file system differs from card to card.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::shared_ptr<Platform> platform;
    try {
      platform = std::dynamic_pointer_cast<Platform>(load(name));
    } catch (const Glib::Error& error) {
      g_warning("PlatformProvider: skipping the unreadable platform file '%s': %s",
                Glib::build_filename(folder, name).c_str(), error.what());
      continue;
    }
    if (!platform) continue;
    (*platforms_)[name] = platform;
    connect_platform(platform);
  }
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
    all_platforms_ = PlatformFolder::sorted_by_name(std::move(platforms)).to_vector();
  }
  return Quillory::TypedEnumerable<std::shared_ptr<Platform>>::from_vector(*all_platforms_);
}

void PlatformProvider::keep_damaged_file(const std::string& id) {
  move_damaged_file_aside(main_store()->get_root_folder(), id, "PlatformProvider");
}

std::shared_ptr<NativePlatform> PlatformProvider::get_native_platform() {
  if (native_platform_) return native_platform_;
  bool damaged = false;
  try {
    native_platform_ = main_store()->load<NativePlatform>(NATIVE_PLATFORM_ID, std::string());
  } catch (const Glib::Error& error) {
    if (!is_not_found(error)) {
      g_debug("PlatformProvider:71: Error while retrieving native platform: %s", error.what());
      keep_damaged_file(NATIVE_PLATFORM_ID);
      damaged = true;
    }
  }
  if (!native_platform_) {
    native_platform_ = NativePlatform::create();
    native_platform_->get_categories()->add(NativePlatformCategory::create(std::string("Game")));
    if (!damaged) {
      try {
        main_store()->save(*native_platform_, std::string(NATIVE_PLATFORM_ID), std::string());
      } catch (const Glib::Error&) {
        // The default is used for this run either way.
      }
    }
  }
  connect_platform(native_platform_);
  return native_platform_;
}

bool PlatformProvider::save_native_platform(std::string* error_text, const FolderAction& callback) {
  auto native = get_native_platform();
  try {
    main_store()->save(*native, std::string(NATIVE_PLATFORM_ID), std::string());
  } catch (const Glib::Error& error) {
    return fail(error_text, error.what());
  }
  native->rescan(callback);
  return true;
}

std::shared_ptr<PlatformFolderData> PlatformProvider::get_platform_folder_data() {
  if (folder_data_) return folder_data_;
  try {
    folder_data_ = main_store()->load<PlatformFolderData>(PLATFORM_FOLDERS_ID, std::string());
  } catch (const Glib::Error& error) {
    if (!is_not_found(error)) {
      g_debug("PlatformProvider:42: Error while retrieving platform folder data: %s", error.what());
      keep_damaged_file(PLATFORM_FOLDERS_ID);
      folder_data_unreadable_ = true;
    }
  }
  if (!folder_data_) folder_data_ = PlatformFolderData::create();
  folder_data_->set_provider(std::static_pointer_cast<PlatformProvider>(shared_from_this()));
  return folder_data_;
}

bool PlatformProvider::save_platform_folder_data(std::string* error_text) {
  auto folder_data = get_platform_folder_data();
  try {
    main_store()->save(*folder_data, std::string(PLATFORM_FOLDERS_ID), std::string());
  } catch (const Glib::Error& error) {
    return fail(error_text, error.what());
  }
  folder_data_unreadable_ = false;
  signal_platform_folders_changed_.emit();
  return true;
}

bool PlatformProvider::stored_file_exists(const std::string& id) const {
  std::string path = Glib::build_filename(get_data_interface().get_root_folder(),
                                          Platform::static_type().name(), id);
  return Glib::file_test(path, Glib::FileTest::EXISTS);
}

bool PlatformProvider::save_platform(const std::shared_ptr<Platform>& platform,
                                     const std::string& id, std::string* error_text,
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
  if (std::all_of(id.begin(), id.end(), [](char c) { return g_ascii_isspace(c); })) {
    return fail(error_text, "Bad platform id");
  }
  // The listing skips hidden names: such a file would never be loaded again.
  if (id.front() == '.') {
    return fail(error_text, "Bad platform id (id " + id + "): an id may not begin with \".\"");
  }
  ensure_platforms_loaded();
  const std::optional<std::string> old_id = platform->get_id();
  if (id != old_id &&
      (id == NATIVE_PLATFORM_ID || platforms_->count(id) > 0 || stored_file_exists(id))) {
    return fail(error_text, "Conflict with existing platform (id " + id + ")");
  }
  const bool rename = old_id && *old_id != id;
  // The tree names the platform by its old id: read it before the map forgets that id.
  if (rename) get_platform_folder_data();
  try {
    save(*platform, id);
  } catch (const Glib::Error& error) {
    return fail(error_text, error.what());
  }
  if (rename) {
    try {
      get_data_interface().remove(Platform::static_type(), *old_id);
    } catch (const Glib::Error&) {
      // The platform is safe under its new id; only the old file is left behind.
    }
    platforms_->erase(*old_id);
  }
  connect_platform(platform);
  (*platforms_)[id] = platform;
  all_platforms_.reset();
  if (rename && !folder_data_unreadable_) {
    try {
      main_store()->save(*folder_data_, std::string(PLATFORM_FOLDERS_ID), std::string());
    } catch (const Glib::Error&) {
      // Nodes name the platform object; the next successful save writes the new id.
    }
  }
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
