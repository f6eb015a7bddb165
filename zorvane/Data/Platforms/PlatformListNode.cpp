/*
 * Registers the node interface type and builds a node's path by recursion through its parents,
 * outermost name first.
 */
#include "Data/Platforms/PlatformListNode.h"

#include <glibmm/miscutils.h>

#include "Data/Platforms/PlatformFolder.h"
#include "libquillory/ClassBuilder.h"

namespace Data::Platforms {

Quillory::Type PlatformListNode::static_type() {
  static const Quillory::Type type =
      Quillory::InterfaceBuilder<PlatformListNode>("DataPlatformsPlatformListNode").build();
  return type;
}

std::string PlatformListNode::path() const {
  std::string name = get_name().value_or("");
  auto parent = get_parent();
  // The recursion ends at a node without a parent; a missing name counts as empty.
  if (!parent) return name;
  return Glib::build_filename(parent->path(), name);
}

}  // namespace Data::Platforms
