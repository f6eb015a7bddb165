#pragma once

#include <sigc++/connection.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Browser/Selector.h"

namespace Data {
class GameBrowserViewData;
}
namespace Data::GameList {
class GameFolder;
class GameItem;
class GameRecords;
}  // namespace Data::GameList

namespace Browser {

// The games of many platforms in one list sorted by name, for one view: favourites, all games,
// or the platforms of one platform folder. The list is gathered when first needed ("loading" is
// emitted then) and kept until the next rebuild.
class EverythingSelector : public Selector {
 public:
  using View = Data::GameBrowserViewData;
  using Game = Data::GameList::GameItem;

  // A view's games in their order, as their folders keep them: a hundred thousand games are
  // listed without an object each.
  class Games {
   public:
    std::size_t size() const { return entries_.size(); }
    std::string_view get_name(std::size_t index) const;
    std::string_view get_full_name(std::size_t index) const;
    // The game's object: the one its folder hands out while the folder still lists it.
    std::shared_ptr<Game> get_game(std::size_t index) const;
    std::shared_ptr<Game> operator[](std::size_t index) const { return get_game(index); }

    // Walks the games' objects, each made as it is reached.
    class Iterator {
     public:
      Iterator(const Games& games, std::size_t index) : games_(&games), index_(index) {}
      std::shared_ptr<Game> operator*() const { return games_->get_game(index_); }
      Iterator& operator++() {
        ++index_;
        return *this;
      }
      bool operator==(const Iterator& other) const { return index_ == other.index_; }

     private:
      const Games* games_;
      std::size_t index_;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

   private:
    friend class EverythingSelector;
    struct Folder {
      std::shared_ptr<Data::GameList::GameFolder> folder;
      std::shared_ptr<const Data::GameList::GameRecords> games;
    };
    struct Entry {
      std::uint32_t folder;
      std::uint32_t game;
    };
    const Data::GameList::GameRecords& records_of(std::size_t index) const {
      return *folders_[entries_[index].folder].games;
    }

    std::vector<Folder> folders_;
    std::vector<Entry> entries_;
  };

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
  static Games gather_games(const View& view);

 private:
  const Games& games();

  std::shared_ptr<View> view_;
  std::optional<Games> games_;
  sigc::connection favorites_connection_;
};

}  // namespace Browser
