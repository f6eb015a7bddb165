/*
 * Gives a test its own temporary configuration folder and reads, writes and looks up files there
 * by relative name. The constructor hands the new path to the data provider's shutdown, and the
 * destructor hands it "." before the folder is deleted.
 */
#include "testsupport/ConfigFolder.h"

#include "Data/Provider.h"

#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <filesystem>

namespace TestSupport {

ConfigFolder::ConfigFolder() {
  gchar* made = g_dir_make_tmp("zorvane-config-XXXXXX", nullptr);
  path_ = made;
  g_free(made);
  Data::Provider::shutdown(path_);
}

ConfigFolder::~ConfigFolder() {
  Data::Provider::shutdown(".");
  // With an error code, remove_all does not throw for a failed removal, which in a destructor
  // would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ConfigFolder::file(const std::string& name) const {
  return Glib::build_filename(path_, name);
}

bool ConfigFolder::exists(const std::string& name) const {
  // symlink_status does not follow links, so a dangling link still counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(file(name)));
}

std::string ConfigFolder::read(const std::string& name) const {
  return Glib::file_get_contents(file(name));
}

void ConfigFolder::write(const std::string& name, const std::string& text) const {
  std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
  Glib::file_set_contents(file(name), text);
}

}  // namespace TestSupport
