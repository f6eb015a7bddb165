/*
 * Lists categories alone, leaving paths and folder rows to the base class and passing it the
 * choose text that lets the listed category itself be picked.
 */
#include "Layers/Controls/Chooser/PndCategorySelector.h"

namespace Layers::Controls::Chooser {

PndCategorySelector::PndCategorySelector(std::shared_ptr<Data::Packages::PndData> pnd_data,
                                         const std::string& key, int16_t xpos, int16_t ypos,
                                         int16_t max_height)
    : PndSelectorBase(ID, std::move(pnd_data), key, xpos, ypos, max_height, CHOOSE_TEXT) {}

void PndCategorySelector::populate_items(ItemList& items) {
  add_category_folders(items);
  sort_items(items);
}

}  // namespace Layers::Controls::Chooser
