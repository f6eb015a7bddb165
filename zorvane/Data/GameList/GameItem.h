#pragma once

#include "Data/GameList/IGameListNode.h"
#include "libquillory/YamlObject.h"

#include <memory>
#include <optional>
#include <string>

class Program;
class SpawningResult;

namespace Data::Programs {
class ProgramSettings;
}

namespace Data::GameList {

class GameFolder;
class GameListProvider;

// A game of a game tree. Its id (the file name of a ROM, "package|application" of a native
// application) keys favourites and game settings. Written to the cache as id, name, full-name.
class GameItem : public Quillory::YamlObject, public IGameListNode {
 public:
  // An empty item: what the cache reader fills.
  GameItem() = default;

  // "DataGameListGameItem"; read-only provider, parent, id, name, full-name; is-favorite.
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The strings are taken over: a folder of thousands of games is read without copying them.
  static std::shared_ptr<GameItem> create(std::string name,
                                          const std::shared_ptr<GameListProvider>& provider,
                                          const std::shared_ptr<GameFolder>& parent,
                                          std::optional<std::string> id,
                                          std::optional<std::string> full_name);

  const std::shared_ptr<GameListProvider>& get_provider() const override { return provider_; }
  std::shared_ptr<GameFolder> get_parent() const override { return parent_.lock(); }
  // The id, or the name when there is none.
  const std::string& get_id() const override { return has_id_ ? id_ : name_; }
  const std::string& get_name() const override { return name_; }
  // The full name, or the name when there is none.
  const std::string& get_full_name() const override { return full_name_ ? *full_name_ : name_; }
  // What was given or read, without the fall-back to the name.
  std::optional<std::string> get_own_id() const;
  std::optional<std::string> get_own_full_name() const;

  void set_full_name(std::optional<std::string> full_name);
  void set_parent(const std::shared_ptr<GameFolder>& parent);
  void set_provider(const std::shared_ptr<GameListProvider>& provider);

  // Read from and written to the favourites; setting false on a game that is none writes nothing.
  bool get_is_favorite() const;
  void set_is_favorite(bool favorite);

  // The program that runs the game (the game's chosen one, else the platform's default) and,
  // when settings is given, the game's own settings for it. Null for the native platform.
  std::shared_ptr<Program> get_program(
      std::shared_ptr<Programs::ProgramSettings>* settings = nullptr) const;
  // The provider's run_game for this game.
  std::shared_ptr<SpawningResult> run();

  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // Only a mapping is taken: "id", "name" and "full-name" scalars; other keys are ignored.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

 private:
  void set_own_id(std::optional<std::string> id);

  // A hundred thousand games may be held at once, so each holds no more than it must: most have
  // an id of their own, few a full name.
  std::string name_;
  std::string id_;
  std::shared_ptr<GameListProvider> provider_;
  std::weak_ptr<GameFolder> parent_;
  std::unique_ptr<const std::string> full_name_;
  bool has_id_ = false;
};

}  // namespace Data::GameList
