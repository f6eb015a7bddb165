/*
 * Declares a category that is built from a name and its parent.
 */
#pragma once

#include "Data/Packages/CategoryBase.h"

namespace Data::Packages {

class SubCategory : public CategoryBase {
 public:
  SubCategory(std::string name, const std::shared_ptr<Category>& parent);
};

}  // namespace Data::Packages
