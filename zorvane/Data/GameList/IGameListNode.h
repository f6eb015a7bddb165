#pragma once

#include "libquillory/Type.h"

#include <memory>
#include <string>

class Platform;

namespace Data::GameList {

class GameFolder;
class GameListProvider;

// A folder or a game of a platform's game tree. The provider decides what ids and names mean.
class IGameListNode {
 public:
  // "DataGameListIGameListNode".
  static Quillory::Type static_type();

  virtual ~IGameListNode() = default;

  virtual const std::shared_ptr<GameListProvider>& get_provider() const = 0;
  // Null for a root folder (and for a node whose tree is gone).
  virtual std::shared_ptr<GameFolder> get_parent() const = 0;
  // The name used in paths and stored references (favourites, game settings).
  virtual const std::string& get_id() const = 0;
  virtual const std::string& get_name() const = 0;
  // The name to show where the display name alone is ambiguous.
  virtual const std::string& get_full_name() const = 0;

  // The provider's name and id for the node within its platform; "" without a provider.
  std::string unique_name() const;
  std::string unique_id() const;
  // The platform of the node's provider, or null.
  std::shared_ptr<Platform> platform() const;

  // The caseless collating order of display names that every sorted list uses.
  int compare_to(const IGameListNode& other) const;

 protected:
  IGameListNode() = default;
  IGameListNode(const IGameListNode&) = delete;
  IGameListNode& operator=(const IGameListNode&) = delete;
};

}  // namespace Data::GameList
