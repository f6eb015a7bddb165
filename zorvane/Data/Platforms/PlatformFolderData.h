#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/ContainerKinds.h"
#include "Data/Platforms/PlatformFolder.h"
#include "libquillory/Entity.h"
#include "libquillory/TypedEnumerable.h"

class Platform;

namespace Quillory::Yaml {
class MappingNode;
class SequenceNode;
}  // namespace Quillory::Yaml

namespace Data::Platforms {

class PlatformProvider;

// The platform folder tree: the entity "platform_folders" in the configuration folder, a
// sequence of the top-level folders.
class PlatformFolderData : public Quillory::Entity {
 public:
  using FolderList = PlatformFolder::FolderList;

  PlatformFolderData();
  static std::shared_ptr<PlatformFolderData> create();

  // "DataPlatformsPlatformFolderData"; property "folders".
  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The top-level folders; never null.
  const std::shared_ptr<FolderList>& get_folders() const { return folders_; }
  void set_folders(const std::shared_ptr<FolderList>& folders);

  // The provider whose native platform the whole-tree listing includes; the platform provider
  // sets itself.
  void set_provider(const std::shared_ptr<PlatformProvider>& provider) { provider_ = provider; }

  // The distinct platforms below folder, by name; with null, those of the whole tree and the
  // native platform.
  Quillory::TypedEnumerable<std::shared_ptr<Platform>> get_all_platforms(
      const PlatformFolder* folder) const;
  // Every folder of the tree, depth first.
  Quillory::TypedEnumerable<std::shared_ptr<PlatformFolder>> get_all_folders() const;
  // The first folder, depth first, with a node for that very platform object.
  std::shared_ptr<PlatformFolder> get_folder_with_platform(const Platform* platform) const;
  // The folder at a path made by PlatformListNode::path(), names compared exactly; null for ""
  // and for paths that select nothing.
  std::shared_ptr<PlatformFolder> get_folder(const std::string& path) const;

  // While platform's file moves to new_id, the tree is written naming it by both ids, its own
  // first: whichever file a stop leaves, the tree finds it. A platform without an id is named
  // by new_id alone. Null platform ends that.
  void set_moving_platform(const Platform* platform, std::string new_id = {});

  // Always saved as "platform_folders": asking for a generated id is a programming error.
  std::optional<std::string> generate_id() const override;
  std::shared_ptr<Quillory::Yaml::Node> build_yaml_node(
      const Quillory::Yaml::NodeBuilder& builder) const override;
  // Only a sequence is taken. Entries without a name are skipped with their subfolders, and
  // platform ids that find no platform are skipped.
  bool apply_yaml_node(const Quillory::Yaml::Node& node,
                       Quillory::Yaml::NodeParser& parser) override;

 private:
  std::shared_ptr<PlatformFolder> read_folder(const Quillory::Yaml::MappingNode& mapping,
                                              const std::shared_ptr<PlatformFolder>& parent,
                                              Quillory::Yaml::NodeParser& parser) const;
  void read_folders(const Quillory::Yaml::SequenceNode& sequence,
                    const std::shared_ptr<PlatformFolder>& parent, FolderList& list,
                    Quillory::Yaml::NodeParser& parser) const;
  std::shared_ptr<Quillory::Yaml::Node> build_folder_node(
      const PlatformFolder& folder, const Quillory::Yaml::NodeBuilder& builder) const;

  std::shared_ptr<FolderList> folders_;
  std::weak_ptr<PlatformProvider> provider_;
  const Platform* moving_platform_ = nullptr;
  std::string moving_to_;
};

}  // namespace Data::Platforms
