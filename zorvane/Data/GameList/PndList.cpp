/*
 * Builds the native platform's game tree from installed packages: a root, category folders, and
 * subcategory folders below them, with apps as games in the last two. read_categories picks the
 * categories at construction and on each rescan; create_root_folder and get_children then work
 * from that choice, while the apps are read from the package data at each listing. A game's id
 * joins package and app, and run_game takes it apart again to find the app to start.
 */
#include "Data/GameList/PndList.h"

#include <glib.h>

#include <unordered_map>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Launcher.h"
#include "Data/Packages/PndData.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/NativePlatformCategory.h"
#include "Data/Provider.h"
#include "Data/Utility.h"
#include "libquillory/ClassBuilder.h"

namespace Data::GameList {

namespace {

bool list_contains(const Platforms::NativePlatformCategory::StringList& list,
                   const std::string& text) {
  return list.contains(text);
}

std::string joined(const std::string& a, const std::string& b) { return a + "/" + b; }

std::string with_package(const std::string& title, const std::string& pnd_id) {
  return title + " (" + pnd_id + ")";
}

}  // namespace

Quillory::Type PndList::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PndList, GameListProvider>("DataGameListPndList").build();
  return type;
}

// Reading the categories here is possible because it needs only the platform, which the base class
// has stored already. Work that needs shared_from_this cannot be done until create has returned.
PndList::PndList(const std::shared_ptr<NativePlatform>& platform, PndDataSource pnd_data)
    : GameListProvider(platform), pnd_data_(std::move(pnd_data)) {
  read_categories();
}

std::shared_ptr<PndList> PndList::create(const std::shared_ptr<NativePlatform>& platform) {
  return create(platform, [] { return Data::pnd_data(); });
}

std::shared_ptr<PndList> PndList::create(const std::shared_ptr<NativePlatform>& platform,
                                         PndDataSource pnd_data) {
  if (!platform) {
    g_critical("%s: assertion '%s' failed", "data_game_list_pnd_list_new", "platform != NULL");
    return nullptr;
  }
  return std::make_shared<PndList>(platform, std::move(pnd_data));
}

// Both containers are emptied first, so a rescan keeps no category that has since gone. Without
// package data they stay empty, and the root then lists no folders.
void PndList::read_categories() {
  category_names_.clear();
  native_categories_.clear();
  auto pnd_data = pnd_data_ ? pnd_data_() : nullptr;
  if (!pnd_data) return;
  auto native = std::dynamic_pointer_cast<NativePlatform>(get_platform());
  if (native) {
    for (const auto& category : native->get_categories()->to_vector()) {
      if (!category || !category->get_name()) continue;
      const std::string& name = *category->get_name();
      // A configured category that the package data does not know is left out, so it gives no
      // empty folder.
      if (!pnd_data->get_category(name)) continue;
      // The first of two categories of one name decides the exclusions; the name shows once.
      if (native_categories_.emplace(name, category).second) category_names_.push_back(name);
    }
  }
  // Used when no configured category remains. native_categories_ is empty too in that case, so
  // nothing is excluded from these folders.
  if (category_names_.empty()) category_names_ = pnd_data->get_main_category_names();
}

void PndList::rescan_init() { read_categories(); }

std::shared_ptr<Platforms::NativePlatformCategory> PndList::native_category(
    const std::string& name) const {
  auto it = native_categories_.find(name);
  return it == native_categories_.end() ? nullptr : it->second;
}

// With a single category the root stands for that category and carries its name as id, which saves
// the user a level with one folder in it. Otherwise the root's id is empty, and get_children
// recognises it by that.
std::shared_ptr<GameFolder> PndList::create_root_folder() {
  auto self = std::static_pointer_cast<GameListProvider>(shared_from_this());
  if (category_names_.size() == 1) return GameFolder::create_root("", self, category_names_[0]);
  auto platform = get_platform();
  std::string name = platform && platform->get_name() ? *platform->get_name() : "";
  return GameFolder::create_root(name, self, "");
}

// Appends the apps as games and gives those sharing a title within this folder a full name with
// the package added. For "Chess" in packages a, b and c, the first gets no full name until the
// second arrives; then they become "Chess (a)" and "Chess (b)", and the third "Chess (c)".
void PndList::list_games(GameFolder& folder,
                         const std::vector<std::shared_ptr<Packages::AppItem>>& apps,
                         const Platforms::NativePlatformCategory* native, Games& games) {
  auto self = std::static_pointer_cast<GameListProvider>(shared_from_this());
  auto parent = std::static_pointer_cast<GameFolder>(folder.shared_from_this());
  // Per title, the game that had it first and its package, until a second game shares it.
  struct FirstWithTitle {
    std::shared_ptr<GameItem> game;
    std::string pnd_id;
  };
  std::unordered_map<std::string, FirstWithTitle> seen;
  for (const auto& app : apps) {
    if (!app) continue;
    std::string app_id = app->get_id().value_or("");
    // Skipped apps leave before their title is noted, so they do not make a visible game look
    // ambiguous.
    if (app_id == OWN_APP_ID) continue;
    if (native && list_contains(*native->get_excluded_apps(), app_id)) continue;
    std::string title = app->get_title().value_or("");
    std::string pnd_id = app->get_package_id().value_or("");
    // The package comes before the bar and the app after it; run_game relies on this order.
    auto game = GameItem::create(title, self, parent, pnd_id + "|" + app_id, std::nullopt);
    auto [entry, inserted] = seen.try_emplace(title, FirstWithTitle{game, pnd_id});
    if (!inserted) {
      if (entry->second.game) {
        entry->second.game->set_full_name(with_package(title, entry->second.pnd_id));
        // Only the pointer is dropped. The entry stays, so a third game with this title is still
        // seen as a duplicate, and the first is not renamed again.
        entry->second.game.reset();
      }
      game->set_full_name(with_package(title, pnd_id));
    }
    games.push_back(game);
  }
}

// The folder's level follows from its id and its parent's: an empty id without a parent is the
// root of several categories, no parent or one with an empty id means a category, and anything
// else is a subcategory whose parent's id names the category.
bool PndList::get_children(GameFolder& folder, Folders& folders, Games& games) {
  auto self = std::static_pointer_cast<GameListProvider>(shared_from_this());
  auto self_folder = std::static_pointer_cast<GameFolder>(folder.shared_from_this());
  auto parent = folder.get_parent();
  if (!parent && folder.get_id().empty()) {
    for (const auto& name : category_names_) {
      folders.push_back(GameFolder::create(name, self, self_folder));
    }
    Utility::sort_by_name(folders, [](const auto& f) { return f->get_name().c_str(); });
    return true;
  }
  auto pnd_data = pnd_data_ ? pnd_data_() : nullptr;
  // Missing package data, like an unknown category or subcategory below, gives an empty listing
  // and not a failure.
  if (!pnd_data) return true;
  // The first test covers a root that is itself the single category, the second a category below
  // the usual root.
  if (!parent || parent->get_id().empty()) {
    auto category = pnd_data->get_category(folder.get_id());
    if (!category) return true;
    auto native = native_category(folder.get_id());
    for (const auto& sub : category->get_subcategories()) {
      if (native && list_contains(*native->get_excluded_subcategories(), sub->get_name())) continue;
      folders.push_back(GameFolder::create(sub->get_name(), self, self_folder));
    }
    list_games(folder, category->get_apps(), native.get(), games);
  } else {
    auto category = pnd_data->get_category(parent->get_id());
    auto sub = category ? category->get_subcategory(folder.get_id()) : nullptr;
    if (!sub) return true;
    // Excluded apps are configured per category, so a subcategory uses its parent's list.
    auto native = native_category(parent->get_id());
    list_games(folder, sub->get_apps(), native.get(), games);
  }
  Utility::sort_by_name(folders, [](const auto& f) { return f->get_name().c_str(); });
  Utility::sort_by_name(games, [](const auto& g) { return g->get_name().c_str(); });
  return true;
}

// Only the direct parent is put in front, not the whole path. "Puzzle" below "Games" gives
// "Games/Puzzle", but if "Games" is the single-category root, whose name is empty, just "Puzzle".
std::string PndList::get_unique_name(const IGameListNode& node) const {
  if (dynamic_cast<const GameItem*>(&node)) return node.get_name();
  auto parent = node.get_parent();
  if (parent && !parent->get_name().empty()) return joined(parent->get_name(), node.get_name());
  return node.get_name();
}

// Differs from the name for such a root: its id is the category, so "Puzzle" still gives
// "Games/Puzzle". A category below the usual root has its id alone, as that root's id is empty.
std::string PndList::get_unique_id(const IGameListNode& node) const {
  if (dynamic_cast<const GameItem*>(&node)) return node.get_id();
  auto parent = node.get_parent();
  if (parent && !parent->get_id().empty()) return joined(parent->get_id(), node.get_id());
  return node.get_id();
}

std::shared_ptr<SpawningResult> PndList::run_game(GameItem& game) {
  const std::string& id = game.get_id();
  // Splits at the first bar: "pack|app" gives package "pack" and app "app". An id without a bar
  // goes straight to the error result.
  size_t bar = id.find('|');
  auto pnd_data = pnd_data_ ? pnd_data_() : nullptr;
  if (bar != std::string::npos && pnd_data) {
    std::string app_id = id.substr(bar + 1);
    if (auto pnd = pnd_data->get_pnd(id.substr(0, bar))) {
      // The app is looked up afresh in the package data, since the game holds only its id and the
      // package may have changed since the scan.
      for (const auto& app : pnd->get_apps()) {
        if (app && app->get_id() && *app->get_id() == app_id) {
          Launcher* launcher = Launcher::get();
          if (!launcher) {
            g_critical("PndList: no launcher to run '%s'", id.c_str());
            return nullptr;
          }
          return launcher->spawn_app(*app, false);
        }
      }
    }
  }
  // Reached when the id has no bar, or when the package data, the package or the app in it is not
  // found. A missing launcher returns null above instead.
  return error_result("Unable to run pnd '" + game.get_name() + "' (" + id + ").");
}

}  // namespace Data::GameList
