/*
 * Lists games from many platforms as one sorted list, chosen by a view. The list is gathered on
 * first use and cached in games_; rebuilding drops the cache, and the next call to games() gathers
 * again. Entries are pairs of numbers, a folder and a game within that folder's records, so names
 * can be read without making game objects. A selected game is carried over a rebuild by its unique
 * id, because its index may change.
 */
#include "Browser/EverythingSelector.h"

#include <glib.h>

#include <algorithm>

#include "Data/Favorites.h"
#include "Data/GameBrowserViewData.h"
#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"
#include "Data/Utility.h"

namespace Browser {

using Data::GameBrowserViewType;

namespace {

// Sorts stably by the caseless order of the names. Each folder lists its games in that order
// already, so the list is a few sorted runs one after the other: merging neighbouring runs pair by
// pair (the earlier run first among equal names) gives what a stable sort would at a fraction of
// its comparisons. The collation keys are made once each, into one block.
template <class Entry, class NameOf>
void sort_games(std::vector<Entry>& games, NameOf name_of) {
  const std::size_t count = games.size();
  const Utility::CollationKeys key_of;
  std::string keys;
  // Holds one start more than there are games, so the last key has an end too. Keys "ab" and "c"
  // give starts 0, 2, 3, and key 1 is the one byte from 2.
  std::vector<std::size_t> key_starts;
  key_starts.reserve(count + 1);
  std::string name;
  for (const auto& game : games) {
    name.assign(name_of(game));
    key_starts.push_back(keys.size());
    keys += key_of(name.c_str());
  }
  key_starts.push_back(keys.size());
  // Taken only once the block is complete, because appending could move the bytes the view points
  // at.
  const std::string_view all_keys(keys);
  const auto key = [&](std::uint32_t i) {
    return all_keys.substr(key_starts[i], key_starts[i + 1] - key_starts[i]);
  };
  // Equal neighbours stay in one run. Keys b, d, a, c give starts 0 and 2, and the count added
  // below closes the last run: 0, 2, 4.
  std::vector<std::size_t> run_starts{0};
  for (std::size_t i = 1; i < count; ++i) {
    if (key(i) < key(i - 1)) run_starts.push_back(i);
  }
  // Covers an empty list as well as one already in order; the games stay untouched.
  if (run_starts.size() == 1) return;
  run_starts.push_back(count);
  // Positions are merged instead of entries, since the keys are found by original position.
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  std::vector<std::uint32_t> merged(count);
  const auto before = [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); };
  while (run_starts.size() > 2) {
    std::vector<std::size_t> starts{0};
    std::size_t run = 0;
    // Starts 0, 3, 5, 9 are three runs: the first two merge into 0 to 5, the third is copied, and
    // 0, 5, 9 remain for the next round.
    for (; run + 2 < run_starts.size(); run += 2) {
      std::merge(order.begin() + run_starts[run], order.begin() + run_starts[run + 1],
                 order.begin() + run_starts[run + 1], order.begin() + run_starts[run + 2],
                 merged.begin() + run_starts[run], before);
      starts.push_back(run_starts[run + 2]);
    }
    // An odd run out waits for the next round.
    if (run + 1 < run_starts.size()) {
      std::copy(order.begin() + run_starts[run], order.end(), merged.begin() + run_starts[run]);
      starts.push_back(count);
    }
    // Each round writes every position of merged, so the old order can serve as the next target
    // without clearing.
    order.swap(merged);
    run_starts = std::move(starts);
  }
  std::vector<Entry> sorted;
  sorted.reserve(count);
  for (const std::uint32_t i : order) sorted.push_back(games[i]);
  games = std::move(sorted);
}

}  // namespace

// A null view stands for all games. Changes to the favorites matter only while they are what is
// listed, so other views keep their cached list.
EverythingSelector::EverythingSelector(std::string id, int16_t xpos, int16_t ypos,
                                       std::shared_ptr<View> view,
                                       std::shared_ptr<GameBrowserUI> ui)
    : Selector(std::move(id), xpos, ypos, std::move(ui)),
      view_(view ? std::move(view) : View::create(GameBrowserViewType::ALL_GAMES)) {
  favorites_connection_ = Data::favorites()->signal_changed().connect([this] {
    if (view_->get_view_type() == GameBrowserViewType::FAVORITES) rebuild();
  });
}

// The handler captures this and must not outlive the selector.
EverythingSelector::~EverythingSelector() { favorites_connection_.disconnect(); }

std::shared_ptr<EverythingSelector> EverythingSelector::create(std::string id, int16_t xpos,
                                                               int16_t ypos,
                                                               std::shared_ptr<View> view,
                                                               std::shared_ptr<GameBrowserUI> ui) {
  return std::make_shared<EverythingSelector>(std::move(id), xpos, ypos, std::move(view),
                                              std::move(ui));
}

std::string_view EverythingSelector::Games::get_name(std::size_t index) const {
  return records_of(index).get_name(entries_[index].game);
}

std::string_view EverythingSelector::Games::get_full_name(std::size_t index) const {
  return records_of(index).get_full_name(entries_[index].game);
}

std::shared_ptr<EverythingSelector::Game> EverythingSelector::Games::get_game(
    std::size_t index) const {
  // The game number is an index into the records held since gathering, so it may be used on the
  // folder only while the folder still has those same records.
  const Entry& entry = entries_[index];
  const Folder& folder = folders_[entry.folder];
  // A folder scanned again since lists other games; this one is made from what was listed.
  if (folder.folder->get_game_records() == folder.games) return folder.folder->get_game(entry.game);
  return folder.games->make_game(entry.game, folder.folder->get_provider(), folder.folder);
}

// Collects the platforms for the view, then the games of all their folders, then sorts. A view
// type not handled here, or a platform folder view without a folder, yields an empty list.
EverythingSelector::Games EverythingSelector::gather_games(const View& view) {
  const auto type = view.get_view_type();
  std::vector<std::shared_ptr<Platform>> platforms;
  if (type == GameBrowserViewType::FAVORITES || type == GameBrowserViewType::ALL_GAMES) {
    const auto provider = Data::platforms();
    const auto folder_data = provider->get_platform_folder_data();
    // Without any platform folders the provider's own list is used instead of the folder tree.
    platforms = folder_data->get_folders()->size() == 0
                    ? provider->get_all_platforms().to_vector()
                    : folder_data->get_all_platforms(nullptr).to_vector();
  } else if (type == GameBrowserViewType::PLATFORM_FOLDER && view.get_platform_folder()) {
    platforms = view.get_platform_folder()->get_all_platforms().to_vector();
  }
  Games games;
  const auto favorites = Data::favorites();
  std::string id;
  for (const auto& platform : platforms) {
    const auto root = platform->get_root_folder();
    if (!root) continue;
    for (auto& folder : root->all_game_folders()) {
      auto records = folder->get_game_records();
      // The position this folder will get when it is pushed after the loop. Folders that
      // contribute no game are pushed as well, which keeps the numbers in step.
      const auto folder_index = static_cast<std::uint32_t>(games.folders_.size());
      games.entries_.reserve(games.entries_.size() + records->size());
      for (std::size_t i = 0; i < records->size(); ++i) {
        // What a game's is-favorite gives.
        if (type == GameBrowserViewType::FAVORITES) {
          id.assign(records->get_id(i));
          if (!favorites->contains(id)) continue;
        }
        games.entries_.push_back({folder_index, static_cast<std::uint32_t>(i)});
      }
      games.folders_.push_back({std::move(folder), std::move(records)});
    }
  }
  // The names are read through folders_, so sorting has to wait until every folder is in.
  sort_games(games.entries_, [&](const Games::Entry& entry) {
    return games.folders_[entry.folder].games->get_name(entry.game);
  });
  games.entries_.shrink_to_fit();
  return games;
}

// The signal goes out before the gathering starts, and only when there is something to gather. The
// returned reference is good until games_ is reset.
const EverythingSelector::Games& EverythingSelector::games() {
  if (!games_) {
    signal_loading().emit();
    games_ = gather_games(*view_);
  }
  return *games_;
}

// The id must be read before the reset. After change_view a cached list still holds the old view's
// games, so previous is looked up in the list it was counted in.
void EverythingSelector::rebuild_items(int previous) {
  std::optional<std::string> previous_id;
  if (previous >= 0) {
    const auto& current = games();
    if (previous < static_cast<int>(current.size()))
      previous_id = current.get_game(previous)->unique_id();
  }
  games_.reset();
  // With nothing to restore, gathering is put off until the list is next needed.
  if (!previous_id) return;
  const auto& fresh = games();
  for (int i = 0; i < static_cast<int>(fresh.size()); ++i) {
    // The first game with the same id is selected; if it has left the list, no selection is made
    // here.
    if (fresh.get_game(i)->unique_id() == *previous_id) {
      select_item(i, false);
      return;
    }
  }
}

std::string EverythingSelector::get_item_name(int index) {
  const auto& list = games();
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return std::string(list.get_name(index));
}

std::string EverythingSelector::get_item_full_name(int index) {
  const auto& list = games();
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return std::string(list.get_full_name(index));
}

const std::string& EverythingSelector::get_view_name() const { return view_->get_name(); }

void EverythingSelector::change_view(std::shared_ptr<View> view) {
  g_return_if_fail(view != nullptr);
  // An equal view keeps the cached list. Otherwise view_ is set before the rebuild, because
  // gathering reads it.
  if (view->equals(view_.get())) return;
  view_ = std::move(view);
  rebuild();
}

std::shared_ptr<EverythingSelector::Game> EverythingSelector::selected_game() {
  const int index = get_selected_index();
  if (index < 0) return nullptr;
  const auto& list = games();
  // The list may have been gathered anew and be shorter than the index.
  if (index >= static_cast<int>(list.size())) return nullptr;
  return list.get_game(index);
}

}  // namespace Browser
