/*
 * Finds or creates a category's subcategories by name and gathers their applications after its
 * own.
 */
#include "Data/Packages/Category.h"

namespace Data::Packages {

std::shared_ptr<SubCategory> Category::get_subcategory(const std::string& name) const {
  for (const auto& sub : subcategories_)
    if (sub->get_name() == name) return sub;
  return nullptr;
}

std::shared_ptr<SubCategory> Category::ensure_subcategory(const std::string& name) {
  if (auto sub = get_subcategory(name)) return sub;
  // The new subcategory refers back to this category, so the category must already be owned by a
  // shared_ptr.
  auto sub = std::make_shared<SubCategory>(name, shared_from_this());
  subcategories_.push_back(sub);
  return sub;
}

CategoryBase::AppList Category::get_all_apps() const {
  AppList all = get_apps();
  for (const auto& sub : subcategories_)
    all.insert(all.end(), sub->get_apps().begin(), sub->get_apps().end());
  return all;
}

}  // namespace Data::Packages
