#include "Data/GameList/GameFolderCache.h"

#include "Data/GameList/GameItem.h"
#include "Data/Platforms/Platform.h"
#include "Data/Provider.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Type.h"
#include "libquillory/Yaml/StreamReader.h"
#include "libquillory/Yaml/StreamWriter.h"
#include "libquillory/YamlError.h"

#include <glib.h>
#include <glibmm/miscutils.h>

namespace Data::GameList {

namespace {

using Quillory::Yaml::StreamReader;
using Kind = StreamReader::Kind;

// The names the entity store's general mapping reported these files under, kept for the debug
// lines of keys it passed over.
constexpr const char* kCacheTypeName = "DataGameListGameFolderCache";
constexpr const char* kListTypeName = "GeeArrayList";

void write_game(Quillory::Yaml::StreamWriter& writer, const GameItem& game) {
  writer.start_mapping();
  if (const auto& id = game.get_own_id()) {
    writer.write_key("id");
    writer.write_string(*id);
  }
  writer.write_key("name");
  writer.write_string(game.get_name());
  if (const auto& full_name = game.get_own_full_name()) {
    writer.write_key("full-name");
    writer.write_string(*full_name);
  }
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
void read_game(StreamReader& reader, const std::shared_ptr<GameListProvider>& provider,
               const std::shared_ptr<GameFolder>& parent, GameFolderCache::Games& games) {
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
  games.push_back(GameItem::create(name, provider, parent, id, full_name));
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

}  // namespace

std::string GameFolderCache::write_text(const Subfolders& subfolders, const Games& games) {
  Quillory::Yaml::StreamWriter writer;
  writer.start_document();
  writer.start_mapping();
  writer.write_string("subfolders");
  writer.start_sequence();
  for (const auto& id : subfolders) writer.write_string(id);
  writer.end_sequence();
  writer.write_string("games");
  writer.start_sequence();
  for (const auto& game : games) write_game(writer, *game);
  writer.end_sequence();
  writer.end_mapping();
  return writer.end_document();
}

void GameFolderCache::read_text(std::string_view text,
                                const std::shared_ptr<GameListProvider>& provider,
                                const std::shared_ptr<GameFolder>& parent, Subfolders& subfolders,
                                Games& games) {
  StreamReader reader(text);
  reader.start_document();
  if (reader.get_kind() != Kind::MAPPING) {
    throw Quillory::YamlError(Quillory::YamlError::PARSE,
                              std::string(kCacheTypeName) + " '" + FILE_NAME +
                                  "' could not be loaded: its file does not hold what the entity "
                                  "reads");
  }
  Subfolders read_subfolders;
  Games read_games;
  reader.next();
  std::string key;
  while (next_key(reader, key)) {
    if (key == "subfolders") {
      read_list(reader, key, read_subfolders,
                [&](Subfolders& list) { read_subfolder(reader, list); });
    } else if (key == "games") {
      read_list(reader, key, read_games,
                [&](Games& list) { read_game(reader, provider, parent, list); });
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
                           const Subfolders& subfolders, const Games& games) {
  store.save_text(FILE_NAME, folder, write_text(subfolders, games));
}

bool GameFolderCache::load(const std::string& folder,
                           const std::shared_ptr<GameListProvider>& provider,
                           const std::shared_ptr<GameFolder>& parent, Subfolders& subfolders,
                           Games& games) {
  try {
    const std::string text = store()->load_text(FILE_NAME, folder);
    read_text(text, provider, parent, subfolders, games);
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
  if (!id || !is_path_element(*id)) return std::nullopt;
  return std::string(ROOT_FOLDER) + "/" + *id;
}

std::shared_ptr<Quillory::DataInterface> GameFolderCache::store() { return Data::data_interface(); }

std::string GameFolderCache::store_path(const std::string& folder) {
  return Glib::build_filename(store()->get_root_folder(), folder);
}

}  // namespace Data::GameList
