#pragma once

#include <glib.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Layers/Controls/ListEditorParts/ListEditorCore.h"
#include "Layers/Controls/ListEditorParts/ListItem.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/List.h"

namespace Layers::Controls::ListEditorParts {

// The full-screen editor of a list of values of type G. The entries are items made from the
// caller's list on the first run; the caller's list is rewritten from them only when the user
// saves. A subclass says how a value is shown, made and edited, and may restrict or confirm
// actions.
template <class G>
class ListEditorBase : public ListEditorCore {
 public:
  using Value = G;
  using ValueList = Quillory::Gee::List<G>;
  using Item = ListItem<G>;

  const std::shared_ptr<ValueList>& get_list() const { return list_; }
  // The entry at index as the subclass made it; null past the end.
  std::shared_ptr<Item> get_item(unsigned index) const {
    const auto& items = *get_items();
    if (index >= items.size()) return nullptr;
    return std::static_pointer_cast<Item>(items[index]);
  }

  virtual std::shared_ptr<Item> get_list_item(const G& value) = 0;
  // True when a new value was made; selected_item_rect places a pop-up that asks for one.
  virtual bool create_item(const SDL_Rect& selected_item_rect, G& value) = 0;
  // True when the item's value was changed.
  virtual bool edit_list_item(Item& item, unsigned index) = 0;
  // False keeps the entry.
  virtual bool on_delete(Item& /*item*/) { return true; }
  virtual bool can_edit(Item& /*item*/) { return true; }
  virtual bool can_delete(Item& /*item*/) { return true; }

 protected:
  // The list is the caller's; it is only read until the user saves. A null list is refused with
  // a critical warning and an empty one edited instead.
  ListEditorBase(std::string id, std::string title, std::optional<std::string> help,
                 std::shared_ptr<ValueList> list)
      : ListEditorCore(std::move(id), std::move(title), std::move(help)), list_(std::move(list)) {
    if (!list_) {
      g_critical("ListEditorBase: assertion 'list != NULL' failed");
      list_ = std::make_shared<Quillory::Gee::ArrayList<G>>();
    }
  }

 private:
  void build_items(ItemList& items) final {
    const int count = list_->size();
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) items.push_back(get_list_item(list_->get(i)));
  }
  void store_items(const ItemList& items) final {
    list_->clear();
    for (const auto& item : items) list_->add(static_cast<Item&>(*item).get_value());
  }
  std::shared_ptr<ListItemBase> make_new_item(const SDL_Rect& selected_item_rect) final {
    G value{};
    if (!create_item(selected_item_rect, value)) return nullptr;
    return get_list_item(value);
  }
  bool edit_item(ListItemBase& item, unsigned index) final {
    return edit_list_item(static_cast<Item&>(item), index);
  }
  bool item_can_be_edited(ListItemBase& item) final { return can_edit(static_cast<Item&>(item)); }
  bool item_can_be_deleted(ListItemBase& item) final {
    return can_delete(static_cast<Item&>(item));
  }
  bool item_deleted(ListItemBase& item) final { return on_delete(static_cast<Item&>(item)); }

  std::shared_ptr<ValueList> list_;
};

}  // namespace Layers::Controls::ListEditorParts
