#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/ContainerKinds.h"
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
  // Saves platform under id. On a rename the file moves to its new name and the tree names the
  // platform by its new id, with no point at which a stop loses the platform from its folders
  // or keeps a file under each id; the old id's game-list cache goes. Then the platform's game
  // folders are rebuilt.
  bool save_platform(const std::shared_ptr<Platform>& platform, const std::string& id,
                     std::string* error_text = nullptr, const FolderAction& callback = {});
  // As save_platform, for a platform the user makes: saved for the first time while the tree
  // has folders, it is put first in the first top-level folder and the tree is stored, so that
  // the browser shows it at once.
  bool add_platform(const std::shared_ptr<Platform>& platform, const std::string& id,
                    std::string* error_text = nullptr, const FolderAction& callback = {});

  // The points between the file operations of save_platform, in order; each is reached only
  // when the save has that step to take.
  enum class SaveStep {
    TREE_NAMES_NEW_ID,  // the tree is stored naming the new id (and the old one on a rename)
    FILE_MOVED,         // on a rename, the platform's file has its new name
    FILE_WRITTEN,       // the platform's text is stored under its new id
    TREE_WRITTEN,       // on a rename, the tree is stored naming the new id only
  };
  // Called at each step, so that a test can stop a save there as a kill would.
  void set_save_step_hook(std::function<void(SaveStep)> hook) { save_step_hook_ = std::move(hook); }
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
  std::string stored_file_path(const std::string& id) const;
  void reached(SaveStep step) const {
    if (save_step_hook_) save_step_hook_(step);
  }
  // Writes the held tree; false with the error's message when that fails.
  bool write_folder_data(std::string* error_text);
  bool store_platform(const std::shared_ptr<Platform>& platform, const std::string& id,
                      bool file_new, std::string* error_text, const FolderAction& callback);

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

  std::function<void(SaveStep)> save_step_hook_;

  sigc::signal<void()> signal_platform_folders_changed_;
  sigc::signal<void(const std::shared_ptr<Platform>&)> signal_platform_rescanned_;
  sigc::signal<void(GameList::GameFolder&)> signal_platform_folder_scanned_;
};

}  // namespace Data::Platforms
