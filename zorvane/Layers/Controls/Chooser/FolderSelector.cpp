/*
 * Lists the subfolders of one folder on disk, for picking a folder rather than a file. The key is
 * used as the folder path just as given, and files are passed over while reading. The selected row
 * then becomes a path: the listed folder itself, its parent, or a child.
 */
#include "Layers/Controls/Chooser/FolderSelector.h"

#include <giomm/file.h>
#include <glib.h>
#include <glibmm/miscutils.h>

#include "Layers/Controls/Chooser/ChooserPaths.h"
#include "Data/Utility.h"

namespace Layers::Controls::Chooser {

FolderSelector::FolderSelector(const std::string& key, const std::string& root, int16_t xpos,
                               int16_t ypos, int16_t max_height)
    : ChooserSelector(ID, xpos, ypos, max_height,
                      ChooserPaths::normalise(key) == ChooserPaths::normalise(root), CHOOSE_TEXT),
      root_(root),
      path_(key) {}

// The two special rows are handled first because their names are not children of path_; only a
// real subfolder may reach the join.
std::string FolderSelector::get_selected_path() {
  if (get_is_choose_item_selected()) return path_;
  if (get_is_go_back_item_selected()) return ChooserPaths::parent_key(path_, root_);
  return Glib::build_filename(path_, selected_item());
}

void FolderSelector::populate_items(ItemList& items) {
  try {
    auto enumerator = Gio::File::create_for_path(path_)->enumerate_children("standard::*");
    while (auto info = enumerator->next_file()) {
      const std::string name = info->get_name();
      if (name.empty() || name.front() == '.') continue;
      if (info->get_file_type() == Gio::FileType::DIRECTORY) {
        items.push_back(create_folder_item(name));
      }
    }
  } catch (const Glib::Error& error) {
    g_debug("FolderSelector:46: Error while getting children of '%s': %s", path_.c_str(),
            error.what());
    // A folder that cannot be opened adds no rows here, and the error goes no further than the
    // debug log.
    return;
  }
  Utility::sort_by_name(items,
                        [](const std::shared_ptr<Item>& item) { return item->get_name().c_str(); });
}

}  // namespace Layers::Controls::Chooser
