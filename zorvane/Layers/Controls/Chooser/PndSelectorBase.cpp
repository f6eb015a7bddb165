/*
 * Ties a chooser list to the category tree of the PND data. The key is looked up once at
 * construction, and that result decides whether this is the root list, which path it has and which
 * folders it shows. Selected rows become paths that go through the same lookup.
 */
#include "Layers/Controls/Chooser/PndSelectorBase.h"

#include <glibmm/miscutils.h>

#include <algorithm>

#include "Data/Packages/Category.h"
#include "Data/Packages/PndData.h"

namespace Layers::Controls::Chooser {

namespace {

std::shared_ptr<Data::Packages::CategoryBase> category_of(Data::Packages::PndData* pnd_data,
                                                          const std::string& key) {
  return pnd_data ? pnd_data->get_category_from_path(key) : nullptr;
}

}  // namespace

// The base needs the lookup before any member exists, so it reads the pnd_data parameter, which is
// moved from only afterwards. The later lookup uses the member, which is declared before category_
// and therefore already set.
PndSelectorBase::PndSelectorBase(std::string id, std::shared_ptr<Data::Packages::PndData> pnd_data,
                                 const std::string& key, int16_t xpos, int16_t ypos,
                                 int16_t max_height, std::optional<std::string> choose_text)
    : ChooserSelector(std::move(id), xpos, ypos, max_height, !category_of(pnd_data.get(), key),
                      std::move(choose_text)),
      pnd_data_(std::move(pnd_data)),
      category_(category_of(pnd_data_.get(), key)),
      path_(category_ ? key : std::string()) {}

std::string PndSelectorBase::get_selected_path() {
  if (get_is_choose_item_selected()) return path_;
  // For a main category such as "Games" the dirname is ".", not an empty string.
  if (get_is_go_back_item_selected()) return Glib::path_get_dirname(path_);
  return Glib::build_filename(path_, selected_item());
}

std::shared_ptr<Data::Packages::CategoryBase> PndSelectorBase::selected_category() {
  return category_of(pnd_data_.get(), get_selected_path());
}

void PndSelectorBase::add_category_folders(ItemList& items) {
  if (!pnd_data_) return;
  if (!category_) {
    for (const auto& name : pnd_data_->get_main_category_names()) {
      items.push_back(create_folder_item(name));
    }
    return;
  }
  // A category of another type has no subcategories to offer, so the cast fails and no folder is
  // added.
  if (auto main = std::dynamic_pointer_cast<Data::Packages::Category>(category_)) {
    for (const auto& sub : main->get_subcategories()) {
      items.push_back(create_folder_item(sub->get_name()));
    }
  }
}

void PndSelectorBase::sort_items(ItemList& items) {
  // Stable, so names that differ only in case keep the order they were added in.
  std::stable_sort(items.begin(), items.end(),
                   [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
                     return a->compare_to(*b) < 0;
                   });
}

}  // namespace Layers::Controls::Chooser
