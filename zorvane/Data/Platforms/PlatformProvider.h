#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/GameList/GameListProvider.h"
#include "libquillory/DataInterface.h"
#include "libquillory/EntityProvider.h"
#include "libquillory/TypedEnumerable.h"

class NativePlatform;
class Platform;

namespace Data::GameList {
class GameFolder;
}

namespace Data::Platforms {

class PlatformFolderData;

// Owns everything the platform list is made of: the platforms (one file each in "Platform"),
// the native platform ("native_platform") and the platform folder tree ("platform_folders").
// Each is loaded on first use and then held for the run; renames and removals become the right
// file operations. The change signals of every platform it holds are relayed through its own.
class PlatformProvider : public Quillory::EntityProvider {
 public:
  using FolderAction = GameList::GameListProvider::FolderAction;

  static constexpr const char* NATIVE_PLATFORM_ID = "native_platform";
  static constexpr const char* PLATFORM_FOLDERS_ID = "platform_folders";

  // Platforms are kept below root_folder; the native platform and the folder tree in the
  // configuration folder of main_store, which defaults to the data provider's store (taken on
  // first need, so the data provider can make the provider while it is being made itself).
  explicit PlatformProvider(std::string root_folder,
                            std::shared_ptr<Quillory::DataInterface> main_store = nullptr);
  static std::shared_ptr<PlatformProvider> create(
      std::string root_folder, std::shared_ptr<Quillory::DataInterface> main_store = nullptr);

  // "DataPlatformsPlatformProvider".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Answers the platform ids that entity files hold.
  std::shared_ptr<Quillory::Entity> get_entity(const std::string& id) override;

  // The native platform for "native_platform", else the stored platform with that id, or null.
  std::shared_ptr<Platform> get_platform(const std::string& id);
  // Every platform, the native platform included, by name (caseless).
  Quillory::TypedEnumerable<std::shared_ptr<Platform>> get_all_platforms();
  // Loaded, or made with the category "Game" when none is stored; never null.
  std::shared_ptr<NativePlatform> get_native_platform();
  // Saves the native platform and rescans it with callback.
  bool save_native_platform(std::string* error_text = nullptr, const FolderAction& callback = {});
  // Loaded, or an empty tree (not saved) when none can be read; never null.
  std::shared_ptr<PlatformFolderData> get_platform_folder_data();
  bool save_platform_folder_data(std::string* error_text = nullptr);
  // Saves platform under id; on a rename the old file is removed once the new one is written,
  // and the folder tree is saved again. Then the platform's game folders are rebuilt.
  bool save_platform(const std::shared_ptr<Platform>& platform, const std::string& id,
                     std::string* error_text = nullptr, const FolderAction& callback = {});
  // Deletes the platform's file; folder nodes of it stay until the tree is next edited.
  bool remove_platform(const std::shared_ptr<Platform>& platform,
                       std::string* error_text = nullptr);

  // After the folder tree was saved.
  sigc::signal<void()>& signal_platform_folders_changed() {
    return signal_platform_folders_changed_;
  }
  // A platform held by the provider was rescanned.
  sigc::signal<void(const std::shared_ptr<Platform>&)>& signal_platform_rescanned() {
    return signal_platform_rescanned_;
  }
  // A game folder of a platform held by the provider is being scanned.
  sigc::signal<void(GameList::GameFolder&)>& signal_platform_folder_scanned() {
    return signal_platform_folder_scanned_;
  }

 private:
  std::shared_ptr<Quillory::DataInterface> main_store() const;
  void ensure_platforms_loaded();
  void connect_platform(const std::shared_ptr<Platform>& platform);
  bool stored_file_exists(const std::string& id) const;
  // Moves an unreadable entity file of the configuration folder aside, so the user's text stays.
  void keep_damaged_file(const std::string& id);

  // Weak: the store holds the provider, registered for Platform.
  std::weak_ptr<Quillory::DataInterface> main_store_;
  std::optional<std::unordered_map<std::string, std::shared_ptr<Platform>>> platforms_;
  std::optional<std::vector<std::shared_ptr<Platform>>> all_platforms_;
  std::shared_ptr<PlatformFolderData> folder_data_;
  // The stored tree could not be read: it is not written over unless its editor saves.
  bool folder_data_unreadable_ = false;
  std::shared_ptr<NativePlatform> native_platform_;
  // The platforms whose signals are relayed; weak, so a new platform at a freed address counts
  // as new.
  std::unordered_map<const Platform*, std::weak_ptr<Platform>> connected_;

  sigc::signal<void()> signal_platform_folders_changed_;
  sigc::signal<void(const std::shared_ptr<Platform>&)> signal_platform_rescanned_;
  sigc::signal<void(GameList::GameFolder&)> signal_platform_folder_scanned_;
};

}  // namespace Data::Platforms
