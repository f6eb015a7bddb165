#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <vector>

#include "Browser/Selector.h"

namespace Data::GameList {
class GameFolder;
class IGameListNode;
}  // namespace Data::GameList

namespace Browser {

// One folder of a platform's game tree: its subfolders ("Name/", folder-like), then its games,
// in the folder's own order. Follows the folder when it is rescanned.
class GameFolderSelector : public Selector {
 public:
  using Folder = Data::GameList::GameFolder;
  using Node = Data::GameList::IGameListNode;

  // folder must not be null (see create). Nothing is selected yet.
  GameFolderSelector(std::shared_ptr<Folder> folder, std::string id, int16_t xpos, int16_t ypos,
                     std::shared_ptr<GameBrowserUI> ui = nullptr);
  ~GameFolderSelector() override;
  // Refuses a null folder with a critical warning and yields null.
  static std::shared_ptr<GameFolderSelector> create(std::shared_ptr<Folder> folder, std::string id,
                                                    int16_t xpos, int16_t ypos,
                                                    std::shared_ptr<GameBrowserUI> ui = nullptr);

  void rebuild_items(int previous) override;
  int get_itemcount() override { return static_cast<int>(nodes_.size()); }
  std::string get_item_name(int index) override;
  std::string get_item_full_name(int index) override;

  const std::shared_ptr<Folder>& get_folder() const { return folder_; }
  // Follows the new folder and rebuilds; a null folder is refused with a critical warning.
  void set_folder(std::shared_ptr<Folder> folder);
  // Null when nothing is selected.
  std::shared_ptr<Node> selected_item();

  sigc::signal<void()>& signal_folder_changed() { return signal_folder_changed_; }

 private:
  void follow_folder();
  bool is_folder(int index) const;

  std::shared_ptr<Folder> folder_;
  std::vector<std::shared_ptr<Node>> nodes_;
  sigc::connection rescanned_connection_;
  sigc::signal<void()> signal_folder_changed_;
};

}  // namespace Browser
