#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Data::GameList {

class GameFolder;
class GameItem;
class GameListProvider;

// The games of one folder as the folder keeps them: every text of its games in one block, each
// game three places in it, and a name or full name that is part of the game's id (as a ROM's
// display name is part of its file name) held only once. A hundred thousand games fit in a few
// megabytes this way; a GameItem is made only for a game someone asks for (GameFolder::get_game).
class GameRecords {
 public:
  GameRecords() = default;

  // Room for games more games of text_bytes bytes of text in all, so that a folder read from its
  // cache or scanned is built without growing.
  void reserve(std::size_t games, std::size_t text_bytes);
  // Gives back what reserve or growth took beyond what was added, unless that is little.
  void shrink_to_fit();
  // The bytes of text that add takes for a game.
  static std::size_t text_bytes(std::string_view name, std::optional<std::string_view> id,
                                std::optional<std::string_view> full_name);

  // A game as GameItem::create takes it: its name, and an id and a full name of its own or none.
  void add(std::string_view name, std::optional<std::string_view> id,
           std::optional<std::string_view> full_name);
  void add(const GameItem& game);
  // Keeps only the games for which keep(index) is true, in their order.
  template <class Keep>
  void keep_if(Keep keep) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < games_.size(); ++i)
      if (keep(i)) games_[kept++] = games_[i];
    games_.resize(kept);
  }

  void clear() {
    text_.clear();
    games_.clear();
  }
  std::size_t size() const { return games_.size(); }
  bool empty() const { return games_.empty(); }

  // As GameItem's getters of the same names: the id and the full name fall back to the name.
  std::string_view get_name(std::size_t index) const { return view(games_[index].name); }
  std::string_view get_id(std::size_t index) const;
  std::string_view get_full_name(std::size_t index) const;
  std::optional<std::string_view> get_own_id(std::size_t index) const;
  std::optional<std::string_view> get_own_full_name(std::size_t index) const;

  // A new game object with the texts of game index.
  std::shared_ptr<GameItem> make_game(std::size_t index,
                                      const std::shared_ptr<GameListProvider>& provider,
                                      const std::shared_ptr<GameFolder>& parent) const;

 private:
  // A place in text_; NONE as its size marks a text the game has not got.
  struct Span {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
  };
  static constexpr std::uint32_t NONE = UINT32_MAX;
  struct Game {
    Span id;
    Span name;
    Span full_name;
  };

  std::string_view view(Span span) const {
    return std::string_view(text_).substr(span.start, span.size);
  }
  // text as part of id when it is one, else appended.
  Span place(std::string_view text, Span id);
  // Where text lies in id, or npos.
  static std::size_t find_in(std::string_view id, std::string_view text);

  std::string text_;
  std::vector<Game> games_;
};

}  // namespace Data::GameList
