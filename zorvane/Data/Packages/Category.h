#pragma once

#include "Data/Packages/CategoryBase.h"
#include "Data/Packages/SubCategory.h"

#include <memory>
#include <string>
#include <vector>

namespace Data::Packages {

// A main category with its subcategories in order of creation.
class Category : public CategoryBase, public std::enable_shared_from_this<Category> {
 public:
  using SubCategoryList = std::vector<std::shared_ptr<SubCategory>>;

  explicit Category(std::string name) : CategoryBase(std::move(name)) {}

  const SubCategoryList& get_subcategories() const { return subcategories_; }
  // Exact name match (letter case counts).
  std::shared_ptr<SubCategory> get_subcategory(const std::string& name) const;
  std::shared_ptr<SubCategory> ensure_subcategory(const std::string& name);
  // Own applications first, then each subcategory's in subcategory order.
  AppList get_all_apps() const;

 private:
  SubCategoryList subcategories_;
};

}  // namespace Data::Packages
