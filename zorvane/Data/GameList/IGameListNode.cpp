/*
 * Answers what folders and games have in common by asking the node's provider, so one node type
 * serves platforms with different naming rules. Ordering needs no provider and uses the display
 * names alone.
 */
#include "Data/GameList/IGameListNode.h"

#include "Data/GameList/GameListProvider.h"
#include "Data/Utility.h"
#include "libquillory/ClassBuilder.h"

namespace Data::GameList {

Quillory::Type IGameListNode::static_type() {
  static const Quillory::Type type =
      Quillory::InterfaceBuilder<IGameListNode>("DataGameListIGameListNode").build();
  return type;
}

std::string IGameListNode::unique_name() const {
  const auto& provider = get_provider();
  g_return_val_if_fail(provider != nullptr, std::string());
  return provider->get_unique_name(*this);
}

std::string IGameListNode::unique_id() const {
  const auto& provider = get_provider();
  g_return_val_if_fail(provider != nullptr, std::string());
  return provider->get_unique_id(*this);
}

// Unlike the two methods above, a missing provider is no error here. Null also comes back when the
// provider has outlived its platform.
std::shared_ptr<Platform> IGameListNode::platform() const {
  const auto& provider = get_provider();
  return provider ? provider->get_platform() : nullptr;
}

// Names that differ only in case compare as equal, so 0 does not mean the same node.
int IGameListNode::compare_to(const IGameListNode& other) const {
  return Utility::strcasecmp(get_name().c_str(), other.get_name().c_str());
}

}  // namespace Data::GameList
