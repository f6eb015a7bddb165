#pragma once

#include "libquillory/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Platform;
class Program;
class SpawningResult;

namespace Data::Programs {
class ProgramSettings;
}

namespace Data::GameList {

class GameFolder;
class GameItem;
class GameRecords;
class IGameListNode;

// The strategy behind one platform's game tree: makes its root, lists any folder's children,
// names nodes uniquely within the platform and runs games.
class GameListProvider : public Quillory::Object {
 public:
  // Called with each folder just before it is scanned.
  using FolderAction = std::function<void(GameFolder&)>;
  using Folders = std::vector<std::shared_ptr<GameFolder>>;
  using Games = std::vector<std::shared_ptr<GameItem>>;

  // "DataGameListGameListProvider", abstract.
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  ~GameListProvider() override;

  // The platform, which owns the provider; null once it is gone.
  std::shared_ptr<Platform> get_platform() const { return platform_.lock(); }

  // Made by create_root_folder on the first call; the same folder while anyone holds it (its
  // platform does) and until a rescan. The provider does not own it: every node holds its
  // provider, so the provider holding the root as well would keep the whole tree alive for good.
  std::shared_ptr<GameFolder> get_root_folder();

  virtual std::shared_ptr<SpawningResult> run_game(GameItem& game) = 0;
  virtual std::string get_unique_name(const IGameListNode& node) const = 0;
  // Defaults to the unique name.
  virtual std::string get_unique_id(const IGameListNode& node) const;
  // Called by rescan before the new root is made; nothing by default.
  virtual void rescan_init();
  // The children of folder; false (and no children) when it cannot be listed.
  virtual bool get_children(GameFolder& folder, Folders& folders, Games& games) = 0;
  // get_children into the folder's compact form; providers of many games list straight into it.
  virtual bool list_children(GameFolder& folder, Folders& folders, GameRecords& games);
  virtual std::shared_ptr<GameFolder> create_root_folder() = 0;
  // The display name of parent's child folder that has this id: what a scan would show for it,
  // so a folder read back from the cache looks like a scanned one. Defaults to the id.
  virtual std::string get_folder_name(const GameFolder& parent, const std::string& id) const;

  // list_children, for the folder scan.
  bool scan_children(GameFolder& folder, Folders& folders, GameRecords& games);

  // Drops the cache folder of the platform and the root, then scans a new root recursively and
  // returns it, for the caller to keep.
  std::shared_ptr<GameFolder> rescan(const FolderAction& pre_scan_action = {});

  // The launcher's calls, for the subclasses; null (and a critical message) without a launcher.
  std::shared_ptr<SpawningResult> run_platform_program_with_premount(
      Platform& platform, Program& program,
      const std::shared_ptr<Programs::ProgramSettings>& settings,
      const std::optional<std::string>& game_path);
  std::shared_ptr<SpawningResult> run_platform_program(
      Platform& platform, Program& program,
      const std::shared_ptr<Programs::ProgramSettings>& settings,
      const std::optional<std::string>& game_path);
  std::shared_ptr<SpawningResult> run_program_with_premount(
      Program& program, const std::shared_ptr<Programs::ProgramSettings>& settings,
      const std::optional<std::string>& game_path);
  std::shared_ptr<SpawningResult> run_program(
      Program& program, const std::shared_ptr<Programs::ProgramSettings>& settings,
      const std::optional<std::string>& game_path);
  // The launcher's result for a failure before anything ran.
  static std::shared_ptr<SpawningResult> error_result(const std::string& message);

 protected:
  explicit GameListProvider(const std::shared_ptr<Platform>& platform);

 private:
  std::weak_ptr<Platform> platform_;
  std::weak_ptr<GameFolder> root_folder_;
};

}  // namespace Data::GameList
