/*
 * Ties one platform, held strongly, to the folder it stands in, held weakly. The node stores no
 * name of its own: get_name() reads the platform's, so a renamed platform shows its new name
 * through its nodes at once.
 */
#include "Data/Platforms/PlatformNode.h"

#include <glib.h>

#include "Data/Platforms/Platform.h"
#include "Data/Platforms/PlatformFolder.h"
#include "libquillory/ClassBuilder.h"

namespace Data::Platforms {

Quillory::Type PlatformNode::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<PlatformNode>("DataPlatformsPlatformNode")
          .implements<PlatformListNode>()
          .property("name", &PlatformNode::get_name, &PlatformNode::set_name)
          .property("platform", &PlatformNode::get_platform)
          .property("parent", &PlatformNode::get_parent)
          .build();
  return type;
}

PlatformNode::PlatformNode(std::shared_ptr<Platform> platform,
                           const std::shared_ptr<PlatformFolder>& parent)
    : parent_(parent), platform_(std::move(platform)) {}

std::shared_ptr<PlatformNode> PlatformNode::create(std::shared_ptr<Platform> platform,
                                                   const std::shared_ptr<PlatformFolder>& parent) {
  // Refuses a null platform with a logged critical message; the tree walks use a node's platform
  // without testing it.
  if (!platform) {
    g_critical("%s: assertion '%s' failed", "data_platforms_platform_node_new", "platform != NULL");
    return nullptr;
  }
  return std::make_shared<PlatformNode>(std::move(platform), parent);
}

const PlatformListNode::Text& PlatformNode::get_name() const {
  // A reference is returned, so the empty value must outlive the call; it is never freed and stays
  // valid even during program exit.
  static const auto* none = new Text();
  return platform_ ? platform_->get_name() : *none;
}

void PlatformNode::set_name(const Text&) {
  g_error("PlatformNode: the name of a platform node is its platform's and cannot be set.");
}

}  // namespace Data::Platforms
