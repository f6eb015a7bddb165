/*
 * Gives a test its own folder, created in the constructor and deleted in the destructor. Creation
 * and the static helpers throw when they fail, so a test stops early, whereas the destructor
 * swallows errors because it must not throw.
 */
#include "pnd/testing/TempDir.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <filesystem>
#include <stdexcept>

namespace LibPnd {

TempDir::TempDir() {
  GError* error = nullptr;
  gchar* made = g_dir_make_tmp("zorvane-test-XXXXXX", &error);
  if (!made) {
    // The text is copied first because g_error_free releases the message with the error.
    std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error("cannot make a temporary folder: " + message);
  }
  path_ = made;
  g_free(made);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave folders without write permission behind.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::none, ignored)) {
    // Links are left out because permissions() follows them and would change a folder elsewhere.
    // The bits are added before the iterator descends into the folder.
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write_file(const std::string& path, const std::string& text) {
  make_folder(Glib::path_get_dirname(path));
  Glib::file_set_contents(path, text);
}

void TempDir::make_folder(const std::string& path) {
  if (g_mkdir_with_parents(path.c_str(), 0755) != 0) {
    throw std::runtime_error("cannot make the folder " + path);
  }
}

void TempDir::make_executable(const std::string& path) {
  if (g_chmod(path.c_str(), 0755) != 0) throw std::runtime_error("cannot chmod " + path);
}

}  // namespace LibPnd
