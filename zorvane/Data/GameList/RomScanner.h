#pragma once

#include <glibmm/regex.h>

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Data::GameList {

// Lists one ROM folder: its visible subfolders and the files that count as games, with the
// display names people see. One directory listing and one pattern run per folder; names sorted
// once by precomputed collation keys.
class RomScanner {
 public:
  struct FolderEntry {
    std::string id;    // the name on disk
    std::string name;  // what the screen shows
  };
  struct GameEntry {
    std::string id;  // the file name on disk, as it is (launching needs the exact bytes)
    std::string name;
    std::optional<std::string> full_name;  // only where another game shows the same name
  };
  // Identifies a folder however it was reached (through links or not).
  struct FolderKey {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderKey&) const = default;
  };
  struct FolderKeyHash {
    std::size_t operator()(const FolderKey& key) const {
      return std::hash<ino_t>()(key.inode) ^ (std::hash<dev_t>()(key.device) << 1);
    }
  };
  struct Listing {
    std::vector<FolderEntry> folders;
    std::vector<GameEntry> games;
    FolderKey key;  // of the listed folder
  };
  // Asked for each subfolder that a listing finds (its name on disk and its key) whether the
  // listing takes it in.
  using FolderFilter = std::function<bool(const std::string& name, const FolderKey& key)>;

  // extensions as the user typed them ("zip, 7z", ".smc;.sfc", "smc sfc"); none: every file.
  explicit RomScanner(const std::string& extensions);
  RomScanner(const RomScanner&) = delete;
  RomScanner& operator=(const RomScanner&) = delete;

  bool has_pattern() const { return static_cast<bool>(pattern_); }

  // Lists path into listing; false (and an empty listing) when it cannot be listed. Subfolders
  // that are the folder itself or lie above it on disk are left out with a debug line, so a link
  // cannot lead the listing back up. Every other subfolder is offered to filter, real folders
  // before links and links in name order, so that of several ways to one folder the folder's
  // own name comes first; the filter is called only once the folder was read to its end.
  bool list(const std::string& path, Listing& listing, const FolderFilter& filter = {}) const;

  // The positions in names of the games, in their order: one pattern run over all names.
  std::vector<std::size_t> select_games(const std::vector<std::string>& names) const;

  // The key of the folder at path (following links), or none when it cannot be read.
  static std::optional<FolderKey> folder_key(const std::string& path);

  // "01 - Super_Mario_(U)_[!].smc" gives "Super Mario"; "" for a name that is only tags.
  static std::string display_name(const std::string& file_name);
  // The file name without its extension, for telling games of one display name apart.
  static std::string full_name(const std::string& file_name);
  // A folder's name as shown: "_" as blanks.
  static std::string folder_display_name(const std::string& folder_name);

  // The extension pattern's text for extensions, or none when they name no extension.
  static std::optional<std::string> extension_pattern(const std::string& extensions);

 private:
  // Takes the selected names out of file_names.
  void make_games(std::vector<std::string>& file_names, const std::vector<std::size_t>& selected,
                  std::vector<GameEntry>& games) const;

  Glib::RefPtr<Glib::Regex> pattern_;
};

}  // namespace Data::GameList
