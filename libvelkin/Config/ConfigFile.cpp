#include "libvelkin/Config/ConfigFile.h"

#include "pnd/Library.h"

#include <glib.h>
#include <glibmm/keyfile.h>

#include <algorithm>
#include <vector>

namespace Pandora::Config {

namespace {

// Only this many entries of the package library's file-name table are looked at.
constexpr size_t kFilenameTableSize = 6;

std::vector<std::string> split_colons(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const auto end = text.find(':', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

ConfigFile::ConfigFile(Source source)
    : handle_(std::move(source.handle)), fullpath_(std::move(source.fullpath)) {}

ConfigFile::~ConfigFile() = default;

ConfigFile::Source ConfigFile::from_path(const std::string& fullpath) {
  if (!g_file_test(fullpath.c_str(), G_FILE_TEST_EXISTS)) {
    throw Glib::KeyFileError(Glib::KeyFileError::NOT_FOUND,
                             "The config file '" + fullpath + "' was not found.");
  }
  auto handle = LibPnd::Library::get().conf_fetch_by_path(fullpath);
  if (!handle) {
    throw Glib::KeyFileError(Glib::KeyFileError::PARSE,
                             "Error parsing config file '" + fullpath + "'.");
  }
  return {std::move(handle), fullpath};
}

ConfigFile::Source ConfigFile::from_filename(const std::string& filename) {
  const std::string searchpath = LibPnd::Library::get().conf_query_searchpath();
  for (const auto& folder : split_colons(searchpath)) {
    const std::string candidate = folder + "/" + filename;
    if (g_file_test(candidate.c_str(), G_FILE_TEST_EXISTS)) return from_path(candidate);
  }
  throw Glib::KeyFileError(
      Glib::KeyFileError::NOT_FOUND,
      "No config file named '" + filename + "' was found in the searchpath '" + searchpath + "'.");
}

ConfigFile::Source ConfigFile::from_file_id(int file_id) {
  const auto& table = LibPnd::Library::get().conf_filenames();
  const auto end =
      table.begin() + static_cast<std::ptrdiff_t>(std::min(table.size(), kFilenameTableSize));
  const auto found = std::find_if(table.begin(), end, [file_id](const LibPnd::ConfFilename& entry) {
    return entry.file_id == file_id;
  });
  if (found == end) {
    throw Glib::KeyFileError(Glib::KeyFileError::KEY_NOT_FOUND,
                             "No config filename was found for the given file id.");
  }
  return from_filename(found->filename);
}

std::string ConfigFile::get_string(const std::string& key, const std::string& default_value) const {
  if (!handle_) return default_value;
  const auto value = LibPnd::Library::get().conf_get_as_char(*handle_, key);
  return value && !value->empty() ? *value : default_value;
}

int ConfigFile::get_int(const std::string& key, int default_value) const {
  if (!handle_) return default_value;
  return LibPnd::Library::get().conf_get_as_int_d(*handle_, key, default_value);
}

void ConfigFile::set_string(const std::string& key, const std::string& value) {
  if (!handle_) return;
  LibPnd::Library::get().conf_set_char(*handle_, key, value);
  dirty_ = true;
}

void ConfigFile::set_int(const std::string& key, int value) {
  if (!handle_) return;
  LibPnd::Library::get().conf_set_int(*handle_, key, value);
  dirty_ = true;
}

bool ConfigFile::write() {
  if (!handle_) return false;
  if (!dirty_) return true;
  if (!LibPnd::Library::get().conf_write(*handle_, fullpath_)) return false;
  dirty_ = false;
  return true;
}

}  // namespace Pandora::Config
