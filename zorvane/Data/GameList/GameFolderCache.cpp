#include "Data/GameList/GameFolderCache.h"

#include "Data/GameList/GameFolderCacheWriter.h"
#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "Data/Utility.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Type.h"
#include "libquillory/Yaml/PlainScalar.h"
#include "libquillory/Yaml/StreamReader.h"
#include "libquillory/Yaml/StreamWriter.h"
#include "libquillory/YamlError.h"

#include <giomm/file.h>
#include <glib.h>
#include <glibmm/miscutils.h>

#include <algorithm>
#include <array>
#include <functional>

namespace Data::GameList {

namespace {

using Quillory::Yaml::StreamReader;
using Kind = StreamReader::Kind;

std::optional<std::string_view> view_of(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// The records of games handed out as objects, for the writers.
GameRecords records_of(const GameFolderCache::Games& games) {
  GameRecords records;
  for (const auto& game : games) records.add(*game);
  return records;
}

// Reads into records with read (false: nothing read), then makes their objects for provider and
// parent: the readers that hand out objects.
bool read_made(const std::function<bool(GameRecords&)>& read,
               const std::shared_ptr<GameListProvider>& provider,
               const std::shared_ptr<GameFolder>& parent, GameFolderCache::Games& games) {
  GameRecords records;
  if (!read(records)) return false;
  GameFolderCache::Games objects;
  objects.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    objects.push_back(records.make_game(i, provider, parent));
  games = std::move(objects);
  return true;
}

// The names the entity store's general mapping reported these files under, kept for the debug
// lines of keys it passed over.
constexpr const char* kCacheTypeName = "DataGameListGameFolderCache";
constexpr const char* kListTypeName = "GeeArrayList";

// buffer is the caller's, so that a folder of long names is written without an allocation a text.
void write_game(Quillory::Yaml::StreamWriter& writer, const GameRecords& games, std::size_t i,
                std::string& buffer) {
  const auto write = [&](const char* key, std::string_view value) {
    writer.write_key(key);
    buffer.assign(value);
    writer.write_string(buffer);
  };
  writer.start_mapping();
  if (const auto id = games.get_own_id(i)) write("id", *id);
  write("name", games.get_name(i));
  if (const auto full_name = games.get_own_full_name(i)) write("full-name", *full_name);
  writer.end_mapping();
}

// Inside a mapping, onto the value of its next scalar key; pairs with other keys are passed over,
// as the general mapping passes them over. False at the mapping's end.
bool next_key(StreamReader& reader, std::string& key) {
  while (reader.get_kind() != Kind::END) {
    if (reader.get_kind() == Kind::SCALAR) {
      key = reader.get_scalar();
      reader.next();
      return true;
    }
    reader.skip();
    reader.skip();
  }
  return false;
}

// A game entry: a mapping of scalars (a later key replaces an earlier one); anything else is a
// game without id and with an empty name, as the general mapping made it.
void read_game(StreamReader& reader, GameRecords& games) {
  std::optional<std::string> id;
  std::string name;
  std::optional<std::string> full_name;
  if (reader.get_kind() == Kind::MAPPING) {
    reader.next();
    std::string key;
    while (next_key(reader, key)) {
      if (reader.get_kind() != Kind::SCALAR) {
        reader.skip();
        continue;
      }
      if (key == "id")
        id = reader.get_scalar();
      else if (key == "name")
        name = reader.get_scalar();
      else if (key == "full-name")
        full_name = reader.get_scalar();
      reader.next();
    }
    reader.next();
  } else {
    reader.skip();
  }
  games.add(name, view_of(id), view_of(full_name));
}

// A subfolder entry: only a scalar is an id, and a !!null one the empty id.
void read_subfolder(StreamReader& reader, GameFolderCache::Subfolders& subfolders) {
  const std::string& string_type =
      Quillory::Type::fundamental_type(Quillory::Fundamental::String).name();
  switch (reader.get_kind()) {
    case Kind::SCALAR:
      subfolders.push_back(reader.is_null() ? std::string() : reader.get_scalar());
      break;
    case Kind::SEQUENCE:
      g_debug("NodeParser:266: Unsupported sequence type: %s", string_type.c_str());
      break;
    default:
      g_debug("NodeParser:185: Unsupported mapping type: %s", string_type.c_str());
      break;
  }
  reader.skip();
}

// The value of "subfolders" or "games": a sequence of entries; a !!null scalar empties the list.
template <class List, class ReadItem>
void read_list(StreamReader& reader, const std::string& key, List& list, ReadItem read_item) {
  switch (reader.get_kind()) {
    case Kind::SEQUENCE:
      reader.next();
      while (reader.get_kind() != Kind::END) read_item(list);
      reader.next();
      return;
    case Kind::MAPPING:
      reader.next();
      while (reader.get_kind() != Kind::END) {
        if (reader.get_kind() == Kind::SCALAR)
          g_debug("NodeParser:201: Parse error: property '%s' not found on type %s",
                  reader.get_scalar().c_str(), kListTypeName);
        reader.skip();
        reader.skip();
      }
      reader.next();
      return;
    case Kind::SCALAR:
      if (reader.is_null())
        list.clear();
      else
        g_debug("NodeParser:216: Parse error: failed to parse property '%s' on type %s",
                key.c_str(), kCacheTypeName);
      reader.next();
      return;
    case Kind::END:
      return;
  }
}

// The quick reader takes only the lines the writer gives for names that libyaml's emitter leaves
// plain and on one line: there the text after "- " or "key: " is the value, byte for byte.
// Whatever else a file holds (quoting, folding, tags, other keys, damage) is left to the event
// reader, which reads every file.
class PlainLines {
 public:
  explicit PlainLines(std::string_view text) : text_(text) {}

  // The next line, without its line break; false at the end.
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_ascii_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A value the scanner reads as exactly these bytes: printable ASCII (the emitter quotes all else),
// no indicator first, and nothing that ends a plain scalar or starts a comment.
bool is_plain(std::string_view value) {
  if (value.empty() || value.back() == ' ' || value.back() == ':') return false;
  if (!is_ascii_alnum(value.front()) && value.front() != '(' && value.front() != '_') return false;
  // Per byte: 0 never plain, 1 plain, 2 plain unless beside a blank (": " and " #").
  static constexpr auto kinds = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0x20; c <= 0x7e; ++c) table[c] = 1;
    table[':'] = 2;
    table['#'] = 2;
    return table;
  }();
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    const unsigned char kind = kinds[static_cast<unsigned char>(c)];
    if (kind == 1) continue;
    if (kind == 0) return false;
    if (c == ':' && i + 1 < value.size() && value[i + 1] == ' ') return false;
    if (c == '#' && i > 0 && value[i - 1] == ' ') return false;
  }
  return true;
}

struct PlainGame {
  std::optional<std::string_view> id;
  std::optional<std::string_view> name;
  std::optional<std::string_view> full_name;
};

// One "key: value" of a game entry; each key once.
bool read_plain_field(std::string_view field, PlainGame& game) {
  const std::size_t colon = field.find(": ");
  if (colon == std::string_view::npos) return false;
  const std::string_view key = field.substr(0, colon);
  const std::string_view value = field.substr(colon + 2);
  if (!is_plain(value)) return false;
  std::optional<std::string_view>* slot = key == "id"          ? &game.id
                                          : key == "name"      ? &game.name
                                          : key == "full-name" ? &game.full_name
                                                               : nullptr;
  if (slot == nullptr || *slot) return false;
  slot->emplace(value);
  return true;
}

bool starts_entry(std::string_view line) { return line.size() > 2 && line.substr(0, 2) == "- "; }

}  // namespace

std::string GameFolderCache::write_text(const Subfolders& subfolders, const Games& games) {
  return write_text(subfolders, records_of(games));
}

std::string GameFolderCache::write_text(const Subfolders& subfolders, const GameRecords& games) {
  std::string text;
  if (write_plain_text(subfolders, games, text)) return text;
  return write_events(subfolders, games);
}

bool GameFolderCache::write_plain_text(const Subfolders& subfolders, const Games& games,
                                       std::string& text) {
  return write_plain_text(subfolders, records_of(games), text);
}

std::string GameFolderCache::write_events(const Subfolders& subfolders, const Games& games) {
  return write_events(subfolders, records_of(games));
}

bool GameFolderCache::write_plain_text(const Subfolders& subfolders, const GameRecords& games,
                                       std::string& text) {
  using Quillory::Yaml::PlainScalar;
  std::string written;
  // About what the usual names take, so that a large folder's text is seldom moved as it grows.
  written.reserve(32 + 16 * subfolders.size() + 96 * games.size());
  // The emitter's layout of this shape: the lists indentless below their keys, an empty one as
  // "[]", a game's keys two columns in and any folded value four.
  if (subfolders.empty()) {
    written += "subfolders: []\n";
  } else {
    written += "subfolders:\n";
    for (const auto& id : subfolders) {
      if (!PlainScalar::is_block_value(id)) return false;
      written += '-';
      PlainScalar::append_block_value(written, id, 1, 2);
      written += '\n';
    }
  }
  if (games.empty()) {
    written += "games: []\n";
  } else {
    written += "games:\n";
    // key is the line up to its value, indicators included: its length is the value's column.
    const auto field = [&](std::string_view key, std::string_view value) {
      if (!PlainScalar::is_block_value(value)) return false;
      written += key;
      PlainScalar::append_block_value(written, value, key.size(), 4);
      written += '\n';
      return true;
    };
    for (std::size_t i = 0; i < games.size(); ++i) {
      const auto id = games.get_own_id(i);
      if (id ? !field("- id:", *id) || !field("  name:", games.get_name(i))
             : !field("- name:", games.get_name(i)))
        return false;
      const auto full_name = games.get_own_full_name(i);
      if (full_name && !field("  full-name:", *full_name)) return false;
    }
  }
  text = std::move(written);
  return true;
}

std::string GameFolderCache::write_events(const Subfolders& subfolders, const GameRecords& games) {
  Quillory::Yaml::StreamWriter writer;
  writer.start_document();
  writer.start_mapping();
  writer.write_string("subfolders");
  writer.start_sequence();
  for (const auto& id : subfolders) writer.write_string(id);
  writer.end_sequence();
  writer.write_string("games");
  writer.start_sequence();
  std::string buffer;
  for (std::size_t i = 0; i < games.size(); ++i) write_game(writer, games, i, buffer);
  writer.end_sequence();
  writer.end_mapping();
  return writer.end_document();
}

void GameFolderCache::read_text(std::string_view text,
                                const std::shared_ptr<GameListProvider>& provider,
                                const std::shared_ptr<GameFolder>& parent, Subfolders& subfolders,
                                Games& games) {
  read_made(
      [&](GameRecords& records) {
        read_text(text, subfolders, records);
        return true;
      },
      provider, parent, games);
}

void GameFolderCache::read_text(std::string_view text, Subfolders& subfolders, GameRecords& games) {
  if (!read_plain_text(text, subfolders, games)) read_events(text, subfolders, games);
}

bool GameFolderCache::read_plain_text(std::string_view text,
                                      const std::shared_ptr<GameListProvider>& provider,
                                      const std::shared_ptr<GameFolder>& parent,
                                      Subfolders& subfolders, Games& games) {
  return read_made([&](GameRecords& records) { return read_plain_text(text, subfolders, records); },
                   provider, parent, games);
}

void GameFolderCache::read_events(std::string_view text,
                                  const std::shared_ptr<GameListProvider>& provider,
                                  const std::shared_ptr<GameFolder>& parent, Subfolders& subfolders,
                                  Games& games) {
  read_made(
      [&](GameRecords& records) {
        read_events(text, subfolders, records);
        return true;
      },
      provider, parent, games);
}

bool GameFolderCache::read_plain_text(std::string_view text, Subfolders& subfolders,
                                      GameRecords& games) {
  PlainLines lines(text);
  Subfolders read_subfolders;
  // The games are taken once the text is known to be plain, into records of the exact size.
  std::vector<PlainGame> read_games;
  bool seen_subfolders = false;
  bool seen_games = false;
  std::string_view line;
  bool more = lines.next(line);
  while (more && !line.empty()) {
    if (line == "subfolders: []" && !seen_subfolders) {
      seen_subfolders = true;
      more = lines.next(line);
    } else if (line == "games: []" && !seen_games) {
      seen_games = true;
      more = lines.next(line);
    } else if (line == "subfolders:" && !seen_subfolders) {
      seen_subfolders = true;
      while ((more = lines.next(line)) && starts_entry(line)) {
        if (!is_plain(line.substr(2))) return false;
        read_subfolders.emplace_back(line.substr(2));
      }
      if (read_subfolders.empty()) return false;
    } else if (line == "games:" && !seen_games) {
      seen_games = true;
      more = lines.next(line);
      if (!more || !starts_entry(line)) return false;
      while (more && starts_entry(line)) {
        PlainGame game;
        if (!read_plain_field(line.substr(2), game)) return false;
        while ((more = lines.next(line)) && line.substr(0, 2) == "  ")
          if (!read_plain_field(line.substr(2), game)) return false;
        read_games.push_back(game);
      }
    } else {
      return false;
    }
  }
  // Only empty lines may follow, as the store's closing line break.
  for (; more; more = lines.next(line))
    if (!line.empty()) return false;
  if (!seen_subfolders || !seen_games) return false;
  subfolders = std::move(read_subfolders);
  GameRecords records;
  std::size_t text_bytes = 0;
  for (const auto& game : read_games)
    text_bytes +=
        GameRecords::text_bytes(game.name.value_or(std::string_view()), game.id, game.full_name);
  records.reserve(read_games.size(), text_bytes);
  for (const auto& game : read_games)
    records.add(game.name.value_or(std::string_view()), game.id, game.full_name);
  games = std::move(records);
  return true;
}

void GameFolderCache::read_events(std::string_view text, Subfolders& subfolders,
                                  GameRecords& games) {
  StreamReader reader(text);
  reader.start_document();
  if (reader.get_kind() != Kind::MAPPING) {
    throw Quillory::YamlError(Quillory::YamlError::PARSE,
                              std::string(kCacheTypeName) + " '" + FILE_NAME +
                                  "' could not be loaded: its file does not hold what the entity "
                                  "reads");
  }
  Subfolders read_subfolders;
  GameRecords read_games;
  reader.next();
  std::string key;
  while (next_key(reader, key)) {
    if (key == "subfolders") {
      read_list(reader, key, read_subfolders,
                [&](Subfolders& list) { read_subfolder(reader, list); });
    } else if (key == "games") {
      read_list(reader, key, read_games, [&](GameRecords& list) { read_game(reader, list); });
    } else {
      // The entity's own id is never read from its file.
      if (key != "id")
        g_debug("NodeParser:201: Parse error: property '%s' not found on type %s", key.c_str(),
                kCacheTypeName);
      reader.skip();
    }
  }
  reader.next();
  reader.end_document();
  subfolders = std::move(read_subfolders);
  games = std::move(read_games);
}

void GameFolderCache::save(Quillory::DataInterface& store, const std::string& folder,
                           const Subfolders& subfolders, const GameRecords& games) {
  // A scan makes the file again, so the replacement does not wait for the disk: a file cut off
  // by a power loss is one that load refuses.
  store.save_text(FILE_NAME, folder, write_text(subfolders, games),
                  Quillory::DataInterface::UNSYNCED);
}

bool GameFolderCache::is_whole_file(std::string_view text) {
  // The document ends in a line break and the store closes the file with one more. No cut ends so:
  // the only empty lines inside a file are in quoted names, and a cut there leaves the quote open.
  return text.size() >= 2 && text.substr(text.size() - 2) == "\n\n";
}

bool GameFolderCache::load(const std::string& folder, Subfolders& subfolders, GameRecords& games) {
  try {
    const std::string text = store()->load_text(FILE_NAME, folder);
    if (!is_whole_file(text)) return false;
    read_text(text, subfolders, games);
  } catch (const Glib::Error&) {
    return false;
  }
  return true;
}

bool GameFolderCache::is_path_element(const std::string& name) {
  return Quillory::DataInterface::is_single_path_element(name);
}

std::optional<std::string> GameFolderCache::platform_folder(const Platform& platform) {
  const auto& id = platform.get_id();
  return id ? platform_folder(*id) : std::nullopt;
}

std::optional<std::string> GameFolderCache::platform_folder(const std::string& platform_id) {
  if (!is_path_element(platform_id)) return std::nullopt;
  return std::string(ROOT_FOLDER) + "/" + platform_id;
}

void GameFolderCache::remove_folder(const std::string& folder) {
  // Files still waiting from the old tree must not bring the folder back.
  GameFolderCacheWriter::get().discard_below(folder);
  const std::string path = store_path(folder);
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR))
    Utility::remove_directory_recursive(Gio::File::create_for_path(path));
}

std::shared_ptr<Quillory::DataInterface> GameFolderCache::store() { return Data::data_interface(); }

std::string GameFolderCache::store_path(const std::string& folder) {
  return Glib::build_filename(store()->get_root_folder(), folder);
}

}  // namespace Data::GameList
