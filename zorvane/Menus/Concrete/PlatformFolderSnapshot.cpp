/*
 * Records the name, child lists and appearance of a folder and of all folders below it, and writes
 * them back on restore.
 */
#include "Menus/Concrete/PlatformFolderSnapshot.h"

#include "Data/Platforms/PlatformFolderData.h"

namespace Menus::Concrete {

PlatformFolderSnapshot::PlatformFolderSnapshot(const std::shared_ptr<PlatformFolder>& folder) {
  take(folder);
}

PlatformFolderSnapshot::PlatformFolderSnapshot(
    std::shared_ptr<Data::Platforms::PlatformFolderData> data)
    : data_(std::move(data)) {
  const auto& folders = data_->get_folders();
  // A slice over the full range keeps the members apart from the live list, so folders added or
  // removed later do not alter the record.
  top_folders_ = folders->slice(0, folders->size());
  for (int i = 0; i < folders->size(); i++) take(folders->get(i));
}

void PlatformFolderSnapshot::restore() const {
  // data_ is set only for a snapshot of the whole tree; one of a single folder has no top list to
  // put back.
  if (data_) data_->set_folders(top_folders_);
  for (const auto& state : states_) {
    state.folder->set_name(state.name);
    state.folder->set_folders(state.folders);
    state.folder->set_platforms(state.platforms);
    state.folder->set_appearance(state.appearance);
  }
}

void PlatformFolderSnapshot::take(const std::shared_ptr<PlatformFolder>& folder) {
  const auto& folders = folder->get_folders();
  const auto& platforms = folder->get_platforms();
  states_.push_back({folder, folder->get_name(), folders->slice(0, folders->size()),
                     platforms->slice(0, platforms->size()), folder->get_appearance()});
  // Goes down through the subfolders, so a folder with two children, one of them with a child of
  // its own, gives four states.
  for (int i = 0; i < folders->size(); i++) take(folders->get(i));
}

}  // namespace Menus::Concrete
