/*
 * Holds the top-level folders and turns the whole tree into YAML and back. Writing goes from
 * build_yaml_node() through build_folder_node(), which calls itself for subfolders; reading goes
 * from apply_yaml_node() through read_folders() and read_folder(), which call each other level by
 * level. Platforms are read as ids and looked up again through the parser's data interface. The
 * lookups by platform or path walk the same lists from the top. set_moving_platform() changes what
 * the next writes contain, so it must be set before such a write and cleared after it.
 */
#include "Data/Platforms/PlatformFolderData.h"

#include <glib.h>
#include <glibmm/error.h>

#include <functional>
#include <unordered_set>
#include <vector>

#include "Data/GameBrowserAppearance.h"
#include "Data/Platforms/NativePlatform.h"
#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformNode.h"
#include "Data/Platforms/PlatformProvider.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

namespace Data::Platforms {

namespace {

using FolderArrayList = Quillory::Gee::ArrayList<std::shared_ptr<PlatformFolder>>;

// Puts a folder before its subfolders and finishes a subtree before its next sibling: for A
// holding B, followed by C, out receives A, B, C.
void collect_folders(const PlatformFolder::FolderList& list,
                     std::vector<std::shared_ptr<PlatformFolder>>& out) {
  for (const auto& folder : list.to_vector()) {
    if (!folder) continue;
    out.push_back(folder);
    collect_folders(*folder->get_folders(), out);
  }
}

// A folder's own nodes are tested before its subfolders, and the search stops at the first hit. A
// platform standing in several folders therefore gives the one met first in that order.
std::shared_ptr<PlatformFolder> find_with_platform(const PlatformFolder::FolderList& list,
                                                   const Platform* platform) {
  for (const auto& folder : list.to_vector()) {
    if (!folder) continue;
    if (folder->index_of_platform(platform) >= 0) return folder;
    if (auto found = find_with_platform(*folder->get_folders(), platform)) return found;
  }
  return nullptr;
}

std::shared_ptr<Platform> find_platform(Quillory::Yaml::NodeParser& parser, const std::string& id) {
  // An id that cannot be loaded becomes null instead of ending the read of the whole tree. The
  // tree can name an id without a file, for instance one of the two ids written while a platform
  // is being renamed.
  try {
    return parser.get_data_interface().load<Platform>(id);
  } catch (const Glib::Error&) {
    return nullptr;
  }
}

}  // namespace

Quillory::Type PlatformFolderData::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformFolderData, Quillory::Entity>(
          "DataPlatformsPlatformFolderData")
          .property("folders", &PlatformFolderData::get_folders, &PlatformFolderData::set_folders)
          .build();
  return type;
}

PlatformFolderData::PlatformFolderData() : folders_(std::make_shared<FolderArrayList>()) {}

std::shared_ptr<PlatformFolderData> PlatformFolderData::create() {
  return std::make_shared<PlatformFolderData>();
}

void PlatformFolderData::set_folders(const std::shared_ptr<FolderList>& folders) {
  folders_ = folders ? folders : std::make_shared<FolderArrayList>();
  notify("folders");
}

Quillory::TypedEnumerable<std::shared_ptr<Platform>> PlatformFolderData::get_all_platforms(
    const PlatformFolder* folder) const {
  std::vector<std::shared_ptr<Platform>> platforms;
  std::unordered_set<const Platform*> seen;
  if (folder) {
    folder->collect_platforms(platforms, seen);
  } else {
    for (const auto& top : folders_->to_vector()) {
      if (top) top->collect_platforms(platforms, seen);
    }
    // seen also covers the native platform, so one that already stands in a folder is not listed
    // twice. The provider is held weakly; once it is gone, the native platform is no longer added.
    if (auto provider = provider_.lock()) {
      std::shared_ptr<Platform> native = provider->get_native_platform();
      if (native && seen.insert(native.get()).second) platforms.push_back(native);
    }
  }
  return PlatformFolder::sorted_by_name(std::move(platforms));
}

Quillory::TypedEnumerable<std::shared_ptr<PlatformFolder>> PlatformFolderData::get_all_folders()
    const {
  std::vector<std::shared_ptr<PlatformFolder>> folders;
  collect_folders(*folders_, folders);
  return Quillory::TypedEnumerable<std::shared_ptr<PlatformFolder>>::from_vector(
      std::move(folders));
}

std::shared_ptr<PlatformFolder> PlatformFolderData::get_folder_with_platform(
    const Platform* platform) const {
  return find_with_platform(*folders_, platform);
}

// Takes the path apart at each "/" and goes down one level per part. For "A/B", end is 1 and part
// is "A"; then start is 2, end is npos, part is "B", and the folder B inside A is returned. Among
// siblings of the same name the first wins.
std::shared_ptr<PlatformFolder> PlatformFolderData::get_folder(const std::string& path) const {
  if (path.empty()) return nullptr;
  std::shared_ptr<PlatformFolder> current;
  const FolderList* list = folders_.get();
  size_t start = 0;
  while (true) {
    size_t end = path.find('/', start);
    std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    current = nullptr;
    for (const auto& folder : list->to_vector()) {
      if (folder && folder->get_name() && *folder->get_name() == part) {
        current = folder;
        break;
      }
    }
    if (!current) return nullptr;
    if (end == std::string::npos) return current;
    // The raw pointer outlives the reset of current in the next round, because the tree itself
    // still owns the folder and its list.
    list = current->get_folders().get();
    start = end + 1;
  }
}

void PlatformFolderData::set_moving_platform(const Platform* platform, std::string new_id) {
  moving_platform_ = platform;
  moving_to_ = platform ? std::move(new_id) : std::string();
}

std::optional<std::string> PlatformFolderData::generate_id() const {
  // g_error() aborts the process, so no value is returned after it.
  g_error(
      "PlatformFolderData: the folder tree has no generated id; save it as "
      "\"platform_folders\".");
}

std::shared_ptr<Quillory::Yaml::Node> PlatformFolderData::build_folder_node(
    const PlatformFolder& folder, const Quillory::Yaml::NodeBuilder& builder) const {
  auto mapping = std::make_shared<Quillory::Yaml::MappingNode>();
  mapping->set_scalar("name", builder.build(folder.get_name()));
  // The appearance key is left out when there is none, while folders and platforms are written
  // even when empty.
  if (folder.get_appearance())
    mapping->set_scalar("appearance", builder.build(folder.get_appearance()));
  auto subfolders = std::make_shared<Quillory::Yaml::SequenceNode>();
  for (const auto& child : folder.get_folders()->to_vector()) {
    if (child) subfolders->add(build_folder_node(*child, builder));
  }
  mapping->set_scalar("folders", subfolders);
  auto platforms = std::make_shared<Quillory::Yaml::SequenceNode>();
  for (const auto& node : folder.get_platforms()->to_vector()) {
    if (!node) continue;
    const bool moving = moving_platform_ && node->get_platform().get() == moving_platform_;
    // A platform saved for the first time has no id of its own yet.
    if (!moving || node->get_platform()->get_id())
      builder.add_sequence_value(*platforms, Quillory::Value::from_object(node->get_platform()));
    // For a platform with id "a" moving to "b" the sequence gets "a" and then "b"; with no id yet
    // it gets just "b".
    if (moving)
      platforms->add(Quillory::Yaml::NodeBuilder::value_scalar(
          Quillory::Yaml::Constants::Tag::get_STR(), moving_to_));
  }
  mapping->set_scalar("platforms", platforms);
  return mapping;
}

std::shared_ptr<Quillory::Yaml::Node> PlatformFolderData::build_yaml_node(
    const Quillory::Yaml::NodeBuilder& builder) const {
  auto sequence = std::make_shared<Quillory::Yaml::SequenceNode>();
  for (const auto& folder : folders_->to_vector()) {
    if (folder) sequence->add(build_folder_node(*folder, builder));
  }
  return sequence;
}

std::shared_ptr<PlatformFolder> PlatformFolderData::read_folder(
    const Quillory::Yaml::MappingNode& mapping, const std::shared_ptr<PlatformFolder>& parent,
    Quillory::Yaml::NodeParser& parser) const {
  std::string name;
  if (auto value = mapping.get_scalar("name")) name = parser.parse<std::string>(*value);
  if (name.empty()) return nullptr;
  // create() refuses a null parent, so a top-level entry must go through create_root().
  auto folder = parent ? PlatformFolder::create(name, parent) : PlatformFolder::create_root(name);
  if (auto appearance = mapping.get_scalar("appearance"); appearance && appearance->as_mapping()) {
    folder->set_appearance(parser.parse<std::shared_ptr<GameBrowserAppearance>>(*appearance));
  }
  if (auto subfolders = mapping.get_scalar("folders")) {
    if (const auto* sequence = subfolders->as_sequence()) {
      // The folder is not in any list yet; the local pointer keeps it alive while its children
      // take weak pointers to it.
      read_folders(*sequence, folder, *folder->get_folders(), parser);
    }
  }
  if (auto platforms = mapping.get_scalar("platforms")) {
    if (const auto* sequence = platforms->as_sequence()) {
      for (const auto& item : sequence->items()) {
        const auto* scalar = item->as_scalar();
        if (!scalar) continue;
        if (auto platform = find_platform(parser, scalar->get_value())) {
          folder->get_platforms()->add(PlatformNode::create(platform, folder));
        }
      }
    }
  }
  return folder;
}

// parent and list are passed separately because top-level folders have no parent but still need a
// list to go into.
void PlatformFolderData::read_folders(const Quillory::Yaml::SequenceNode& sequence,
                                      const std::shared_ptr<PlatformFolder>& parent,
                                      FolderList& list, Quillory::Yaml::NodeParser& parser) const {
  for (const auto& item : sequence.items()) {
    const auto* mapping = item->as_mapping();
    if (!mapping) continue;
    if (auto folder = read_folder(*mapping, parent, parser)) list.add(folder);
  }
}

bool PlatformFolderData::apply_yaml_node(const Quillory::Yaml::Node& node,
                                         Quillory::Yaml::NodeParser& parser) {
  const auto* sequence = node.as_sequence();
  // A node of another kind is turned down before the list is touched. Otherwise entries are
  // appended to what folders_ already holds.
  if (!sequence) return false;
  read_folders(*sequence, nullptr, *folders_, parser);
  return true;
}

}  // namespace Data::Platforms
