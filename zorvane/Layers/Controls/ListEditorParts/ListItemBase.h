#pragma once

#include <string>

namespace Layers::Controls::ListEditorParts {

// What the entry selector needs of a list editor's item, whatever its value type: the name it
// shows.
class ListItemBase {
 public:
  virtual ~ListItemBase() = default;
  ListItemBase(const ListItemBase&) = delete;
  ListItemBase& operator=(const ListItemBase&) = delete;

  // Valid until the next get_name() on this item.
  virtual const std::string& get_name() = 0;

 protected:
  ListItemBase() = default;
};

}  // namespace Layers::Controls::ListEditorParts
