/*
 * Small file and text helpers for tests: writing files, splitting recorded text and listing a
 * folder tree.
 */
#include "testsupport/TestFiles.h"

#include <glib/gstdio.h>
#include <glibmm/fileutils.h>

#include <filesystem>

namespace TestSupport {

void write_file(const std::string& path, const std::string& text, bool executable) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  Glib::file_set_contents(path, text);
  if (executable) g_chmod(path.c_str(), 0755);
}

std::vector<std::string> split_nul(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // "a\0\0b" gives "a" and an empty part; "b" is dropped because no NUL ends it.
  for (auto end = text.find('\0'); end != std::string::npos; end = text.find('\0', start)) {
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::set<std::string> listing(const std::string& root) {
  std::set<std::string> names;
  // The set sorts the names, so the unspecified iteration order of the directory doesn't reach the
  // tests.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    names.insert(std::filesystem::relative(entry.path(), root).string());
  return names;
}

}  // namespace TestSupport
