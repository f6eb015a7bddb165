/*
 * Lists one level of the platform folder tree as nodes, mixing folders and platforms in a single
 * vector. rebuild_items fills it from folder_, or from the provider's top level when folder_ is
 * null, and the other methods index into the result. Row numbers therefore hold until the next
 * rebuild, which finds the earlier selection again by name. A dynamic_cast to PlatformNode tells
 * platforms from folders.
 */
#include "Browser/PlatformFolderSelector.h"

#include <glib.h>

#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "Data/Platforms/PlatformFolderData.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "Data/Provider.h"

namespace Browser {

using Data::Platforms::PlatformNode;

PlatformFolderSelector::PlatformFolderSelector(std::shared_ptr<Folder> folder, std::string id,
                                               int16_t xpos, int16_t ypos,
                                               std::shared_ptr<GameBrowserUI> ui)
    : PlatformSelector(Unloaded{}, std::move(id), xpos, ypos, std::move(ui)),
      folder_(std::move(folder)) {
  // Unloaded keeps the base constructor from filling its own platform list. The nodes are built
  // here because folder_ must be set first; -1 means there is no earlier selection to restore.
  rebuild_items(-1);
}

std::shared_ptr<PlatformFolderSelector> PlatformFolderSelector::create(
    std::shared_ptr<Folder> folder, std::string id, int16_t xpos, int16_t ypos,
    std::shared_ptr<GameBrowserUI> ui) {
  g_return_val_if_fail(folder != nullptr, nullptr);
  return std::make_shared<PlatformFolderSelector>(std::move(folder), std::move(id), xpos, ypos,
                                                  std::move(ui));
}

std::shared_ptr<PlatformFolderSelector> PlatformFolderSelector::create_root(
    std::string id, int16_t xpos, int16_t ypos, std::shared_ptr<GameBrowserUI> ui) {
  return std::make_shared<PlatformFolderSelector>(nullptr, std::move(id), xpos, ypos,
                                                  std::move(ui));
}

void PlatformFolderSelector::rebuild_items(int previous) {
  std::optional<std::string> previous_name;
  if (previous >= 0 && previous < static_cast<int>(nodes_.size())) {
    previous_name = nodes_[previous]->get_name();
  }
  std::vector<std::shared_ptr<Node>> nodes;
  // Navigation::platform_item_index relies on this order: with 2 subfolders, the first platform is
  // row 2.
  if (folder_) {
    const auto& folders = *folder_->get_folders();
    for (int i = 0; i < folders.size(); ++i) nodes.push_back(folders.get(i));
    const auto& platforms = *folder_->get_platforms();
    for (int i = 0; i < platforms.size(); ++i) nodes.push_back(platforms.get(i));
  } else {
    const auto provider = Data::platforms();
    const auto& folders = *provider->get_platform_folder_data()->get_folders();
    for (int i = 0; i < folders.size(); ++i) nodes.push_back(folders.get(i));
    const std::shared_ptr<Platform> native = provider->get_native_platform();
    // A native platform that some folder holds is reached through that folder, so adding it here
    // as well would list it twice in the tree.
    if (!provider->get_platform_folder_data()->get_folder_with_platform(native.get())) {
      nodes.push_back(PlatformNode::create(native, nullptr));
    }
  }
  // Swapped in before select_item, so the index it gets refers to the new list. The old name was
  // copied out above, while the old nodes still existed.
  nodes_ = std::move(nodes);
  if (!previous_name) return;
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    // These are bare names without the "/" or " >" suffix, and the first match wins: a folder
    // comes before a platform of the same name. With no match, nothing is selected here.
    if (nodes_[i]->get_name() == previous_name) {
      select_item(i, false);
      return;
    }
  }
}

int PlatformFolderSelector::get_itemcount() { return static_cast<int>(nodes_.size()); }

std::string PlatformFolderSelector::get_item_name(int index) {
  if (index < 0 || index >= static_cast<int>(nodes_.size())) return {};
  const auto& node = nodes_[index];
  const std::string name = node->get_name().value_or("");
  return dynamic_cast<const PlatformNode*>(node.get()) ? name + " >" : name + "/";
}

bool PlatformFolderSelector::select_platform(const Platform& platform) {
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    // The cast yields null for a folder, which is skipped. Platforms are compared by address, so
    // an equal but separate object is not found.
    const auto* node = dynamic_cast<const PlatformNode*>(nodes_[i].get());
    if (node && node->get_platform().get() == &platform) return select_item(i, true);
  }
  return false;
}

std::shared_ptr<PlatformFolderSelector::Node> PlatformFolderSelector::selected_node() {
  const int index = get_selected_index();
  if (index < 0 || index >= static_cast<int>(nodes_.size())) return nullptr;
  return nodes_[index];
}

}  // namespace Browser
