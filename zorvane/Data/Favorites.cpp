/*
 * Keeps favourite game ids without duplicates and in the order they were added. A hash set answers
 * membership and a vector holds the order for listing and writing; they must hold the same ids, so
 * each change touches both. Adding and removing emit the changed signal, whereas reading from YAML
 * fills the same containers without emitting it.
 */
#include "Data/Favorites.h"

#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

#include <algorithm>

namespace Data {

Quillory::Type Favorites::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Favorites, Quillory::Entity>("DataFavorites").build();
  return type;
}

bool Favorites::contains(const std::string& game_id) const {
  return ids_ && ids_->members.count(game_id) > 0;
}

void Favorites::add(const std::string& game_id) {
  if (!ids_) ids_.emplace();
  // Appending only when the insert was new keeps the vector free of duplicates, which lets remove
  // erase a single entry.
  if (ids_->members.insert(game_id).second) ids_->order.push_back(game_id);
  signal_changed_.emit();
}

void Favorites::remove(const std::string& game_id) {
  if (!ids_ || ids_->members.erase(game_id) == 0) return;
  auto& order = ids_->order;
  // The id was just found in members, so the search finds it and erase never gets end().
  order.erase(std::find(order.begin(), order.end(), game_id));
  signal_changed_.emit();
}

// Returns a copy, so a caller can add or remove ids while looping over it.
std::vector<std::string> Favorites::get_ids() const {
  return ids_ ? ids_->order : std::vector<std::string>();
}

std::shared_ptr<Quillory::Yaml::Node> Favorites::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto sequence = std::make_shared<Quillory::Yaml::SequenceNode>();
  if (ids_) {
    for (const auto& id : ids_->order) sequence->add(builder.build(id));
  }
  return sequence;
}

bool Favorites::apply_yaml_node(const Quillory::Yaml::Node& node, Quillory::Yaml::NodeParser&) {
  const auto* sequence = node.as_sequence();
  if (!sequence) return false;
  // Ids read here join those already held; nothing is cleared first.
  for (const auto& item : sequence->items()) {
    const auto* scalar = item->as_scalar();
    // A game id names the game's settings file.
    if (!scalar || !Quillory::DataInterface::check_read_id(scalar->get_value(), "Favorites:54",
                                                           "the game", "favorites"))
      continue;
    if (!ids_) ids_.emplace();
    if (ids_->members.insert(scalar->get_value()).second)
      ids_->order.push_back(scalar->get_value());
  }
  return true;
}

}  // namespace Data
