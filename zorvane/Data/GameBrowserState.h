#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/AllGamesState.h"
#include "Data/GameBrowserPlatformState.h"
#include "libquillory/Entity.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"

namespace Data {

class GameBrowserViewData;

// Where the game browser was when it closed: the entity "browser_state" in the configuration
// folder, written by the general mapping.
class GameBrowserState : public Quillory::Entity {
 public:
  using Text = std::optional<std::string>;
  // Platform entity id to that platform's game list state.
  using PlatformStateMap =
      Quillory::Gee::HashMap<std::string, std::shared_ptr<GameBrowserPlatformState>>;

  // An empty platform-state map and a default all-games state.
  GameBrowserState();
  static std::shared_ptr<GameBrowserState> create();

  // "DataGameBrowserState".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The "/"-joined path of the platform folder that was open.
  const Text& get_current_platform_folder() const { return current_platform_folder_; }
  void set_current_platform_folder(const Text& path);
  int get_platform_folder_item_index() const { return platform_folder_item_index_; }
  void set_platform_folder_item_index(int item_index);
  // The entity id of the platform whose games were shown.
  const Text& get_current_platform() const { return current_platform_; }
  void set_current_platform(const Text& platform_id);
  // Never null: setting null (a file's "!!null") sets a new empty map.
  const std::shared_ptr<PlatformStateMap>& get_platform_state() const { return platform_state_; }
  void set_platform_state(const std::shared_ptr<PlatformStateMap>& platform_state);
  // Never null: setting null sets a new default state.
  const std::shared_ptr<AllGamesState>& get_all_games() const { return all_games_; }
  void set_all_games(const std::shared_ptr<AllGamesState>& all_games);

  // The recorded entry of the current platform: its folder id and filter (nullopt without an
  // entry), its item index (-1 without an entry).
  Text get_current_platform_folder_id() const;
  int get_current_platform_item_index() const;
  Text get_current_platform_filter() const;

  // Replaces the entry of the platform with that entity id by a new one; absent values stay
  // unset in it.
  void apply_platform_state(const Quillory::Entity& platform, const Text& folder_id, int item_index,
                            const Text& filter);
  // Records the everything-view state; without a view the all-games view.
  void apply_all_games_state(bool active, int item_index, const Text& filter,
                             const GameBrowserViewData* view);

  std::optional<std::string> generate_id() const override { return std::string("browser_state"); }
  // The general reading; an entry of the map that reads as null becomes a default record. A
  // platform id that is no single path element is dropped with a warning, the rest is kept.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

 private:
  const GameBrowserPlatformState* current_entry() const;

  Text current_platform_folder_;
  int platform_folder_item_index_ = 0;
  Text current_platform_;
  std::shared_ptr<PlatformStateMap> platform_state_;
  std::shared_ptr<AllGamesState> all_games_;
};

}  // namespace Data
