#pragma once

#include <memory>
#include <string>

#include "Layers/Controls/Chooser/PndSelectorBase.h"

namespace Layers::Controls::Chooser {

// A list of the category chooser: the choose item, then the categories below the listed one.
class PndCategorySelector : public PndSelectorBase {
 public:
  static constexpr const char* ID = "category_selector";
  static constexpr const char* CHOOSE_TEXT = "(Choose this category)";

  PndCategorySelector(std::shared_ptr<Data::Packages::PndData> pnd_data, const std::string& key,
                      int16_t xpos, int16_t ypos, int16_t max_height);

 protected:
  void populate_items(ItemList& items) override;
};

}  // namespace Layers::Controls::Chooser
