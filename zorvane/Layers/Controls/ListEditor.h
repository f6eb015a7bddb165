#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Layers/Controls/List/GenericListItem.h"
#include "Layers/Controls/List/ListEditorBase.h"

namespace Layers::Controls {

// A list editor whose entries are shown by a naming function; subclasses make and edit values.
template <class G>
class ListEditor : public List::ListEditorBase<G> {
 public:
  using NamingFunction = typename List::GenericListItem<G>::NamingFunction;
  using typename List::ListEditorBase<G>::Item;
  using typename List::ListEditorBase<G>::ValueList;

  std::shared_ptr<Item> get_list_item(const G& value) override {
    return std::make_shared<List::GenericListItem<G>>(value, naming_);
  }

 protected:
  ListEditor(std::string id, std::string title, std::optional<std::string> help,
             std::shared_ptr<ValueList> list, NamingFunction naming)
      : List::ListEditorBase<G>(std::move(id), std::move(title), std::move(help), std::move(list)),
        naming_(std::move(naming)) {}

 private:
  NamingFunction naming_;
};

}  // namespace Layers::Controls
