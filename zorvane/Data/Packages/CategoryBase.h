#pragma once

#include "Data/Packages/AppItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Data::Packages {

class Category;

// What main categories and subcategories share: a fixed name and the applications filed in it.
class CategoryBase {
 public:
  using AppList = std::vector<std::shared_ptr<AppItem>>;

  virtual ~CategoryBase() = default;
  CategoryBase(const CategoryBase&) = delete;
  CategoryBase& operator=(const CategoryBase&) = delete;

  const std::string& get_name() const { return name_; }
  const AppList& get_apps() const { return apps_; }
  void add_app(std::shared_ptr<AppItem> app);

  // The main category a subcategory belongs to; null for a main category.
  std::shared_ptr<Category> get_parent() const { return parent_.lock(); }
  void set_parent(const std::shared_ptr<Category>& parent) { parent_ = parent; }

  // "Main/Sub" for a subcategory, the name for a main category.
  std::string get_path() const;

 protected:
  explicit CategoryBase(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  AppList apps_;
  // Weak: the main category owns its subcategories.
  std::weak_ptr<Category> parent_;
};

}  // namespace Data::Packages
