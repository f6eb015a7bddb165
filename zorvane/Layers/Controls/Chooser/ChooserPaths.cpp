/*
 * Does the path and file name work of the choosers with strings alone; the caller supplies the
 * tests for whether a folder or file exists. Paths are first brought to one lexical form, and the
 * functions that find a starting folder or a parent rely on that form to stay within the root. For
 * files, an extensions text becomes a pattern, the pattern a compiled expression, and the
 * expression a filter over names. No expression at any stage means that no name is filtered out.
 */
#include "Layers/Controls/Chooser/ChooserPaths.h"

#include <glib.h>
#include <glibmm/miscutils.h>

namespace Layers::Controls::Chooser {

// "/a/../../b//c/" gives "/b/c": the first ".." removes "a", the second finds nothing left and is
// dropped because the path is absolute. A relative "../a/../.." gives "../..", since leading ".."
// parts must be kept there.
std::string ChooserPaths::normalise(const std::string& path) {
  const bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The test is <= so that an empty path still takes one round; it leaves no parts and comes out
  // as ".".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == ".") {
      // nothing to keep
    } else if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);
      }
    } else {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  if (parts.empty()) return absolute ? "/" : ".";
  std::string result;
  for (const auto& part : parts) {
    if (absolute || !result.empty()) result.push_back('/');
    result.append(part);
  }
  return result;
}

bool ChooserPaths::is_inside(const std::string& path, const std::string& root) {
  const std::string p = normalise(path);
  const std::string r = normalise(root);
  if (p == r) return true;
  // The general test below would look for a second "/" at index 1, which no normalised path has. A
  // relative path does not count as inside "/".
  if (r == "/") return p.front() == '/';
  // For the root "/media/roms", 11 characters long, "/media/roms2" has '2' at index 11 and is
  // refused.
  return p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/';
}

std::string ChooserPaths::choose_root(const std::optional<std::string>& path,
                                      const IsFolder& is_folder) {
  if (path && !path->empty() && is_folder(*path)) return normalise(*path);
  return "/";
}

std::string ChooserPaths::first_file_list_key(const std::string& key, const std::string& root,
                                              const IsFolder& is_folder, const Exists& exists) {
  // Lexical form, so that a ".." or a link's ".." cannot lead the list outside the root.
  std::string current = normalise(key);
  // Each round climbs one component, so this ends at the root at the latest.
  while (true) {
    if (!is_inside(current, root)) return normalise(root);
    // The folder test comes before the existence test, because an existing folder must be returned
    // itself and not its parent.
    if (is_folder(current)) return current;
    if (exists(current)) return normalise(Glib::path_get_dirname(current));
    current = normalise(Glib::path_get_dirname(current));
  }
}

std::string ChooserPaths::first_folder_list_key(const std::string& key, const std::string& root,
                                                const IsFolder& is_folder) {
  std::string current = normalise(key);
  while (true) {
    // Checked again on each round, so climbing past the root returns the root.
    if (!is_inside(current, root)) return normalise(root);
    if (is_folder(current)) return current;
    current = normalise(Glib::path_get_dirname(current));
  }
}

std::string ChooserPaths::parent_key(const std::string& path, const std::string& root) {
  const std::string normalised = normalise(path);
  // The root and anything outside it give the root, which keeps going back from leaving it.
  if (!is_inside(normalised, root) || normalised == normalise(root)) return normalise(root);
  return Glib::path_get_dirname(normalised);
}

// "smc, sfc .zip" becomes \.(smc|sfc|zip)$ and a lone "zip" becomes \.zip$. Two separators in a
// row flush an empty part, which is dropped.
std::optional<std::string> ChooserPaths::extension_pattern(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&parts, &part] {
    // Tabs and line breaks are not separators, so they are trimmed from the ends of each part
    // here.
    const auto first = part.find_first_not_of(" \t\n\r\f\v");
    const auto last = part.find_last_not_of(" \t\n\r\f\v");
    if (first != std::string::npos) parts.push_back(part.substr(first, last - first + 1));
    part.clear();
  };
  for (char c : *text) {
    if (c == ' ' || c == '.' || c == ';' || c == ',') {
      flush();
    } else {
      part += c;
    }
  }
  // The last part has no separator after it and would be lost without this call.
  flush();
  if (parts.empty()) return std::nullopt;
  if (parts.size() == 1) return "\\." + parts.front() + "$";
  std::string pattern = "\\.(";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) pattern += '|';
    pattern += parts[i];
  }
  return pattern + ")$";
}

Glib::RefPtr<Glib::Regex> ChooserPaths::compile_extension_pattern(
    const std::optional<std::string>& pattern) {
  if (!pattern) return {};
  // Each name is matched alone, so "$" must be the name's real end: a line feed inside a name
  // never ends it.
  try {
    return Glib::Regex::create(pattern->c_str(), Glib::Regex::CompileFlags::CASELESS |
                                                     Glib::Regex::CompileFlags::DOLLAR_ENDONLY |
                                                     Glib::Regex::CompileFlags::OPTIMIZE |
                                                     Glib::Regex::CompileFlags::NEWLINE_LF);
  } catch (const Glib::Error& error) {
    // The empty result reads as no filter, so after a bad pattern the list shows all names.
    g_debug("FileChooser:104: Error creating file extension regex: %s", error.what());
    return {};
  }
}

std::vector<std::string> ChooserPaths::filter_file_names(
    const std::vector<std::string>& names, const Glib::RefPtr<Glib::Regex>& expression) {
  if (!expression) return names;
  std::vector<std::string> kept;
  for (const auto& name : names) {
    // GLib wants the error pointer to be null before each call, so it is declared inside the loop.
    // A match that ends in an error returns false: the name is left out and the loop goes on.
    GError* error = nullptr;
    if (g_regex_match_full(expression->gobj(), name.c_str(), -1, 0, G_REGEX_MATCH_NEWLINE_LF,
                           nullptr, &error)) {
      kept.push_back(name);
    }
    if (error) {
      g_debug("FileSelector:95: Error during file extension matching: %s", error->message);
      g_error_free(error);
    }
  }
  return kept;
}

}  // namespace Layers::Controls::Chooser
