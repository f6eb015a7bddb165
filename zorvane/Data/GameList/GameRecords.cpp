/*
 * Packs a folder's games into one text block and a vector of places in it. add sends each text
 * through place, which reuses bytes of the game's id where it can and appends otherwise; the
 * getters turn places back into views, and make_game copies them into a GameItem. Places are
 * offsets and not pointers, so they stay valid when the block grows, but views handed out earlier
 * may not.
 */
#include "Data/GameList/GameRecords.h"

#include "Data/GameList/GameItem.h"

#include <glib.h>

namespace Data::GameList {

namespace {

std::optional<std::string_view> view_of(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

std::optional<std::string> string_of(const std::optional<std::string_view>& text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

void GameRecords::reserve(std::size_t games, std::size_t text_bytes) {
  games_.reserve(games_.size() + games);
  text_.reserve(text_.size() + text_bytes);
}

// With 800 games, spare room for 100 is kept and room for 101 is given back. The text block is
// judged separately by the same measure.
void GameRecords::shrink_to_fit() {
  // Copying a folder's block costs page faults on a start; an eighth more is not worth them.
  if (games_.capacity() - games_.size() > games_.size() / 8) games_.shrink_to_fit();
  if (text_.capacity() - text_.size() > text_.size() / 8) text_.shrink_to_fit();
}

// Tries the start of the id before searching all of it. An empty text is found at 0.
std::size_t GameRecords::find_in(std::string_view id, std::string_view text) {
  // Most names begin their file's name.
  return id.substr(0, text.size()) == text ? 0 : id.find(text);
}

// Has to follow the same sharing rule as place, or the reserved room would not fit what add
// appends. For id "Chess (EU).bin", name "Chess" and full name "Chess (EU)" the answer is 14, the
// id alone. Without an id nothing is shared, and the sizes of name and full name are summed.
std::size_t GameRecords::text_bytes(std::string_view name, std::optional<std::string_view> id,
                                    std::optional<std::string_view> full_name) {
  if (!id) return name.size() + (full_name ? full_name->size() : 0);
  std::size_t bytes = id->size();
  if (find_in(*id, name) == std::string_view::npos) bytes += name.size();
  if (full_name && find_in(*id, *full_name) == std::string_view::npos) bytes += full_name->size();
  return bytes;
}

GameRecords::Span GameRecords::place(std::string_view text, Span id) {
  if (id.size != NONE) {
    // If the id "Chess.bin" starts at 40, the name "Chess" becomes start 40, size 5, and nothing
    // is appended.
    const std::size_t found = find_in(view(id), text);
    if (found != std::string_view::npos)
      return {static_cast<std::uint32_t>(id.start + found),
              static_cast<std::uint32_t>(text.size())};
  }
  // Texts come from file names and cache files: a folder never holds gigabytes of them.
  g_return_val_if_fail(text_.size() + text.size() < NONE, (Span{0, 0}));
  // The start is the block's size before the append, so it must be taken first.
  const Span span{static_cast<std::uint32_t>(text_.size()),
                  static_cast<std::uint32_t>(text.size())};
  text_.append(text);
  return span;
}

void GameRecords::add(std::string_view name, std::optional<std::string_view> id,
                      std::optional<std::string_view> full_name) {
  Game game;
  // The id goes first because the other two are searched for in it. It is given an absent id
  // itself, which makes place append it.
  game.id = id ? place(*id, Span{0, NONE}) : Span{0, NONE};
  game.name = place(name, game.id);
  game.full_name = full_name ? place(*full_name, game.id) : Span{0, NONE};
  games_.push_back(game);
}

void GameRecords::add(const GameItem& game) {
  add(game.get_name(), view_of(game.get_own_id()), view_of(game.get_own_full_name()));
}

// The view points into the text block: copy it before calling add or clear, or destroying the
// records.
std::string_view GameRecords::get_id(std::size_t index) const {
  const Game& game = games_[index];
  return view(game.id.size != NONE ? game.id : game.name);
}

std::string_view GameRecords::get_full_name(std::size_t index) const {
  const Game& game = games_[index];
  return view(game.full_name.size != NONE ? game.full_name : game.name);
}

std::optional<std::string_view> GameRecords::get_own_id(std::size_t index) const {
  const Game& game = games_[index];
  return game.id.size != NONE ? std::optional<std::string_view>(view(game.id)) : std::nullopt;
}

std::optional<std::string_view> GameRecords::get_own_full_name(std::size_t index) const {
  const Game& game = games_[index];
  return game.full_name.size != NONE ? std::optional<std::string_view>(view(game.full_name))
                                     : std::nullopt;
}

// Each call makes a separate object with its own copies of the texts, so it does not depend on
// these records afterwards. An absent id or full name stays absent instead of becoming the name.
std::shared_ptr<GameItem> GameRecords::make_game(std::size_t index,
                                                 const std::shared_ptr<GameListProvider>& provider,
                                                 const std::shared_ptr<GameFolder>& parent) const {
  return GameItem::create(std::string(get_name(index)), provider, parent,
                          string_of(get_own_id(index)), string_of(get_own_full_name(index)));
}

}  // namespace Data::GameList
