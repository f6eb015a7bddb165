#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Data::Packages {
class CategoryBase;
}

namespace Editors {

// A PND category path: a main category, or a main category, "/" and a subcategory; picked in the
// category chooser.
class PndCategoryField : public Menus::Fields::MenuItemField {
 public:
  PndCategoryField(std::string id, std::string name, std::optional<std::string> help,
                   std::optional<std::string> value);
  // Empty id or name is refused with a critical warning (null).
  static std::shared_ptr<PndCategoryField> create(std::string id, std::string name,
                                                  std::optional<std::string> help,
                                                  std::optional<std::string> value);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::optional<std::string>& get_value() const { return value_; }
  void set_value(const std::optional<std::string>& path);
  // The catalogue's category of the path, or none.
  std::shared_ptr<Data::Packages::CategoryBase> category() const;

  // The path's last part.
  std::string get_value_text() const override;
  int get_minimum_menu_value_text_length() const override { return -1; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override;
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(const std::optional<std::string>& path);

  std::optional<std::string> value_;
};

}  // namespace Editors
