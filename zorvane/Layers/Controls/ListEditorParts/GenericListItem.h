#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Layers/Controls/ListEditorParts/ListItem.h"

namespace Layers::Controls::ListEditorParts {

// An entry named by the caller's function.
template <class G>
class GenericListItem : public ListItem<G> {
 public:
  using NamingFunction = std::function<std::string(const G&)>;

  // Without a naming function the entry is shown with an empty name.
  GenericListItem(G value, NamingFunction naming)
      : ListItem<G>(std::move(value)), naming_(std::move(naming)) {}

  const std::string& get_name() override {
    name_ = naming_ ? naming_(this->get_value()) : std::string();
    return name_;
  }

 private:
  NamingFunction naming_;
  std::string name_;
};

}  // namespace Layers::Controls::ListEditorParts
