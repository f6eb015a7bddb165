/*
 * Holds one game's texts with its links to provider and folder, and answers questions about the
 * game by passing its id on: favourites and game settings are both looked up by get_id. create
 * builds an item from known texts, while an empty item is filled through apply_yaml_node and needs
 * set_provider before platform, get_program or run can work. build_yaml_node writes the mapping
 * that apply_yaml_node reads back.
 */
#include "Data/GameList/GameItem.h"

#include "Data/Favorites.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameListProvider.h"
#include "Data/GameSettings.h"
#include "Data/Platforms/Platform.h"
#include "Data/Programs/Program.h"
#include "Data/Provider.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/ScalarNode.h"

#include <glib.h>

namespace Data::GameList {

Quillory::Type GameItem::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<GameItem, Quillory::YamlObject>("DataGameListGameItem")
          .implements<IGameListNode>()
          .property("provider", [](const GameItem& g) { return g.get_provider(); })
          .property("parent", [](const GameItem& g) { return g.get_parent(); })
          .property("id", [](const GameItem& g) { return g.get_id(); })
          .property("name", [](const GameItem& g) { return g.get_name(); })
          .property("full-name", [](const GameItem& g) { return g.get_full_name(); })
          .property("is-favorite", &GameItem::get_is_favorite, &GameItem::set_is_favorite)
          .build();
  return type;
}

// The item holds its provider strongly but its parent only weakly, so something else must keep the
// folder alive, or get_parent turns null.
std::shared_ptr<GameItem> GameItem::create(std::string name,
                                           const std::shared_ptr<GameListProvider>& provider,
                                           const std::shared_ptr<GameFolder>& parent,
                                           std::optional<std::string> id,
                                           std::optional<std::string> full_name) {
  g_return_val_if_fail(provider != nullptr, nullptr);
  auto game = std::make_shared<GameItem>();
  game->name_ = std::move(name);
  game->provider_ = provider;
  game->parent_ = parent;
  game->set_own_id(std::move(id));
  game->set_full_name(std::move(full_name));
  return game;
}

std::optional<std::string> GameItem::get_own_id() const {
  return has_id_ ? std::optional<std::string>(id_) : std::nullopt;
}

std::optional<std::string> GameItem::get_own_full_name() const {
  return full_name_ ? std::optional<std::string>(*full_name_) : std::nullopt;
}

// A present but empty id still counts as the game's own; only nullopt makes get_id fall back to
// the name. The flag keeps the two cases apart, since id_ is empty in both.
void GameItem::set_own_id(std::optional<std::string> id) {
  has_id_ = id.has_value();
  id_ = std::move(id).value_or(std::string());
}

void GameItem::set_full_name(std::optional<std::string> full_name) {
  full_name_ = full_name ? std::make_unique<const std::string>(std::move(*full_name)) : nullptr;
}

void GameItem::set_parent(const std::shared_ptr<GameFolder>& parent) { parent_ = parent; }

void GameItem::set_provider(const std::shared_ptr<GameListProvider>& provider) {
  provider_ = provider;
}

bool GameItem::get_is_favorite() const { return Data::favorites()->contains(get_id()); }

void GameItem::set_is_favorite(bool favorite) {
  auto favorites = Data::favorites();
  // Remembered before the set changes, as it decides both whether a removal is needed and what to
  // restore when saving fails.
  const bool was_favorite = favorites->contains(get_id());
  if (favorite) {
    favorites->add(get_id());
  } else {
    // Leaves before the save and the notification, as nothing changed. Setting true has no such
    // exit: it saves and notifies even for a game that is a favourite already.
    if (!was_favorite) return;
    favorites->remove(get_id());
  }
  // What is shown is what is stored: a change the file does not take is undone.
  if (!Data::save_favorites()) {
    if (was_favorite) {
      favorites->add(get_id());
    } else {
      favorites->remove(get_id());
    }
  }
  // Also reached after an undone change, so that a listener showing the requested value reads the
  // real one again.
  notify("is-favorite");
}

// Looks for the program in the game's settings first and in the platform second; the program's app
// id then picks the settings handed back.
std::shared_ptr<Program> GameItem::get_program(
    std::shared_ptr<Programs::ProgramSettings>* settings) const {
  // Cleared before the first return, so the caller never keeps a pointer from an earlier call when
  // no settings are found.
  if (settings != nullptr) settings->reset();
  auto platform = this->platform();
  if (!platform || platform->get_platform_type() == PlatformType::NATIVE) return nullptr;

  auto game_settings = Data::get_game_settings(get_id());
  std::shared_ptr<Program> program;
  if (game_settings && game_settings->get_selected_program_id()) {
    program = platform->get_program(*game_settings->get_selected_program_id());
    // The chosen program may no longer be known to the platform. The lookup below then uses the
    // default program's app id, not that of the missing one.
    if (!program) program = platform->get_default_program();
  } else {
    program = platform->get_default_program();
    // Without game settings there is nothing to look up, and the code below dereferences
    // game_settings.
    if (!game_settings) return program;
  }
  if (program && settings != nullptr && program->get_app_id()) {
    if (const auto* found = game_settings->get_program_settings()->lookup(*program->get_app_id()))
      *settings = *found;
  }
  return program;
}

std::shared_ptr<SpawningResult> GameItem::run() {
  g_return_val_if_fail(provider_ != nullptr, nullptr);
  return provider_->run_game(*this);
}

std::shared_ptr<Quillory::Yaml::Node> GameItem::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
  // Tests the flag instead of calling get_id, so the fall-back to the name is not stored as if it
  // were an id.
  if (has_id_) mapping->set_scalar("id", builder.build(id_));
  mapping->set_scalar("name", builder.build(name_));
  if (full_name_) mapping->set_scalar("full-name", builder.build(*full_name_));
  return mapping;
}

// Fields whose keys are absent keep their values, so a fresh item without an "id" key goes on
// using its name as id. When a key occurs twice, the later one wins. A mapping without "name" is
// still accepted.
bool GameItem::apply_yaml_node(const Quillory::Yaml::Node& node, Quillory::Yaml::NodeParser&) {
  const auto* mapping = node.as_mapping();
  if (mapping == nullptr) return false;
  for (const auto& [key, value] : mapping->pairs()) {
    const auto* key_scalar = key->as_scalar();
    const auto* value_scalar = value->as_scalar();
    // A pair with a non-scalar key or value is passed over without failing the whole item.
    if (key_scalar == nullptr || value_scalar == nullptr) continue;
    const std::string& text = value_scalar->get_value();
    if (key_scalar->get_value() == "id")
      set_own_id(text);
    else if (key_scalar->get_value() == "name")
      name_ = text;
    else if (key_scalar->get_value() == "full-name")
      set_full_name(text);
  }
  return true;
}

}  // namespace Data::GameList
