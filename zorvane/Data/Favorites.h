#pragma once

#include "libquillory/Entity.h"

#include <sigc++/signal.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Data {

// The game node ids the user marked as favourites: the entity "favorites", a plain sequence.
class Favorites : public Quillory::Entity {
 public:
  Favorites() = default;

  // "DataFavorites".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  bool contains(const std::string& game_id) const;
  // Emits "changed", also when the id was there already.
  void add(const std::string& game_id);
  // Emits "changed" only when the id was there.
  void remove(const std::string& game_id);
  // The ids in the order they were added (what the file shows).
  std::vector<std::string> get_ids() const;

  sigc::signal<void()>& signal_changed() { return signal_changed_; }

  std::optional<std::string> generate_id() const override { return std::string("favorites"); }
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // Only a sequence is taken; its scalars are added to the set, but for ids that are no single
  // path element (skipped with a warning).
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

 private:
  struct IdSet {
    std::vector<std::string> order;
    std::unordered_set<std::string> members;
  };

  // Absent until the first id arrives.
  std::optional<IdSet> ids_;
  sigc::signal<void()> signal_changed_;
};

}  // namespace Data
