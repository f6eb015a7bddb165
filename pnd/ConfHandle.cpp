/*
 * Turns configuration text into entries and back. The entries sit in a vector that keeps file
 * order, with a map from key to vector position beside it for lookup. parse() hands each setting
 * to set(), which appends a new key or overwrites a known one in place. The positions stay right
 * because entries are not removed or reordered.
 */
#include "pnd/ConfHandle.h"

#include <glib.h>
#include <glibmm/fileutils.h>

#include <algorithm>

namespace LibPnd {

namespace {

std::string trimmed(const std::string& text) {
  // The "\r" takes care of files with CRLF line ends, which parse() splits at "\n" alone.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool is_key_char(char c) { return g_ascii_isalnum(c) || c == '_' || c == '.' || c == '-'; }

}  // namespace

ConfHandle::ConfHandle(std::vector<Entry> entries) : entries_(std::move(entries)) {
  index_.reserve(entries_.size());
  // emplace leaves a known key alone, so of a=1 and a=2 the index points to a=1.
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

std::unique_ptr<ConfHandle> ConfHandle::read(const std::string& path) {
  std::string text;
  try {
    text = Glib::file_get_contents(path);
  } catch (const Glib::FileError&) {
    return nullptr;
  }
  return parse(text);
}

std::unique_ptr<ConfHandle> ConfHandle::parse(const std::string& text) {
  auto handle = std::make_unique<ConfHandle>();
  std::string::size_type start = 0;
  // start moves past each line's end, so the loop finishes at size() + 1 even without a final
  // newline; empty text counts as one blank line and gives an empty handle.
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // The first "=" splits the line: "a = b=c" gives the value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string::npos) return nullptr;
    const std::string key = trimmed(line.substr(0, equals));
    if (!is_valid_key(key)) return nullptr;
    // A key that repeats in a file keeps its first place but takes the last value.
    handle->set(key, trimmed(line.substr(equals + 1)));
  }
  return handle;
}

bool ConfHandle::is_valid_key(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), is_key_char);
}

const std::string* ConfHandle::find(const std::string& key) const {
  const auto found = index_.find(key);
  return found != index_.end() ? &entries_[found->second].second : nullptr;
}

void ConfHandle::set(const std::string& key, std::string value) {
  // The current size is the position the new entry gets when it is appended below.
  const auto [found, added] = index_.try_emplace(key, entries_.size());
  if (added) {
    entries_.emplace_back(key, std::move(value));
  } else {
    entries_[found->second].second = std::move(value);
  }
}

bool ConfHandle::write(const std::string& path) const {
  // The full text is put together and checked before the file is touched, so a bad last entry
  // costs nothing of the old contents.
  std::string text;
  for (const auto& [key, value] : entries_) {
    // A line break would end the value early and turn its rest into lines of their own.
    if (!is_valid_key(key) || value.find_first_of("\r\n") != std::string::npos) return false;
    text += key + " = " + value + "\n";
  }
  try {
    Glib::file_set_contents(path, text);
  } catch (const Glib::FileError&) {
    return false;
  }
  return true;
}

}  // namespace LibPnd
