/*
 * Supplies the entry-making half of a list editor: a value is wrapped in an item that asks a
 * stored function for its name. The base calls get_list_item() both when it first reads the
 * caller's list and when a new value has been made.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Layers/Controls/ListEditorParts/GenericListItem.h"
#include "Layers/Controls/ListEditorParts/ListEditorBase.h"

namespace Layers::Controls {

// A list editor whose entries are shown by a naming function; subclasses make and edit values.
template <class G>
class ListEditor : public ListEditorParts::ListEditorBase<G> {
 public:
  using NamingFunction = typename ListEditorParts::GenericListItem<G>::NamingFunction;
  using typename ListEditorParts::ListEditorBase<G>::Item;
  using typename ListEditorParts::ListEditorBase<G>::ValueList;

  // The item receives its own copies of the value and the naming function, so it does not depend
  // on this editor's lifetime.
  std::shared_ptr<Item> get_list_item(const G& value) override {
    return std::make_shared<ListEditorParts::GenericListItem<G>>(value, naming_);
  }

 protected:
  ListEditor(std::string id, std::string title, std::optional<std::string> help,
             std::shared_ptr<ValueList> list, NamingFunction naming)
      : ListEditorParts::ListEditorBase<G>(std::move(id), std::move(title), std::move(help),
                                           std::move(list)),
        naming_(std::move(naming)) {}

 private:
  NamingFunction naming_;
};

}  // namespace Layers::Controls
