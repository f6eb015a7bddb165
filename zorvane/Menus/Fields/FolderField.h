#pragma once

#include <optional>
#include <string>

#include "Menus/Fields/MenuItemField.h"

namespace Menus::Fields {

// A folder on the device, chosen in the folder chooser (never above a root folder); the row shows
// the path's last component.
class FolderField : public MenuItemField {
 public:
  FolderField(std::string id, std::string name, std::optional<std::string> help,
              std::optional<std::string> value, std::optional<std::string> root_path);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  const std::optional<std::string>& get_value() const { return value_; }
  // "changed" when the path differs, "value" notified always.
  void set_value(const std::optional<std::string>& path);
  const std::optional<std::string>& get_root_path() const { return root_path_; }
  // Where the chooser opens while the field holds no folder yet (none: at the root).
  const std::optional<std::string>& get_start_path() const { return start_path_; }
  void set_start_path(const std::optional<std::string>& path) { start_path_ = path; }

  std::string get_value_text() const override;
  // The shown name's length, at least 5.
  int get_minimum_menu_value_text_length() const override;
  Quillory::Value get_field_value() const override { return Quillory::Value::from_string(value_); }
  void set_field_value(const Quillory::Value& value) override;
  // A path besides white space.
  bool has_value() const override;
  void activate(MenuSelector& selector) override;

 private:
  bool change_value(const std::optional<std::string>& path);

  std::optional<std::string> value_;
  std::optional<std::string> root_path_;
  std::optional<std::string> start_path_;
};

}  // namespace Menus::Fields
