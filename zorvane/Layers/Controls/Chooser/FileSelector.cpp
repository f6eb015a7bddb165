/*
 * Lists one folder on disk for the file chooser. The constructor turns the key into the folder to
 * read, and the rows are read from disk only when the base class asks for them. The path of the
 * selected row can serve as the key of the next list.
 */
#include "Layers/Controls/Chooser/FileSelector.h"

#include <giomm/file.h>
#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <algorithm>

#include "Layers/Controls/Chooser/ChooserPaths.h"
#include "Data/Utility.h"

namespace Layers::Controls::Chooser {

namespace {

bool is_existing_folder(const std::string& path) {
  return Glib::file_test(path, Glib::FileTest::IS_DIR);
}

}  // namespace

std::string FileSelector::path_of_key(const std::string& key) {
  // A trailing slash goes to the dirname call, which strips just the slash: "/roms/snes/" gives
  // "/roms/snes", while the file "/roms/a.smc" gives "/roms".
  if (is_existing_folder(key) && (key.empty() || key.back() != '/')) return key;
  return Glib::path_get_dirname(key);
}

// The base is built before the members, so the root test works from the parameters and not from
// path_. Both sides are normalised, so "/roms/" and "/roms" count as the same folder.
FileSelector::FileSelector(const std::string& key, const std::string& root, int16_t xpos,
                           int16_t ypos, int16_t max_height, Glib::RefPtr<Glib::Regex> expression)
    : ChooserSelector(ID, xpos, ypos, max_height,
                      ChooserPaths::normalise(path_of_key(key)) == ChooserPaths::normalise(root),
                      std::nullopt),
      expression_(std::move(expression)),
      key_(key),
      root_(root),
      path_(path_of_key(key)),
      is_folder_(is_existing_folder(key)) {}

std::string FileSelector::get_selected_path() {
  if (get_is_go_back_item_selected()) return ChooserPaths::parent_key(path_, root_);
  return Glib::build_filename(path_, selected_item());
}

std::optional<std::string> FileSelector::get_initial_selected_item_name() {
  // A key that is no existing folder, even a file that has gone, offers its last component as the
  // name to select.
  if (is_folder_) return std::nullopt;
  return Glib::path_get_basename(key_);
}

void FileSelector::populate_items(ItemList& items) {
  std::vector<std::string> file_names;
  try {
    auto enumerator = Gio::File::create_for_path(path_)->enumerate_children("standard::*");
    while (auto info = enumerator->next_file()) {
      const std::string name = info->get_name();
      if (name.empty() || name.front() == '.') continue;
      if (info->get_file_type() == Gio::FileType::DIRECTORY) {
        items.push_back(create_folder_item(name + "/"));
      } else {
        file_names.push_back(name);
      }
    }
  } catch (const Glib::Error& error) {
    g_debug("FileSelector:58: Error while getting children of '%s': %s", path_.c_str(),
            error.what());
    // Folders found before the error stay in the list; the file names gathered so far are dropped.
    return;
  }
  // Sorting happens before files are appended, which keeps the folders ahead of them.
  Utility::sort_by_name(items,
                        [](const std::shared_ptr<Item>& item) { return item->get_name().c_str(); });
  std::vector<std::string> kept = ChooserPaths::filter_file_names(file_names, expression_);
  std::sort(kept.begin(), kept.end());
  for (auto& name : kept) items.push_back(create_file_item(std::move(name), std::nullopt));
}

}  // namespace Layers::Controls::Chooser
