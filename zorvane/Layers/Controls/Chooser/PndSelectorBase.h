#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Layers/Controls/Chooser/ChooserSelector.h"

namespace Data::Packages {
class CategoryBase;
class PndData;
}  // namespace Data::Packages

namespace Layers::Controls::Chooser {

// What the lists of the PND choosers share: a key that names a category lists that category
// (its path is the key); any other key is the root list of main categories, with the path "".
class PndSelectorBase : public ChooserSelector {
 public:
  const std::string& get_path() const { return path_; }
  // Null for the root list.
  const std::shared_ptr<Data::Packages::CategoryBase>& get_category() const { return category_; }
  // The choose item: the list's path; "..": its parent; otherwise the list's path joined with the
  // item's name.
  std::string get_selected_path();
  // Null when the selected path names no category.
  std::shared_ptr<Data::Packages::CategoryBase> selected_category();

 protected:
  PndSelectorBase(std::string id, std::shared_ptr<Data::Packages::PndData> pnd_data,
                  const std::string& key, int16_t xpos, int16_t ypos, int16_t max_height,
                  std::optional<std::string> choose_text);

  Data::Packages::PndData& get_pnd_data() const { return *pnd_data_; }
  // A folder item per main category at the root, per subcategory in a main category.
  void add_category_folders(ItemList& items);
  // Folders first, then caseless by name.
  static void sort_items(ItemList& items);

 private:
  std::shared_ptr<Data::Packages::PndData> pnd_data_;
  std::shared_ptr<Data::Packages::CategoryBase> category_;
  std::string path_;
};

}  // namespace Layers::Controls::Chooser
