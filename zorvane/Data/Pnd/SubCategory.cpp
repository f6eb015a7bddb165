/*
 * Constructs a subcategory by naming its base and then attaching the parent.
 */
#include "Data/Pnd/SubCategory.h"

#include "Data/Pnd/Category.h"

namespace Data::Pnd {

SubCategory::SubCategory(std::string name, const std::shared_ptr<Category>& parent)
    : CategoryBase(std::move(name)) {
  set_parent(parent);
}

}  // namespace Data::Pnd
