#pragma once

#include <memory>
#include <string>

#include "Layers/Controls/Chooser/PndSelectorBase.h"

namespace Layers::Controls::Chooser {

// A list of the application chooser: the categories below the listed one, then its own
// applications, one item per title. The item's id is the first such application's id; the
// package of every application of that title is one of its secondary ids.
class PndAppSelector : public PndSelectorBase {
 public:
  static constexpr const char* ID = "app_selector";

  PndAppSelector(std::shared_ptr<Data::Packages::PndData> pnd_data, const std::string& key,
                 int16_t xpos, int16_t ypos, int16_t max_height);

 protected:
  void populate_items(ItemList& items) override;
};

}  // namespace Layers::Controls::Chooser
