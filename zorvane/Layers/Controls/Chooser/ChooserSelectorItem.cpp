/*
 * Makes the rows a chooser list shows and tracks which alternative of a row is in use. A row
 * starts with a name and perhaps an id; callers then add secondary ids, and the first one added
 * becomes the current one. The pop-up can replace the current one later, and its result tells the
 * caller whether to go on or stay in the list.
 */
#include "Layers/Controls/Chooser/ChooserSelectorItem.h"

#include "Layers/Controls/StringSelector.h"
#include "Data/Utility.h"

namespace Layers::Controls::Chooser {

std::shared_ptr<ChooserSelectorItem> ChooserSelectorItem::new_folder(std::string name) {
  return std::make_shared<ChooserSelectorItem>(std::move(name), std::nullopt, true);
}

std::shared_ptr<ChooserSelectorItem> ChooserSelectorItem::new_file(std::string name,
                                                                   std::optional<std::string> id) {
  return std::make_shared<ChooserSelectorItem>(std::move(name), std::move(id), false);
}

ChooserSelectorItem::ChooserSelectorItem(std::string name, std::optional<std::string> id,
                                         bool is_folder)
    : name_(std::move(name)), id_(std::move(id)), is_folder_(is_folder) {}

void ChooserSelectorItem::add_secondary_id(std::string id) {
  if (!secondary_id_) {
    secondary_id_ = std::move(id);
    return;
  }
  // The vector starts with the secondary id held at this moment, so adding "a" and then "b" gives
  // {"a", "b"} while "a" stays current.
  if (!secondary_ids_) secondary_ids_.emplace(1, *secondary_id_);
  secondary_ids_->push_back(std::move(id));
}

bool ChooserSelectorItem::choose_secondary_id(int16_t x, int16_t y, uint8_t alpha) {
  if (!secondary_ids_ || secondary_ids_->size() <= 1) return true;
  // Stays 0, the first alternative, when none equals the id.
  unsigned start = 0;
  for (unsigned i = 0; i < secondary_ids_->size(); ++i) {
    if ((*secondary_ids_)[i] == get_id()) {
      start = i;
      break;
    }
  }
  auto selector =
      std::make_shared<StringSelector>("secondary_id_chooser", x, y, 300, *secondary_ids_, start);
  const unsigned chosen = selector->run(alpha, 0);
  if (selector->get_was_canceled()) return false;
  if (chosen != start && chosen < secondary_ids_->size()) secondary_id_ = (*secondary_ids_)[chosen];
  return true;
}

int ChooserSelectorItem::compare_to(const ChooserSelectorItem& other) const {
  // Kind decides before the name is looked at: folder "zoo" sorts before file "abc".
  if (is_folder_ != other.is_folder_) return is_folder_ ? -1 : 1;
  return Utility::strcasecmp(name_.c_str(), other.name_.c_str());
}

}  // namespace Layers::Controls::Chooser
