/*
 * Declares a category that receives its parent on construction.
 */
#pragma once

#include "Data/Pnd/CategoryBase.h"

namespace Data::Pnd {

class SubCategory : public CategoryBase {
 public:
  SubCategory(std::string name, const std::shared_ptr<Category>& parent);
};

}  // namespace Data::Pnd
