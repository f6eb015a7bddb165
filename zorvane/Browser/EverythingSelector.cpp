#include "Browser/EverythingSelector.h"

#include <glib.h>

#include <algorithm>
#include <queue>

#include "Data/Favorites.h"
#include "Data/GameBrowserViewData.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Utility.h"

namespace Browser {

using Data::GameBrowserViewType;

namespace {

// Sorts stably by the caseless order of the names. Each folder lists its games in that order
// already, so the list is a few sorted runs one after the other: merging them gives what a
// stable sort would (equal names keep the order of their runs) at a fraction of its comparisons.
void sort_games(std::vector<std::shared_ptr<EverythingSelector::Game>>& games) {
  const Utility::CollationKeys key_of;
  std::vector<std::string> keys;
  keys.reserve(games.size());
  for (const auto& game : games) keys.push_back(key_of(game->get_name().c_str()));
  std::vector<std::size_t> run_ends;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i] < keys[i - 1]) run_ends.push_back(i);
  }
  if (run_ends.empty()) return;
  run_ends.push_back(keys.size());
  // Each run's next game; a run's head comes after another's when its name does, or when the
  // names are equal and the run comes later.
  std::vector<std::size_t> next{0};
  next.insert(next.end(), run_ends.begin(), run_ends.end() - 1);
  const auto after = [&](std::size_t a, std::size_t b) {
    const int order = keys[next[a]].compare(keys[next[b]]);
    return order > 0 || (order == 0 && a > b);
  };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(after)> heads(after);
  for (std::size_t run = 0; run < next.size(); ++run) heads.push(run);
  std::vector<std::shared_ptr<EverythingSelector::Game>> merged;
  merged.reserve(games.size());
  while (!heads.empty()) {
    const std::size_t run = heads.top();
    heads.pop();
    merged.push_back(std::move(games[next[run]]));
    if (++next[run] < run_ends[run]) heads.push(run);
  }
  games = std::move(merged);
}

}  // namespace

EverythingSelector::EverythingSelector(std::string id, int16_t xpos, int16_t ypos,
                                       std::shared_ptr<View> view,
                                       std::shared_ptr<GameBrowserUI> ui)
    : Selector(std::move(id), xpos, ypos, std::move(ui)),
      view_(view ? std::move(view) : View::create(GameBrowserViewType::ALL_GAMES)) {
  favorites_connection_ = Data::favorites()->signal_changed().connect([this] {
    if (view_->get_view_type() == GameBrowserViewType::FAVORITES) rebuild();
  });
}

EverythingSelector::~EverythingSelector() { favorites_connection_.disconnect(); }

std::shared_ptr<EverythingSelector> EverythingSelector::create(std::string id, int16_t xpos,
                                                               int16_t ypos,
                                                               std::shared_ptr<View> view,
                                                               std::shared_ptr<GameBrowserUI> ui) {
  return std::make_shared<EverythingSelector>(std::move(id), xpos, ypos, std::move(view),
                                              std::move(ui));
}

std::vector<std::shared_ptr<EverythingSelector::Game>> EverythingSelector::gather_games(
    const View& view) {
  const auto type = view.get_view_type();
  std::vector<std::shared_ptr<Platform>> platforms;
  if (type == GameBrowserViewType::FAVORITES || type == GameBrowserViewType::ALL_GAMES) {
    const auto provider = Data::platforms();
    const auto folder_data = provider->get_platform_folder_data();
    platforms = folder_data->get_folders()->size() == 0
                    ? provider->get_all_platforms().to_vector()
                    : folder_data->get_all_platforms(nullptr).to_vector();
  } else if (type == GameBrowserViewType::PLATFORM_FOLDER && view.get_platform_folder()) {
    platforms = view.get_platform_folder()->get_all_platforms().to_vector();
  }
  std::vector<std::shared_ptr<Game>> games;
  for (const auto& platform : platforms) {
    const auto root = platform->get_root_folder();
    if (!root) continue;
    for (auto& game : root->all_games()) {
      if (type == GameBrowserViewType::FAVORITES && !game->get_is_favorite()) continue;
      games.push_back(std::move(game));
    }
  }
  sort_games(games);
  return games;
}

const std::vector<std::shared_ptr<EverythingSelector::Game>>& EverythingSelector::games() {
  if (!games_) {
    signal_loading().emit();
    games_ = gather_games(*view_);
  }
  return *games_;
}

void EverythingSelector::rebuild_items(int previous) {
  std::optional<std::string> previous_id;
  if (previous >= 0) {
    const auto& current = games();
    if (previous < static_cast<int>(current.size())) previous_id = current[previous]->unique_id();
  }
  games_.reset();
  if (!previous_id) return;
  const auto& fresh = games();
  for (int i = 0; i < static_cast<int>(fresh.size()); ++i) {
    if (fresh[i]->unique_id() == *previous_id) {
      select_item(i, false);
      return;
    }
  }
}

std::string EverythingSelector::get_item_name(int index) {
  const auto& list = games();
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[index]->get_name();
}

std::string EverythingSelector::get_item_full_name(int index) {
  const auto& list = games();
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[index]->get_full_name();
}

const std::string& EverythingSelector::get_view_name() const { return view_->get_name(); }

void EverythingSelector::change_view(std::shared_ptr<View> view) {
  g_return_if_fail(view != nullptr);
  if (view->equals(view_.get())) return;
  view_ = std::move(view);
  rebuild();
}

std::shared_ptr<EverythingSelector::Game> EverythingSelector::selected_game() {
  const int index = get_selected_index();
  if (index < 0) return nullptr;
  const auto& list = games();
  if (index >= static_cast<int>(list.size())) return nullptr;
  return list[index];
}

}  // namespace Browser
