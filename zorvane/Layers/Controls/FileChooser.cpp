/*
 * Supplies the file-specific parts of the chooser: which folder to open first, how to build its
 * list, and what accepting a row means. Folders are identified by a key, which is their path, and
 * the base class asks for the key of the selected row or of the parent when the user moves.
 * Accepting a file stores its path and ends the run; accepting a folder leaves the move to the
 * base class.
 */
#include "Layers/Controls/FileChooser.h"

#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include "Layers/Controls/Chooser/ChooserPaths.h"
#include "Layers/Controls/Chooser/FileSelector.h"

namespace Layers::Controls {

using Chooser::ChooserPaths;
using Chooser::FileSelector;

namespace {

bool is_existing_folder(const std::string& path) {
  return Glib::file_test(path, Glib::FileTest::IS_DIR);
}

bool exists(const std::string& path) { return Glib::file_test(path, Glib::FileTest::EXISTS); }

}  // namespace

// The root is settled and the extension pattern compiled once, before any list exists, and each
// list is then built with both.
FileChooser::FileChooser(std::string id, std::string title,
                         const std::optional<std::string>& file_extensions,
                         const std::optional<std::string>& root_path)
    : ChooserBase(std::move(id), std::move(title)),
      root_path_(ChooserPaths::choose_root(root_path, is_existing_folder)),
      file_extension_regex_(ChooserPaths::compile_extension_pattern(
          ChooserPaths::extension_pattern(file_extensions))) {}

std::string FileChooser::get_first_run_key(const std::string& starting_key) {
  return ChooserPaths::first_file_list_key(starting_key, root_path_, is_existing_folder, exists);
}

// A folder opens on its first row, a file on the row with its base name: "roms/b/abd.smc" looks
// for "abd.smc".
int FileChooser::get_first_run_selection_index(const std::string& starting_key) {
  if (is_existing_folder(starting_key)) return 0;
  return get_index_of_item_named(Glib::path_get_basename(starting_key));
}

std::shared_ptr<Chooser::ChooserSelector> FileChooser::create_selector(const std::string& key,
                                                                       int16_t xpos, int16_t ypos,
                                                                       int16_t max_height) {
  return std::make_shared<FileSelector>(key, root_path_, xpos, ypos, max_height,
                                        file_extension_regex_);
}

void FileChooser::update_header(Menus::ChooserHeader& header, Chooser::ChooserSelector& selector) {
  // The cast holds because create_selector makes nothing but FileSelector objects.
  header.set_path(static_cast<FileSelector&>(selector).get_path());
}

void FileChooser::on_selector_scanning(Chooser::ChooserSelector&) {
  message("Reading directory...");
}

void FileChooser::on_selector_scanned(Chooser::ChooserSelector&) { message(std::nullopt); }

bool FileChooser::process_activation(Chooser::ChooserSelector& selector) {
  // False hands folder rows back to the base class to open. For a file, result_ has to be set
  // before true is returned, since it becomes the result of the run.
  if (selector.get_is_folder_selected()) return false;
  result_ = static_cast<FileSelector&>(selector).get_selected_path();
  return true;
}

std::string FileChooser::get_selected_key(Chooser::ChooserSelector& selector) {
  // "b/" and "b" list one folder; one key for both keeps it to one reading.
  return ChooserPaths::normalise(static_cast<FileSelector&>(selector).get_selected_path());
}

std::string FileChooser::get_parent_key(Chooser::ChooserSelector& selector) {
  return ChooserPaths::parent_key(static_cast<FileSelector&>(selector).get_path(), root_path_);
}

std::string FileChooser::get_parent_child_name(Chooser::ChooserSelector& selector) {
  // Folder rows end in a slash in this list, so leaving "roms/b" has to look for "b/"; without the
  // slash the folder just left would not be found.
  return Glib::path_get_basename(static_cast<FileSelector&>(selector).get_path()) + "/";
}

}  // namespace Layers::Controls
