/*
 * Builds a subcategory by naming it and linking it weakly to its parent.
 */
#include "Data/Packages/SubCategory.h"

#include "Data/Packages/Category.h"

namespace Data::Packages {

SubCategory::SubCategory(std::string name, const std::shared_ptr<Category>& parent)
    : CategoryBase(std::move(name)) {
  set_parent(parent);
}

}  // namespace Data::Packages
