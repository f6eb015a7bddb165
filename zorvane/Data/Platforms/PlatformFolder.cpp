/*
 * Keeps one folder of a tree whose branches are held downwards by shared lists and upwards by weak
 * pointers. The setters swap a value and then notify observers under the property's name; the two
 * list setters also turn null into an empty list, which lets the walking code dereference both
 * lists unchecked. get_all_platforms() runs collect_platforms() down the subtree with one shared
 * set of seen platforms and hands the result to sorted_by_name().
 */
#include "Data/Platforms/PlatformFolder.h"

#include <glib.h>

#include <unordered_set>
#include <vector>

#include "Data/GameBrowserAppearance.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Utility.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"

namespace Data::Platforms {

Quillory::Type PlatformFolder::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformFolder>("DataPlatformsPlatformFolder")
          .implements<PlatformListNode>()
          .implements<MenuObject>()
          .property("name", &PlatformFolder::get_name, &PlatformFolder::set_name)
          .property("parent", &PlatformFolder::get_parent)
          .property("folders", &PlatformFolder::get_folders, &PlatformFolder::set_folders)
          .property("platforms", &PlatformFolder::get_platforms, &PlatformFolder::set_platforms)
          .property("appearance", &PlatformFolder::get_appearance, &PlatformFolder::set_appearance)
          .build();
  return type;
}

PlatformFolder::PlatformFolder(const Text& name, const std::shared_ptr<PlatformFolder>& parent)
    : parent_(parent),
      name_(name),
      folders_(std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformFolder>>>()),
      platforms_(std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformNode>>>()) {}

// Both checks log a critical message and return null rather than throw, so callers must test the
// result. The new folder holds its parent weakly: once nothing else owns the parent, get_parent()
// returns null.
std::shared_ptr<PlatformFolder> PlatformFolder::create(
    const Text& name, const std::shared_ptr<PlatformFolder>& parent) {
  if (!name) {
    g_critical("%s: assertion '%s' failed", "data_platforms_platform_folder_new", "name != NULL");
    return nullptr;
  }
  if (!parent) {
    g_critical("%s: assertion '%s' failed", "data_platforms_platform_folder_new", "parent != NULL");
    return nullptr;
  }
  return std::make_shared<PlatformFolder>(name, parent);
}

std::shared_ptr<PlatformFolder> PlatformFolder::create_root(const Text& name) {
  return std::make_shared<PlatformFolder>(name, nullptr);
}

void PlatformFolder::set_name(const Text& name) {
  name_ = name;
  notify("name");
}

void PlatformFolder::set_folders(const std::shared_ptr<FolderList>& folders) {
  // The given list is shared, not copied, and the folders in it keep the parent they were made
  // with.
  folders_ = folders
                 ? folders
                 : std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformFolder>>>();
  notify("folders");
}

void PlatformFolder::set_platforms(const std::shared_ptr<NodeList>& platforms) {
  platforms_ = platforms
                   ? platforms
                   : std::make_shared<Quillory::Gee::ArrayList<std::shared_ptr<PlatformNode>>>();
  notify("platforms");
}

void PlatformFolder::set_appearance(const std::shared_ptr<GameBrowserAppearance>& appearance) {
  appearance_ = appearance;
  notify("appearance");
}

int PlatformFolder::index_of_platform(const Platform* platform) const {
  int index = 0;
  for (const auto& node : platforms_->to_vector()) {
    // Null entries are passed over but still counted, so the result is a true list position: in
    // [null, A, B], B gives 2.
    if (node && node->get_platform().get() == platform) return index;
    ++index;
  }
  return -1;
}

void PlatformFolder::collect_platforms(std::vector<std::shared_ptr<Platform>>& platforms,
                                       std::unordered_set<const Platform*>& seen) const {
  for (const auto& node : platforms_->to_vector()) {
    // insert() reports true just for a platform not met before in this walk. With A in this folder
    // and again in a subfolder, A is appended once, at its place here.
    if (node && seen.insert(node->get_platform().get()).second) {
      platforms.push_back(node->get_platform());
    }
  }
  for (const auto& child : folders_->to_vector()) {
    if (child) child->collect_platforms(platforms, seen);
  }
}

Quillory::TypedEnumerable<std::shared_ptr<Platform>> PlatformFolder::get_all_platforms() const {
  std::vector<std::shared_ptr<Platform>> platforms;
  std::unordered_set<const Platform*> seen;
  collect_platforms(platforms, seen);
  return sorted_by_name(std::move(platforms));
}

Quillory::TypedEnumerable<std::shared_ptr<Platform>> PlatformFolder::sorted_by_name(
    std::vector<std::shared_ptr<Platform>> platforms) {
  // A platform without a name sorts as if its name were empty.
  Utility::sort_by_name(platforms, [](const std::shared_ptr<Platform>& platform) {
    return platform->get_name() ? platform->get_name()->c_str() : "";
  });
  return Quillory::TypedEnumerable<std::shared_ptr<Platform>>::from_vector(std::move(platforms));
}

std::optional<std::string> PlatformFolder::validate_children(size_t folder_count,
                                                             size_t platform_count) {
  // One child of either kind is enough: (0, 1) and (1, 0) pass, while (0, 0) yields the message.
  if (folder_count > 0 || platform_count > 0) return std::nullopt;
  return std::string(CHILDREN_REQUIRED);
}

}  // namespace Data::Platforms
