#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Data/ContainerKinds.h"
#include "Data/MenuObject.h"
#include "Data/Platforms/PlatformListNode.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"
#include "libquillory/Object.h"
#include "libquillory/TypedEnumerable.h"

class Platform;

namespace Data {
class GameBrowserAppearance;
}

namespace Data::Platforms {

class PlatformNode;

// A named folder of the platform folder tree: subfolders and platform nodes, in order, and an
// optional browser look. Its parent is fixed when it is made.
class PlatformFolder : public Quillory::Object, public PlatformListNode, public MenuObject {
 public:
  using FolderList = Quillory::Gee::List<std::shared_ptr<PlatformFolder>>;
  using NodeList = Quillory::Gee::List<std::shared_ptr<PlatformNode>>;

  static constexpr const char* CHILDREN_REQUIRED =
      "At least on child folder or platform is required.";

  PlatformFolder(const Text& name, const std::shared_ptr<PlatformFolder>& parent);
  // A subfolder of parent (both required), not yet added to the parent's list.
  static std::shared_ptr<PlatformFolder> create(const Text& name,
                                                const std::shared_ptr<PlatformFolder>& parent);
  // A top-level folder.
  static std::shared_ptr<PlatformFolder> create_root(const Text& name);

  // "DataPlatformsPlatformFolder"; properties "name", "parent" (read-only), "folders",
  // "platforms", "appearance".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const Text& get_name() const override { return name_; }
  void set_name(const Text& name) override;
  std::shared_ptr<PlatformFolder> get_parent() const override { return parent_.lock(); }

  // Never null: setting null sets a new empty list.
  const std::shared_ptr<FolderList>& get_folders() const { return folders_; }
  void set_folders(const std::shared_ptr<FolderList>& folders);
  const std::shared_ptr<NodeList>& get_platforms() const { return platforms_; }
  void set_platforms(const std::shared_ptr<NodeList>& platforms);
  const std::shared_ptr<GameBrowserAppearance>& get_appearance() const { return appearance_; }
  void set_appearance(const std::shared_ptr<GameBrowserAppearance>& appearance);

  // The position of the first of this folder's own nodes that holds that very platform object;
  // -1 when none does (subfolders are not searched).
  int index_of_platform(const Platform* platform) const;
  // The distinct platforms of this folder's nodes and of all its subfolders', by name.
  Quillory::TypedEnumerable<std::shared_ptr<Platform>> get_all_platforms() const;

  // Appends the platforms of this subtree that are not in seen yet, depth first.
  void collect_platforms(std::vector<std::shared_ptr<Platform>>& platforms,
                         std::unordered_set<const Platform*>& seen) const;
  // Sorts by name, caseless and stable.
  static Quillory::TypedEnumerable<std::shared_ptr<Platform>> sorted_by_name(
      std::vector<std::shared_ptr<Platform>> platforms);

  // The check of the folder's edit menu: the error text when the edited folder would have
  // neither subfolders nor platforms, else nullopt.
  static std::optional<std::string> validate_children(size_t folder_count, size_t platform_count);

 private:
  // Weak: the parent owns its subfolders.
  std::weak_ptr<PlatformFolder> parent_;
  Text name_;
  std::shared_ptr<FolderList> folders_;
  std::shared_ptr<NodeList> platforms_;
  std::shared_ptr<GameBrowserAppearance> appearance_;
};

}  // namespace Data::Platforms
