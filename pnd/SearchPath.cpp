/*
 * Turns a colon-separated search path into the existing folders it names and looks entries up
 * along them. Each element goes through home expansion, wildcard expansion and the folder test in
 * turn, and the elements keep their order, which decides which of two matches a lookup returns. A
 * separate check judges whether an id can serve as a folder name.
 */
#include "pnd/SearchPath.h"

#include <glib.h>
#include <glibmm/miscutils.h>
#include <glob.h>

#include <algorithm>

namespace LibPnd {

namespace {

std::vector<std::string> split_colons(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto end = text.find(':', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// A "~name" element is left as it stands, since just the current user's home is expanded;
// substr(1) keeps the slash after the "~".
std::string expand_home(const std::string& element) {
  if (element == "~") return Glib::get_home_dir();
  if (element.rfind("~/", 0) == 0) return Glib::get_home_dir() + element.substr(1);
  return element;
}

// Only "*" is a wildcard: the other characters glob(3) gives a meaning are escaped.
std::string glob_pattern(const std::string& element) {
  std::string pattern;
  for (char c : element) {
    if (c == '?' || c == '[' || c == ']' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern;
}

std::vector<std::string> expand_element(const std::string& element) {
  if (element.find('*') == std::string::npos) return {element};
  glob_t matches{};
  std::vector<std::string> result;
  if (glob(glob_pattern(element).c_str(), GLOB_NOSORT, nullptr, &matches) == 0) {
    for (size_t i = 0; i < matches.gl_pathc; ++i) result.emplace_back(matches.gl_pathv[i]);
  }
  globfree(&matches);
  // glob's own sorting follows the locale, so it is switched off above and the names are sorted by
  // byte here.
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace

std::vector<std::string> expand_search_path(const std::string& searchpath) {
  std::vector<std::string> folders;
  for (const auto& element : split_colons(searchpath)) {
    if (element.empty()) continue;
    for (auto& folder : expand_element(expand_home(element))) {
      if (g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) folders.push_back(std::move(folder));
    }
  }
  return folders;
}

std::optional<std::string> locate_in_search_path(const std::string& searchpath,
                                                 const std::string& filename) {
  for (const auto& folder : expand_search_path(searchpath)) {
    auto candidate = folder + "/" + filename;
    if (g_file_test(candidate.c_str(), G_FILE_TEST_EXISTS)) return candidate;
  }
  return std::nullopt;
}

bool is_safe_id(const std::string& id) {
  if (id.empty() || id == "." || id == "..") return false;
  return std::none_of(id.begin(), id.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace LibPnd
