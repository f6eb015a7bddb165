#pragma once

#include <string>

#include "Layers/Controls/ListEditorParts/ListItem.h"

namespace Layers::Controls::ListEditorParts {

// An entry whose value is a string and whose name is that string.
class StringListItem : public ListItem<std::string> {
 public:
  explicit StringListItem(std::string value) : ListItem<std::string>(std::move(value)) {}

  const std::string& get_name() override { return get_value(); }
};

}  // namespace Layers::Controls::ListEditorParts
