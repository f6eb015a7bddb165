#pragma once

#include "Data/GameList/GameListProvider.h"
#include "Data/GameList/GameRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Platform;

namespace Quillory {
class DataInterface;
}

namespace Data::GameList {

class GameFolder;

// What one folder of a game tree held when it was last scanned: the file "children" in the
// folder's cache folder, a mapping of "subfolders" (the child folders' ids) and "games" (a mapping
// of "id", "name" and "full-name" per game). A start reads thousands of games from these files,
// so they are read and written as streams of YAML events, straight into and out of the folder's
// lists, never as a node tree.
class GameFolderCache {
 public:
  // The folder below the configuration folder that holds every platform's caches.
  static constexpr const char* ROOT_FOLDER = "GameListCache";
  // The name of the file in each cache folder.
  static constexpr const char* FILE_NAME = "children";

  using Subfolders = std::vector<std::string>;
  using Games = GameListProvider::Games;

  GameFolderCache() = delete;

  // The text of the file: subfolders, and games in their order.
  static std::string write_text(const Subfolders& subfolders, const GameRecords& games);
  static std::string write_text(const Subfolders& subfolders, const Games& games);
  // The two writers write_text tries in turn, mirroring the readers. The quick one writes the
  // text itself, byte for byte as the event writer would, when every id and name is one the
  // emitter writes plain, and is false, leaving text as it was, otherwise; the event writer
  // writes every text through libyaml's emitter.
  static bool write_plain_text(const Subfolders& subfolders, const GameRecords& games,
                               std::string& text);
  static bool write_plain_text(const Subfolders& subfolders, const Games& games, std::string& text);
  static std::string write_events(const Subfolders& subfolders, const GameRecords& games);
  static std::string write_events(const Subfolders& subfolders, const Games& games);
  // Reads text into subfolders and games, the games made for provider and parent. Damaged text
  // is a YamlError PARSE, and so is a document that is no mapping; subfolders and games are then
  // left as they were. Keys and entries of other shapes are passed over, as the entity store's
  // general mapping passes them over, with its debug lines.
  static void read_text(std::string_view text, Subfolders& subfolders, GameRecords& games);
  // The same, the games made as objects for provider and parent.
  static void read_text(std::string_view text, const std::shared_ptr<GameListProvider>& provider,
                        const std::shared_ptr<GameFolder>& parent, Subfolders& subfolders,
                        Games& games);
  // The two readers read_text tries in turn. The quick one takes only the plain lines the writer
  // gives for the usual names, and is false, leaving subfolders and games as they were, for any
  // other text; the event reader reads every file, as read_text describes.
  static bool read_plain_text(std::string_view text, Subfolders& subfolders, GameRecords& games);
  static void read_events(std::string_view text, Subfolders& subfolders, GameRecords& games);
  static bool read_plain_text(std::string_view text,
                              const std::shared_ptr<GameListProvider>& provider,
                              const std::shared_ptr<GameFolder>& parent, Subfolders& subfolders,
                              Games& games);
  static void read_events(std::string_view text, const std::shared_ptr<GameListProvider>& provider,
                          const std::shared_ptr<GameFolder>& parent, Subfolders& subfolders,
                          Games& games);

  // Writes the file of folder (relative to the store) through the store's temporary file, without
  // waiting for the disk: after a power loss the file may be empty or cut short.
  static void save(Quillory::DataInterface& store, const std::string& folder,
                   const Subfolders& subfolders, const GameRecords& games);
  // Whether text ends as every file save writes does, after the document's last line break with
  // the store's closing one: a file cut short anywhere does not, and is read as damaged.
  static bool is_whole_file(std::string_view text);
  // Reads the file of folder; false, silently, when there is none, it cannot be read, or it is not
  // whole (is_whole_file) or damaged, so that the folder is scanned again.
  static bool load(const std::string& folder, Subfolders& subfolders, GameRecords& games);

  // Whether name can be one level of a cache folder (a single path element, as entity ids are).
  // Names come from the file system and from package descriptions.
  static bool is_path_element(const std::string& name);
  // "GameListCache/<platform id>", or none for a platform without a usable id.
  static std::optional<std::string> platform_folder(const Platform& platform);
  static std::optional<std::string> platform_folder(const std::string& platform_id);
  // Forgets the files queued for folder and below it, then deletes the folder with all it
  // holds; a missing folder is no error. Throws Glib::Error when the folder cannot be deleted.
  static void remove_folder(const std::string& folder);
  // The store the caches are read from and written to: the configuration folder's.
  static std::shared_ptr<Quillory::DataInterface> store();
  // folder (relative to the configuration folder) as a path.
  static std::string store_path(const std::string& folder);
};

}  // namespace Data::GameList
