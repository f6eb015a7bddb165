/*
 * Lists the children of one game folder and rebuilds when that folder signals a rescan. nodes_ is
 * the selector's own list of those children, and item indexes refer to it until rebuild_items
 * replaces it. set_folder moves the connection to another folder, rebuilds and then notifies its
 * listeners.
 */
#include "Browser/GameFolderSelector.h"

#include <glib.h>

#include "Data/GameList/GameFolder.h"
#include "Data/GameList/GameItem.h"

namespace Browser {

GameFolderSelector::GameFolderSelector(std::shared_ptr<Folder> folder, std::string id, int16_t xpos,
                                       int16_t ypos, std::shared_ptr<GameBrowserUI> ui)
    : Selector(std::move(id), xpos, ypos, std::move(ui)), folder_(std::move(folder)) {
  if (!folder_) return;
  follow_folder();
  nodes_ = folder_->children();
}

// The handler captures this, and the folder may outlive the selector through other owners, so the
// connection has to end here.
GameFolderSelector::~GameFolderSelector() { rescanned_connection_.disconnect(); }

std::shared_ptr<GameFolderSelector> GameFolderSelector::create(std::shared_ptr<Folder> folder,
                                                               std::string id, int16_t xpos,
                                                               int16_t ypos,
                                                               std::shared_ptr<GameBrowserUI> ui) {
  g_return_val_if_fail(folder != nullptr, nullptr);
  return std::make_shared<GameFolderSelector>(std::move(folder), std::move(id), xpos, ypos,
                                              std::move(ui));
}

void GameFolderSelector::follow_folder() {
  // Only the folder shown may rebuild the list: a folder left behind must not.
  rescanned_connection_.disconnect();
  rescanned_connection_ = folder_->signal_rescanned().connect([this] { rebuild(); });
}

void GameFolderSelector::set_folder(std::shared_ptr<Folder> folder) {
  g_return_if_fail(folder != nullptr);
  folder_ = std::move(folder);
  follow_folder();
  rebuild();
  // Emitted last, so handlers run after the rebuild for the new folder.
  signal_folder_changed_.emit();
}

void GameFolderSelector::rebuild_items(int previous) {
  std::optional<std::string> previous_id;
  if (previous >= 0 && previous < static_cast<int>(nodes_.size())) {
    // Taken before nodes_ is replaced, because previous is an index into the old list.
    previous_id = nodes_[previous]->get_id();
  }
  nodes_ = folder_ ? folder_->children() : std::vector<std::shared_ptr<Node>>{};
  if (!previous_id) return;
  // The item is found again by id because its position may shift: if b was selected in [a, b] and
  // the list becomes [a, n, b], index 2 is selected. When the id is gone, no selection is made
  // here.
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    if (nodes_[i]->get_id() == *previous_id) {
      select_item(i, false);
      return;
    }
  }
}

bool GameFolderSelector::is_folder(int index) const {
  // Indexes nodes_ unchecked, so callers must test the range first.
  return dynamic_cast<const Folder*>(nodes_[index].get()) != nullptr;
}

std::string GameFolderSelector::get_item_name(int index) {
  if (index < 0 || index >= static_cast<int>(nodes_.size())) return {};
  const std::string& name = nodes_[index]->get_name();
  return is_folder(index) ? name + "/" : name;
}

std::string GameFolderSelector::get_item_full_name(int index) {
  if (index < 0 || index >= static_cast<int>(nodes_.size())) return {};
  return is_folder(index) ? nodes_[index]->get_name() + "/" : nodes_[index]->get_full_name();
}

std::shared_ptr<GameFolderSelector::Node> GameFolderSelector::selected_item() {
  const int index = get_selected_index();
  if (index < 0 || index >= static_cast<int>(nodes_.size())) return nullptr;
  return nodes_[index];
}

}  // namespace Browser
