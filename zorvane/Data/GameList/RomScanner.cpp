#include "Data/GameList/RomScanner.h"

#include "Data/Utility.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>

// The listing calls readdir and fstatat itself; with a 32-bit off_t they fail on every file of
// 2 GiB or more, and on 32-bit ARM under qemu on every entry. The build defines _FILE_OFFSET_BITS.
static_assert(sizeof(off_t) == 8, "ROM listings need large-file support (_FILE_OFFSET_BITS=64)");

namespace Data::GameList {

namespace {

using CompileFlags = Glib::Regex::CompileFlags;
using MatchFlags = Glib::Regex::MatchFlags;

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// File names are bytes; the screen and the patterns need UTF-8.
std::string make_valid(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  std::unique_ptr<gchar, decltype(&g_free)> valid(
      g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), &g_free);
  return valid.get();
}

// The folder's own key and those of every folder above it on disk, up to the file system's root.
std::vector<RomScanner::FolderKey> keys_up_from(int dir_fd, RomScanner::FolderKey own) {
  std::vector<RomScanner::FolderKey> keys{own};
  int fd = dup(dir_fd);
  // The depth bounds the walk should ".." ever fail to reach a fixed point.
  for (int depth = 0; fd >= 0 && depth < 4096; ++depth) {
    const int parent = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    fd = parent;
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) break;
    const RomScanner::FolderKey key{info.st_dev, info.st_ino};
    if (key == keys.back()) break;
    keys.push_back(key);
  }
  if (fd >= 0) close(fd);
  return keys;
}

std::string underscores_as_blanks(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// Compiled once for the process and never released: every listing uses them.
const Glib::RefPtr<Glib::Regex>* shared_regex(const char* pattern, const char* debug_prefix) {
  try {
    return new Glib::RefPtr<Glib::Regex>(Glib::Regex::create(pattern, CompileFlags::OPTIMIZE));
  } catch (const Glib::Error& error) {
    g_debug("%s%s", debug_prefix, error.what());
    return nullptr;
  }
}

const Glib::RefPtr<Glib::Regex>* display_name_regex() {
  static const auto* regex =
      shared_regex(R"((^\d* ?- ?)|(\([\w \.]*\)|\[.*\]| *?)*\.\w*$)",
                   "RomList:86: Regex error while generating rom display name: ");
  return regex;
}

const Glib::RefPtr<Glib::Regex>* full_name_regex() {
  static const auto* regex =
      shared_regex(R"( *?\.\w*$)", "RomList:97: Regex error while generating rom display name: ");
  return regex;
}

std::string strip(const std::string& text, const Glib::RefPtr<Glib::Regex>* regex,
                  const char* debug_prefix) {
  std::string name = underscores_as_blanks(make_valid(text));
  if (regex == nullptr) return name;
  try {
    return (*regex)->replace_literal(name.c_str(), 0, "", MatchFlags::DEFAULT);
  } catch (const Glib::Error& error) {
    g_debug("%s%s", debug_prefix, error.what());
    return name;
  }
}

// Printable ASCII without line feeds: nearly every ROM name. For these the two name expressions
// are followed by hand below, with the very results of the expressions and a fraction of the cost.
bool is_plain_ascii(const std::string& text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

bool is_word(char c) { return g_ascii_isalnum(c) || c == '_'; }

// The dot of "\.\w*$": the last dot, when only word characters follow it.
std::size_t extension_dot(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return dot;
  for (std::size_t i = dot + 1; i < name.size(); ++i)
    if (!is_word(name[i])) return std::string::npos;
  return dot;
}

// The display-name expression on a plain name whose underscores are blanks already.
std::string plain_display_name(const std::string& name) {
  const std::size_t size = name.size();
  // "^\d* ?- ?": a leading number with its dash.
  std::size_t begin = 0;
  std::size_t i = 0;
  while (i < size && g_ascii_isdigit(name[i])) ++i;
  if (i < size && name[i] == ' ') ++i;
  if (i < size && name[i] == '-') {
    ++i;
    if (i < size && name[i] == ' ') ++i;
    begin = i;
  }
  // "(\([\w \.]*\)|\[.*\]| *?)*\.\w*$": from the leftmost place where the rest is tags and
  // blanks up to the extension. run[q - begin]: name[q, dot) is such a run.
  const std::size_t dot = extension_dot(name);
  if (dot == std::string::npos || dot < begin) return name.substr(begin);
  std::vector<char> run(dot - begin + 1, 0);
  run[dot - begin] = 1;
  bool closes_a_run = false;  // some "]" after q is followed by a run
  std::size_t end = dot;
  for (std::size_t q = dot; q-- > begin;) {
    bool is_run = false;
    if (name[q] == ' ') {
      is_run = run[q + 1 - begin] != 0;
    } else if (name[q] == '(') {
      std::size_t r = q + 1;
      while (r < dot && (is_word(name[r]) || name[r] == ' ' || name[r] == '.')) ++r;
      is_run = r < dot && name[r] == ')' && run[r + 1 - begin] != 0;
    } else if (name[q] == '[') {
      is_run = closes_a_run;
    }
    run[q - begin] = is_run ? 1 : 0;
    if (name[q] == ']' && run[q + 1 - begin] != 0) closes_a_run = true;
    if (is_run) end = q;
  }
  return name.substr(begin, end - begin);
}

// The full-name expression " *?\.\w*$" on a plain name whose underscores are blanks already.
std::string plain_full_name(const std::string& name) {
  std::size_t end = extension_dot(name);
  if (end == std::string::npos) return name;
  while (end > 0 && name[end - 1] == ' ') --end;
  return name.substr(0, end);
}

}  // namespace

RomScanner::RomScanner(const std::string& extensions) {
  auto pattern = extension_pattern(extensions);
  if (!pattern) return;
  try {
    pattern_ = Glib::Regex::create(pattern->c_str(),
                                   CompileFlags::CASELESS | CompileFlags::MULTILINE |
                                       CompileFlags::OPTIMIZE | CompileFlags::NEWLINE_LF,
                                   MatchFlags::NEWLINE_LF);
  } catch (const Glib::Error& error) {
    g_debug("RomList:219: Error creating file extension regex: %s", error.what());
  }
}

std::optional<std::string> RomScanner::extension_pattern(const std::string& extensions) {
  std::vector<std::string> pieces;
  std::unique_ptr<gchar*, decltype(&g_strfreev)> split(
      g_strsplit_set(extensions.c_str(), " .;,", -1), &g_strfreev);
  for (gchar** piece = split.get(); *piece != nullptr; ++piece) {
    g_strstrip(*piece);
    if (**piece != '\0') pieces.emplace_back(*piece);
  }
  if (pieces.empty()) return std::nullopt;
  if (pieces.size() == 1) return "\\." + pieces.front() + "$";
  std::string joined = "\\.(";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += '|';
    joined += pieces[i];
  }
  return joined + ")$";
}

std::optional<RomScanner::FolderKey> RomScanner::folder_key(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FolderKey{info.st_dev, info.st_ino};
}

std::string RomScanner::display_name(const std::string& file_name) {
  if (is_plain_ascii(file_name)) return plain_display_name(underscores_as_blanks(file_name));
  return strip(file_name, display_name_regex(),
               "RomList:86: Regex error while generating rom display name: ");
}

std::string RomScanner::full_name(const std::string& file_name) {
  if (is_plain_ascii(file_name)) return plain_full_name(underscores_as_blanks(file_name));
  return strip(file_name, full_name_regex(),
               "RomList:97: Regex error while generating rom display name: ");
}

std::string RomScanner::folder_display_name(const std::string& folder_name) {
  return underscores_as_blanks(make_valid(folder_name));
}

bool RomScanner::list(const std::string& path, Listing& listing, const FolderFilter& filter) const {
  listing.folders.clear();
  listing.games.clear();
  listing.key = {};
  DirHandle dir(opendir(path.c_str()));
  if (!dir) return false;
  const int dir_fd = dirfd(dir.get());
  struct stat own {};
  if (fstat(dir_fd, &own) != 0) return false;
  listing.key = {own.st_dev, own.st_ino};

  struct Found {
    std::string name;
    FolderKey key;
    std::size_t position;  // in the folder's own order
  };
  std::vector<std::string> file_names;
  std::vector<Found> directories;
  std::vector<Found> links;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) return false;
      break;
    }
    const char* name = entry->d_name;
    if (name[0] == '.') continue;
    if (entry->d_type == DT_REG) {
      file_names.emplace_back(name);
      continue;
    }
    // Directories (for their keys), links (followed) and entries of file systems without types
    // cost a stat; plain files do not.
    if (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
    struct stat info {};
    if (fstatat(dir_fd, name, &info, 0) != 0) continue;
    if (S_ISREG(info.st_mode)) {
      file_names.emplace_back(name);
    } else if (S_ISDIR(info.st_mode)) {
      auto& found = entry->d_type == DT_LNK ? links : directories;
      found.push_back(
          {name, FolderKey{info.st_dev, info.st_ino}, directories.size() + links.size()});
    }
  }

  std::sort(links.begin(), links.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  directories.insert(directories.end(), std::make_move_iterator(links.begin()),
                     std::make_move_iterator(links.end()));
  std::vector<FolderKey> above;
  if (!directories.empty()) above = keys_up_from(dir_fd, listing.key);
  std::vector<Found*> taken;
  taken.reserve(directories.size());
  for (auto& found : directories) {
    if (std::find(above.begin(), above.end(), found.key) != above.end()) {
      g_debug("RomScanner:157: skipping '%s/%s': the scan is already inside it", path.c_str(),
              found.name.c_str());
      continue;
    }
    if (!filter || filter(found.name, found.key)) taken.push_back(&found);
  }
  // Folders that show the same name keep the folder's own order.
  std::sort(taken.begin(), taken.end(),
            [](const Found* a, const Found* b) { return a->position < b->position; });
  std::vector<FolderEntry> folders;
  folders.reserve(taken.size());
  for (Found* found : taken) {
    std::string name = folder_display_name(found->name);
    folders.push_back({std::move(found->name), std::move(name)});
  }

  Utility::sort_by_name(folders, [](const FolderEntry& folder) { return folder.name.c_str(); });
  make_games(file_names, select_games(file_names), listing.games);
  listing.folders = std::move(folders);
  return true;
}

std::vector<std::size_t> RomScanner::select_games(const std::vector<std::string>& names) const {
  std::vector<std::size_t> selected;
  if (!pattern_) {
    selected.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) selected[i] = i;
    return selected;
  }
  // One text, one line per name; a match counts for the name whose line it ends.
  std::string text;
  std::vector<std::size_t> line_ends;
  line_ends.reserve(names.size());
  std::size_t length = 0;
  for (const auto& name : names) length += name.size() + 1;
  text.reserve(length);
  for (const auto& name : names) {
    if (g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr))
      text += name;
    else
      text += make_valid(name);
    line_ends.push_back(text.size());
    text += '\n';
  }
  try {
    Glib::MatchInfo match;
    pattern_->match(text.c_str(), match);
    std::size_t next = 0;
    while (match.matches() && next < line_ends.size()) {
      int start = 0;
      int end = 0;
      if (match.fetch_pos(0, start, end)) {
        const auto match_end = static_cast<std::size_t>(end);
        while (next < line_ends.size() && line_ends[next] < match_end) ++next;
        // A match inside a name (one that holds a line feed) does not make it a game.
        if (next < line_ends.size() && line_ends[next] == match_end) selected.push_back(next++);
      }
      match.next();
    }
  } catch (const Glib::Error& error) {
    g_debug("RomList:157: Error during file extension matching: %s", error.what());
  }
  return selected;
}

void RomScanner::make_games(std::vector<std::string>& file_names,
                            const std::vector<std::size_t>& selected,
                            std::vector<GameEntry>& games) const {
  std::vector<GameEntry> found;
  found.reserve(selected.size());
  for (std::size_t index : selected) {
    std::string name = display_name(file_names[index]);
    if (name.empty()) continue;
    found.push_back({std::move(file_names[index]), std::move(name), std::nullopt});
  }
  std::vector<std::string> keys;
  const auto order = Utility::order_by_name(
      found, [](const GameEntry& game) { return game.name.c_str(); }, keys);
  // Games that show the same name have the same key, so they stand together in the order; every
  // game whose name another game of the folder shows too shows its full name.
  for (std::size_t run = 0; run < order.size();) {
    std::size_t end = run + 1;
    while (end < order.size() && keys[order[end]] == keys[order[run]]) ++end;
    if (end - run > 1) {
      std::unordered_map<std::string_view, std::size_t> count;
      for (std::size_t i = run; i < end; ++i) ++count[found[order[i]].name];
      for (std::size_t i = run; i < end; ++i) {
        GameEntry& game = found[order[i]];
        if (count[game.name] > 1) game.full_name = full_name(game.id);
      }
    }
    run = end;
  }
  games.reserve(found.size());
  for (std::size_t position : order) games.push_back(std::move(found[position]));
}

}  // namespace Data::GameList
