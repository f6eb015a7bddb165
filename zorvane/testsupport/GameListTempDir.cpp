/*
 * Makes a temporary folder for a test, with helpers that create, read and look up entries by
 * relative path, and deletes it all in the destructor.
 */
#include "testsupport/GameListTempDir.h"

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

GameListTempDir::GameListTempDir() {
  gchar* made = g_dir_make_tmp("zorvane-gamelist-XXXXXX", nullptr);
  if (made == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = made;
  g_free(made);
}

GameListTempDir::~GameListTempDir() {
  std::error_code ignored;
  // A test may have taken the owner's rights from the folder, and without them its entries could
  // not be removed. Rights are added to this top folder only, not to those below.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string GameListTempDir::operator/(const std::string& relative) const {
  return path_ + "/" + relative;
}

void GameListTempDir::write_file(const std::string& relative, const std::string& text) const {
  const fs::path file = fs::path(path_) / relative;
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of the statement, so the text can be read back at
  // once.
  std::ofstream(file, std::ios::binary) << text;
}

void GameListTempDir::make_folder(const std::string& relative) const {
  fs::create_directories(fs::path(path_) / relative);
}

std::string GameListTempDir::read_file(const std::string& relative) const {
  std::ifstream in(fs::path(path_) / relative, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool GameListTempDir::exists(const std::string& relative) const {
  // Looks at the link itself, so a dangling link exists here, while read_file gives "<missing>"
  // for it.
  return fs::exists(fs::symlink_status(fs::path(path_) / relative));
}
