#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Packages/AppIdType.h"
#include "Menus/Fields/MenuItemField.h"

namespace Editors {

// A program's application id, or the pattern that selects applications by id. An exact id is
// picked from the installed applications; a pattern is typed.
class ProgramAppIdField : public Menus::Fields::MenuItemField {
 public:
  // A null value is the empty string.
  ProgramAppIdField(std::string id, std::string name, std::optional<std::string> help,
                    Data::Packages::AppIdType app_id_type, const std::optional<std::string>& value);
  // Empty id or name is refused with a critical warning (null).
  static std::shared_ptr<ProgramAppIdField> create(std::string id, std::string name,
                                                   std::optional<std::string> help,
                                                   Data::Packages::AppIdType app_id_type,
                                                   const std::optional<std::string>& value);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::string& get_value() const { return value_; }
  void set_value(const std::optional<std::string>& text);
  Data::Packages::AppIdType get_app_id_type() const { return app_id_type_; }
  // Changes only how the next activation edits; no "changed".
  void set_app_id_type(Data::Packages::AppIdType type);

  std::string get_value_text() const override { return value_; }
  int get_minimum_menu_value_text_length() const override { return 15; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override;
  // Required whatever the required flag says; a regex must compile.
  bool do_validation() override;
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(const std::optional<std::string>& text);

  std::string value_;
  Data::Packages::AppIdType app_id_type_;
};

}  // namespace Editors
