/*
 * Builds the folders and games of a ROM folder tree one folder at a time, and starts a chosen
 * game. Paths on disk are rebuilt from the node ids, so listing, naming and running all rest on
 * the same walk up the parents. During a listing the scanner calls back into takes_folder for
 * subfolders, and the accepted ones gather in listing_ and move to listed_ once the scan has
 * succeeded. Both maps belong to the list, so its listings must run one after another.
 */
#include "Data/GameList/RomList.h"

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameFolderCache.h"
#include "Data/GameList/GameItem.h"
#include "Data/GameList/GameRecords.h"
#include "Data/Platforms/Platform.h"
#include "libquillory/ClassBuilder.h"

#include <glib.h>

#include <vector>

namespace Data::GameList {

// The extensions go only to the scanner, which turns "zip;.nes" into the pattern "\.(zip|nes)$";
// with no extension given, no file is ruled out by its ending.
RomList::RomList(const std::shared_ptr<Platform>& platform, std::string name,
                 std::string root_folder_path, const std::string& file_extensions)
    : GameListProvider(platform),
      name_(std::move(name)),
      root_folder_path_(std::move(root_folder_path)),
      scanner_(file_extensions) {}

Quillory::Type RomList::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<RomList, GameListProvider>("DataGameListRomList").build();
  return type;
}

std::string RomList::get_relative_path(const IGameListNode& node) const {
  auto parent = node.get_parent();
  if (!parent) return "";
  std::vector<std::string> ids;
  // Stops before the root, whose id is not part of the path. For x.zip in b in a this collects b,
  // then a, and the reverse loop below yields "a/b/x.zip".
  for (auto folder = parent; folder && folder->get_parent(); folder = folder->get_parent())
    ids.push_back(folder->get_id());
  std::string path;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) path += *it + "/";
  return path + node.get_id();
}

std::string RomList::get_full_path(const IGameListNode& node) const {
  if (!node.get_parent()) return root_folder_path_;
  return root_folder_path_ + "/" + get_relative_path(node);
}

std::string RomList::get_unique_name(const IGameListNode& node) const {
  return get_relative_path(node);
}

std::string RomList::get_unique_id(const IGameListNode& node) const { return get_full_path(node); }

std::shared_ptr<GameFolder> RomList::create_root_folder() {
  // self() needs the list to be owned by a shared_ptr already, so this cannot be called from the
  // constructor.
  return GameFolder::create_root(name_, self(), root_folder_path_);
}

std::string RomList::get_folder_name(const GameFolder&, const std::string& id) const {
  return RomScanner::folder_display_name(id);
}

bool RomList::get_children(GameFolder& folder, Folders& folders, Games& games) {
  GameRecords records;
  if (!list_children(folder, folders, records)) return false;
  auto parent = std::static_pointer_cast<GameFolder>(folder.shared_from_this());
  games.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    games.push_back(records.make_game(i, self(), parent));
  return true;
}

// folders and games are filled only after the scan has succeeded, so on false they are as the
// caller passed them.
bool RomList::list_children(GameFolder& folder, Folders& folders, GameRecords& games) {
  if (!folder.get_parent() &&
      (root_folder_path_.empty() || !g_file_test(root_folder_path_.c_str(), G_FILE_TEST_IS_DIR)))
    return false;
  const std::string path = get_full_path(folder);
  const std::string here = get_relative_path(folder);
  // Tried again on each listing until the cache folder exists, then kept. The key is device and
  // inode, so the folder is recognised through a link too.
  if (!cache_folder_key_)
    cache_folder_key_ =
        RomScanner::folder_key(GameFolderCache::store_path(GameFolderCache::ROOT_FOLDER));

  RomScanner::Listing listing;
  listing_.clear();
  const bool listed =
      scanner_.list(path, listing, [&](const std::string& name, const RomScanner::FolderKey& key) {
        return takes_folder(path, here, name, key);
      });
  if (!listed) return false;
  // Overwrites older entries, so a folder taken over from another place is now known by its new
  // path. A failed scan returns before this and leaves listed_ unchanged.
  for (auto& [key, child] : listing_) listed_[key] = std::move(child);
  listing_.clear();
  // The folder itself, when its parent came from the cache and so took nothing in.
  listed_.try_emplace(listing.key, here);

  auto me = self();
  auto parent = std::static_pointer_cast<GameFolder>(folder.shared_from_this());
  folders.reserve(listing.folders.size());
  for (auto& entry : listing.folders)
    folders.push_back(GameFolder::create(entry.name, me, parent, std::move(entry.id)));
  // The view points into the entry, so listing must outlive its use.
  const auto full_name = [](const RomScanner::GameEntry& entry) {
    return entry.full_name ? std::optional<std::string_view>(*entry.full_name) : std::nullopt;
  };
  // Sums the text first so that the records can reserve their space in one go.
  std::size_t text_bytes = 0;
  for (const auto& entry : listing.games)
    text_bytes += GameRecords::text_bytes(entry.name, entry.id, full_name(entry));
  games.reserve(listing.games.size(), text_bytes);
  for (const auto& entry : listing.games) games.add(entry.name, entry.id, full_name(entry));
  return true;
}

void RomList::skip_listed(const std::string& path, const std::string& name,
                          const std::string& listed_as) const {
  // An empty relative path stands for the root.
  const std::string other =
      listed_as.empty() ? root_folder_path_ : root_folder_path_ + "/" + listed_as;
  g_debug("RomList:96: skipping '%s/%s': the scan lists that folder as '%s' already", path.c_str(),
          name.c_str(), other.c_str());
}

bool RomList::takes_folder(const std::string& path, const std::string& here,
                           const std::string& name, const RomScanner::FolderKey& key) {
  if (cache_folder_key_ && key == *cache_folder_key_) {
    g_debug("RomList:103: skipping '%s/%s': it holds the game list cache", path.c_str(),
            name.c_str());
    return false;
  }
  const std::string child = here.empty() ? name : here + "/" + name;
  // The scanner offers real directories before links, and links by name: with a directory Action
  // and a link A to it, Action is taken and A skipped.
  if (auto twin = listing_.find(key); twin != listing_.end()) {
    skip_listed(path, name, twin->second);
    return false;
  }
  // With here "a" and name "x", an earlier "b/x" that still leads to this folder wins, while "a/x"
  // or "a/y/x" gives way. The root listing takes over every earlier place. The "/" in the prefix
  // test keeps "ab/x" from counting as below "a".
  if (auto found = listed_.find(key); found != listed_.end()) {
    const std::string& other = found->second;
    // Listed at this very place before, or below this folder (whose old listing this one
    // replaces), or no longer there: this listing takes it.
    const bool replaced = other == child || here.empty() ||
                          other.compare(0, here.size() + 1, here + "/") == 0 ||
                          RomScanner::folder_key(root_folder_path_ + "/" + other) != key;
    if (!replaced) {
      skip_listed(path, name, other);
      return false;
    }
  }
  // Goes to listing_ only, since the scan may still fail.
  listing_.emplace(key, child);
  return true;
}

std::shared_ptr<SpawningResult> RomList::run_game(GameItem& game) {
  std::shared_ptr<Programs::ProgramSettings> settings;
  // Also fills settings, which are passed on to the start below.
  auto program = game.get_program(&settings);
  if (!program) {
    gchar* message = g_strdup_printf("No program found to run '%s'.", game.get_name().c_str());
    std::string text(message);
    g_free(message);
    return error_result(text);
  }
  auto platform = game.platform();
  g_return_val_if_fail(platform != nullptr, nullptr);
  return run_platform_program_with_premount(*platform, *program, settings, get_full_path(game));
}

}  // namespace Data::GameList
