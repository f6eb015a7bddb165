/*
 * Builds a temporary root with an install and a configuration folder, and makes the latter the
 * working directory, so that relative paths used by the program land there. The public methods
 * join a relative name to one of the two folders and pass it to the file helpers below. The
 * working directory belongs to the whole process, so trees that overlap must be destroyed in
 * reverse order.
 */
#include "testsupport/HarnessTree.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <glibmm/miscutils.h>
#include <unistd.h>

#include "DevicePaths.h"
#include "Data/Utility.h"

namespace {

void write_file(const std::string& path, const std::string& text) {
  std::string folder = Glib::path_get_dirname(path);
  g_mkdir_with_parents(folder.c_str(), 0755);
  GError* error = nullptr;
  // The length is passed along, so text with zero bytes is written whole. A failure is logged and
  // the caller is not told.
  if (!g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), &error)) {
    g_critical("HarnessTree: %s", error->message);
    g_error_free(error);
  }
}

// Deletes depth first, because g_rmdir removes only an empty folder. Results are not checked, so
// whatever cannot be deleted stays behind.
void remove_tree(const std::string& path) {
  GDir* dir = g_dir_open(path.c_str(), 0, nullptr);
  if (dir) {
    while (const char* name = g_dir_read_name(dir)) {
      std::string child = Glib::build_filename(path, name);
      // The folder test follows links, hence the second test: a link to a folder is unlinked
      // itself, and the files it leads to outside the tree are kept.
      if (g_file_test(child.c_str(), G_FILE_TEST_IS_DIR) &&
          !g_file_test(child.c_str(), G_FILE_TEST_IS_SYMLINK))
        remove_tree(child);
      else
        g_unlink(child.c_str());
    }
    g_dir_close(dir);
  }
  g_rmdir(path.c_str());
}

// Merges source into target: files of the same name are overwritten, others stay. A source that
// cannot be opened leaves just the target folder.
void copy_tree(const std::string& source, const std::string& target) {
  g_mkdir_with_parents(target.c_str(), 0755);
  GDir* dir = g_dir_open(source.c_str(), 0, nullptr);
  if (!dir) return;
  while (const char* name = g_dir_read_name(dir)) {
    std::string from = Glib::build_filename(source, name);
    std::string to = Glib::build_filename(target, name);
    // Links are followed here, so a linked folder is copied as a real one.
    if (g_file_test(from.c_str(), G_FILE_TEST_IS_DIR)) {
      copy_tree(from, to);
      continue;
    }
    gchar* text = nullptr;
    gsize length = 0;
    // Files that cannot be read are skipped silently. Only contents are copied, not permissions.
    if (g_file_get_contents(from.c_str(), &text, &length, nullptr)) {
      write_file(to, std::string(text, length));
      g_free(text);
    }
  }
  g_dir_close(dir);
}

}  // namespace

HarnessTree::HarnessTree() {
  char* made = g_dir_make_tmp("zorvane-harness-XXXXXX", nullptr);
  root_ = made ? made : "";
  g_free(made);
  install_dir_ = Glib::build_filename(root_, "install");
  config_dir_ = Glib::build_filename(root_, "config");
  g_mkdir_with_parents(install_dir_.c_str(), 0755);
  g_mkdir_with_parents(config_dir_.c_str(), 0755);
  // Remembered before chdir, since the destructor has to return there.
  char* cwd = g_get_current_dir();
  previous_dir_ = cwd;
  g_free(cwd);
  if (chdir(config_dir_.c_str()) != 0)
    g_critical("HarnessTree: cannot enter %s", config_dir_.c_str());
}

HarnessTree::~HarnessTree() {
  // Leaves the configuration folder before deleting it, so the process does not stay in a removed
  // directory.
  if (chdir(previous_dir_.c_str()) != 0) g_critical("HarnessTree: cannot return to the folder");
  if (!root_.empty()) remove_tree(root_);
}

std::string HarnessTree::system_font() {
  if (g_file_test(ZORVANE_SYSTEM_FONT, G_FILE_TEST_EXISTS)) return ZORVANE_SYSTEM_FONT;
  // The fallback path is returned without checking that the file exists.
  return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
}

void HarnessTree::write_install_file(const std::string& relative, const std::string& text) const {
  write_file(Glib::build_filename(install_dir_, relative), text);
}

void HarnessTree::make_install_folder(const std::string& relative) const {
  g_mkdir_with_parents(Glib::build_filename(install_dir_, relative).c_str(), 0755);
}

void HarnessTree::copy_install_from(const std::string& source) const {
  copy_tree(source, install_dir_);
}

void HarnessTree::write_config_file(const std::string& relative, const std::string& text) const {
  write_file(Glib::build_filename(config_dir_, relative), text);
}

void HarnessTree::make_config_folder(const std::string& relative) const {
  g_mkdir_with_parents(Glib::build_filename(config_dir_, relative).c_str(), 0755);
}

bool HarnessTree::config_exists(const std::string& relative) const {
  // This test follows links, so a dangling link counts as missing.
  return g_file_test(Glib::build_filename(config_dir_, relative).c_str(), G_FILE_TEST_EXISTS);
}

bool HarnessTree::config_is_folder(const std::string& relative) const {
  return g_file_test(Glib::build_filename(config_dir_, relative).c_str(), G_FILE_TEST_IS_DIR);
}

std::string HarnessTree::read_config_file(const std::string& relative) const {
  gchar* text = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(Glib::build_filename(config_dir_, relative).c_str(), &text, &length,
                           nullptr))
    return "<missing>";
  // Built from the length, so zero bytes in the file do not cut the text short.
  std::string result(text, length);
  g_free(text);
  return result;
}
