#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Browser/PlatformSelector.h"

namespace Data::Platforms {
class PlatformFolder;
class PlatformListNode;
}  // namespace Data::Platforms

namespace Browser {

// One level of the platform folder tree: at the root the top-level folders (and the native
// platform when no folder holds it), inside a folder its subfolders, then its platforms.
// Folders are named "Name/" and are folder-like; platforms are named "Name >".
class PlatformFolderSelector : public PlatformSelector {
 public:
  using Node = Data::Platforms::PlatformListNode;
  using Folder = Data::Platforms::PlatformFolder;

  // folder null is the root list.
  PlatformFolderSelector(std::shared_ptr<Folder> folder, std::string id, int16_t xpos, int16_t ypos,
                         std::shared_ptr<GameBrowserUI> ui = nullptr);
  // Refuses a null folder with a critical warning and yields null.
  static std::shared_ptr<PlatformFolderSelector> create(
      std::shared_ptr<Folder> folder, std::string id, int16_t xpos, int16_t ypos,
      std::shared_ptr<GameBrowserUI> ui = nullptr);
  static std::shared_ptr<PlatformFolderSelector> create_root(
      std::string id, int16_t xpos, int16_t ypos, std::shared_ptr<GameBrowserUI> ui = nullptr);

  void rebuild_items(int previous) override;
  int get_itemcount() override;
  std::string get_item_name(int index) override;
  std::string get_item_full_name(int index) override { return get_item_name(index); }
  bool select_platform(const Platform& platform) override;

  // Null at the root.
  const std::shared_ptr<Folder>& get_folder() const { return folder_; }
  // Null when nothing is selected.
  std::shared_ptr<Node> selected_node();

 private:
  std::vector<std::shared_ptr<Node>> nodes_;
  std::shared_ptr<Folder> folder_;
};

}  // namespace Browser
