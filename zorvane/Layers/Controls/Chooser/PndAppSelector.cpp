/*
 * Fills one application list: category folders first, then one row per distinct title in the
 * listed category, all sorted at the end. The root list has no category and so gets folders only.
 */
#include "Layers/Controls/Chooser/PndAppSelector.h"

#include <unordered_map>

#include "Data/Packages/AppItem.h"
#include "Data/Packages/CategoryBase.h"

namespace Layers::Controls::Chooser {

PndAppSelector::PndAppSelector(std::shared_ptr<Data::Packages::PndData> pnd_data,
                               const std::string& key, int16_t xpos, int16_t ypos,
                               int16_t max_height)
    : PndSelectorBase(ID, std::move(pnd_data), key, xpos, ypos, max_height, std::nullopt) {}

void PndAppSelector::populate_items(ItemList& items) {
  add_category_folders(items);
  if (const auto& category = get_category()) {
    std::unordered_map<std::string, std::shared_ptr<Item>> by_title;
    for (const auto& app : category->get_apps()) {
      const std::string title = app->get_title().value_or("");
      // Indexing inserts a null pointer for a new title, and the reference lets the new row be
      // stored in the map, where later applications of that title find it.
      auto& item = by_title[title];
      if (!item) {
        item = create_file_item(title, app->get_id().value_or(""));
        items.push_back(item);
      }
      item->add_secondary_id(app->get_package_id().value_or(""));
    }
  }
  sort_items(items);
}

}  // namespace Layers::Controls::Chooser
