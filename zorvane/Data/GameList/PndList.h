#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/GameList/GameListProvider.h"

class NativePlatform;

namespace Data::Packages {
class AppItem;
class PndData;
}  // namespace Data::Packages
namespace Data::Platforms {
class NativePlatformCategory;
}

namespace Data::GameList {

// The game list of the native platform: the PND main categories it includes become folders,
// their subcategories subfolders, and the applications filed in them games.
class PndList : public GameListProvider {
 public:
  // Where the list takes the PND index from on every listing.
  using PndDataSource = std::function<std::shared_ptr<Packages::PndData>()>;

  // The front end's own application, never listed.
  static constexpr const char* OWN_APP_ID = "zorvane";

  // Reads the categories at once.
  PndList(const std::shared_ptr<NativePlatform>& platform, PndDataSource pnd_data);
  // The list over the data provider's PND index.
  static std::shared_ptr<PndList> create(const std::shared_ptr<NativePlatform>& platform);
  static std::shared_ptr<PndList> create(const std::shared_ptr<NativePlatform>& platform,
                                         PndDataSource pnd_data);

  // "DataGameListPndList".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The main categories shown, in order.
  const std::vector<std::string>& get_category_names() const { return category_names_; }

  // Starts the application named by the game's id ("package|application").
  std::shared_ptr<SpawningResult> run_game(GameItem& game) override;
  std::string get_unique_name(const IGameListNode& node) const override;
  std::string get_unique_id(const IGameListNode& node) const override;
  // Reads the categories again.
  void rescan_init() override;
  bool get_children(GameFolder& folder, Folders& folders, Games& games) override;
  // Named after the native platform with id "" when several categories (or none) are shown;
  // the one category itself (no name, its name as id) when exactly one is.
  std::shared_ptr<GameFolder> create_root_folder() override;

 private:
  void read_categories();
  std::shared_ptr<Platforms::NativePlatformCategory> native_category(const std::string& name) const;
  void list_games(GameFolder& folder, const std::vector<std::shared_ptr<Packages::AppItem>>& apps,
                  const Platforms::NativePlatformCategory* native, Games& games);

  PndDataSource pnd_data_;
  std::vector<std::string> category_names_;
  std::unordered_map<std::string, std::shared_ptr<Platforms::NativePlatformCategory>>
      native_categories_;
};

}  // namespace Data::GameList
