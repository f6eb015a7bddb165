#pragma once

#include <functional>
#include <string>

#include "libquillory/Value.h"

namespace Menus::Fields {

// One check of a field's value and the error shown when it fails.
class MenuItemFieldValidator {
 public:
  using Predicate = std::function<bool(const Quillory::Value&)>;

  MenuItemFieldValidator(Predicate predicate, std::string error)
      : predicate_(std::move(predicate)), error_(std::move(error)) {}
  MenuItemFieldValidator(const MenuItemFieldValidator&) = delete;
  MenuItemFieldValidator& operator=(const MenuItemFieldValidator&) = delete;

  bool is_valid(const Quillory::Value& value) const { return predicate_ && predicate_(value); }
  const std::string& get_error() const { return error_; }

 private:
  Predicate predicate_;
  std::string error_;
};

}  // namespace Menus::Fields
