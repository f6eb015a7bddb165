#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Layers/Controls/ValueSelectorBase.h"

namespace Layers::Controls {

// A value selector over items of any type, each shown by the caller's naming function.
template <typename G>
class ValueSelector : public ValueSelectorBase {
 public:
  using NamingFunction = std::function<std::string(const G&)>;

  ValueSelector(std::string id, int16_t x, int16_t y, int16_t max_width, NamingFunction naming,
                std::vector<G> items = {}, unsigned selected_index = 0)
      : ValueSelectorBase(std::move(id), x, y, max_width),
        naming_(std::move(naming)),
        items_(std::move(items)) {
    init_selection(selected_index);
  }

  unsigned get_item_count() const override { return static_cast<unsigned>(items_.size()); }
  // Empty without a naming function: the row is then shown empty.
  std::string get_item_name(unsigned index) const override {
    return naming_ ? naming_(items_.at(index)) : std::string();
  }

  void add_item(G item) { items_.push_back(std::move(item)); }
  // A shorter list pulls the selection (and what a cancel returns) back onto its last item.
  template <typename Range>
  void set_items(const Range& items) {
    items_.clear();
    for (const auto& item : items) items_.push_back(item);
    clamp_selection();
  }
  const G& get_item_at(unsigned index) const { return items_.at(index); }
  const G& selected_item() const {
    require_items("ValueSelectorBase:75: ");
    return items_[get_selected_index()];
  }

 private:
  NamingFunction naming_;
  std::vector<G> items_;
};

}  // namespace Layers::Controls
