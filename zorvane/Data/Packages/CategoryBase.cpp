/*
 * Files applications in a category and derives its path from its own name and, while the weakly
 * held parent is alive, the parent's name.
 */
#include "Data/Packages/CategoryBase.h"

#include "Data/Packages/Category.h"

namespace Data::Packages {

void CategoryBase::add_app(std::shared_ptr<AppItem> app) { apps_.push_back(std::move(app)); }

std::string CategoryBase::get_path() const {
  auto parent = get_parent();
  if (!parent) return name_;
  const auto& main = parent->get_name();
  if (main.empty()) return name_;
  if (name_.empty()) return main;
  // A file-name join: one separator between the parts, never two.
  const bool main_slash = main.back() == '/';
  const bool sub_slash = name_.front() == '/';
  // Both sides bring a separator, so one goes: "Games/" and "/Puzzle" give "Games/Puzzle".
  if (main_slash && sub_slash) return main + name_.substr(1);
  if (main_slash || sub_slash) return main + name_;
  return main + "/" + name_;
}

}  // namespace Data::Packages
