#pragma once

#include <sigc++/connection.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Selectors/Selector.h"

namespace Data {
class GameBrowserViewData;
}
namespace Data::GameList {
class GameItem;
}

namespace Selectors {

// The games of many platforms in one list sorted by name, for one view: favourites, all games,
// or the platforms of one platform folder. The list is gathered when first needed ("loading" is
// emitted then) and kept until the next rebuild.
class EverythingSelector : public Selector {
 public:
  using View = Data::GameBrowserViewData;
  using Game = Data::GameList::GameItem;

  // view null: a new all-games view.
  EverythingSelector(std::string id, int16_t xpos, int16_t ypos,
                     std::shared_ptr<View> view = nullptr,
                     std::shared_ptr<GameBrowserUI> ui = nullptr);
  ~EverythingSelector() override;
  static std::shared_ptr<EverythingSelector> create(std::string id, int16_t xpos, int16_t ypos,
                                                    std::shared_ptr<View> view = nullptr,
                                                    std::shared_ptr<GameBrowserUI> ui = nullptr);

  void rebuild_items(int previous) override;
  int get_itemcount() override { return static_cast<int>(games().size()); }
  std::string get_item_name(int index) override;
  std::string get_item_full_name(int index) override;

  const std::string& get_view_name() const;
  const std::shared_ptr<View>& get_view() const { return view_; }
  // Nothing happens for a view equal to the current one; otherwise the list is rebuilt. A null
  // view is refused with a critical warning.
  void change_view(std::shared_ptr<View> view);
  // Null when nothing is selected.
  std::shared_ptr<Game> selected_game();

  // The games a view lists, sorted (stable) by name; empty for the browser view.
  static std::vector<std::shared_ptr<Game>> gather_games(const View& view);

 private:
  const std::vector<std::shared_ptr<Game>>& games();

  std::shared_ptr<View> view_;
  std::optional<std::vector<std::shared_ptr<Game>>> games_;
  sigc::connection favorites_connection_;
};

}  // namespace Selectors
