/*
 * Supplies the folder-specific parts of the chooser. Accepting an ordinary row opens that folder,
 * so a separate choose row is what picks the folder being listed and ends the run. The selected
 * row or the current folder gives the path used as key for the next list, and the status line
 * shows a message while a list is being read.
 */
#include "Layers/Controls/FolderChooser.h"

#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include "Layers/Controls/Chooser/ChooserPaths.h"
#include "Layers/Controls/Chooser/FolderSelector.h"

namespace Layers::Controls {

using Chooser::ChooserPaths;
using Chooser::FolderSelector;

namespace {

bool is_existing_folder(const std::string& path) {
  return Glib::file_test(path, Glib::FileTest::IS_DIR);
}

}  // namespace

// A root that does not exist is replaced here, so the methods below can count on root_path_ naming
// a usable starting point.
FolderChooser::FolderChooser(std::string id, std::string title,
                             const std::optional<std::string>& root_path)
    : ChooserBase(std::move(id), std::move(title)),
      root_path_(ChooserPaths::choose_root(root_path, is_existing_folder)) {}

std::string FolderChooser::get_first_run_key(const std::string& starting_key) {
  return ChooserPaths::first_folder_list_key(starting_key, root_path_, is_existing_folder);
}

std::shared_ptr<Chooser::ChooserSelector> FolderChooser::create_selector(const std::string& key,
                                                                         int16_t xpos, int16_t ypos,
                                                                         int16_t max_height) {
  return std::make_shared<FolderSelector>(key, root_path_, xpos, ypos, max_height);
}

void FolderChooser::update_header(Menus::ChooserHeader& header,
                                  Chooser::ChooserSelector& selector) {
  // The cast relies on create_selector, which builds only FolderSelector lists.
  header.set_path(static_cast<FolderSelector&>(selector).get_path());
}

void FolderChooser::on_selector_scanning(Chooser::ChooserSelector&) {
  message("Reading directory...");
}

void FolderChooser::on_selector_scanned(Chooser::ChooserSelector&) { message(std::nullopt); }

bool FolderChooser::process_activation(Chooser::ChooserSelector& selector) {
  // Other rows, ".." among them, return false and are opened by the base class.
  if (!selector.get_is_choose_item_selected()) return false;
  // On the choose row the selected path is the listed folder itself: inside "roms/b" the result is
  // "roms/b".
  result_ = static_cast<FolderSelector&>(selector).get_selected_path();
  return true;
}

std::string FolderChooser::get_selected_key(Chooser::ChooserSelector& selector) {
  return static_cast<FolderSelector&>(selector).get_selected_path();
}

std::string FolderChooser::get_parent_key(Chooser::ChooserSelector& selector) {
  return ChooserPaths::parent_key(static_cast<FolderSelector&>(selector).get_path(), root_path_);
}

std::string FolderChooser::get_parent_child_name(Chooser::ChooserSelector& selector) {
  // Rows have no trailing slash here, so "roms/b" gives plain "b", the name to select again in the
  // parent list.
  return Glib::path_get_basename(static_cast<FolderSelector&>(selector).get_path());
}

}  // namespace Layers::Controls
