#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/MenuItemField.h"

namespace Data::Packages {
class PndData;
class PndItem;
}  // namespace Data::Packages

namespace Editors {

// One package id out of the catalogue's packages, or "None". LEFT and RIGHT step through them
// without wrapping; activation picks one in a string selector.
class PndSelectionField : public Menus::Fields::MenuItemField {
 public:
  static constexpr const char* NONE_ENTRY = "None";

  // Starts on the entry of that package id, or on "None" when there is none.
  PndSelectionField(std::string id, std::string name, std::optional<std::string> help,
                    std::shared_ptr<Data::Packages::PndData> data,
                    const std::optional<std::string>& value);
  // Empty id or name, or no catalogue, is refused with a critical warning (null).
  static std::shared_ptr<PndSelectionField> create(std::string id, std::string name,
                                                   std::optional<std::string> help,
                                                   std::shared_ptr<Data::Packages::PndData> data,
                                                   const std::optional<std::string>& value);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // The selected package id, "" for "None".
  std::string get_value() const;
  // "None" selects "None"; a text that no entry equals changes nothing; none is refused.
  void set_value(const std::optional<std::string>& text);
  std::shared_ptr<Data::Packages::PndItem> get_selected_pnd() const;
  // "None" first, then every package id once.
  const std::vector<std::string>& get_entries() const { return entries_; }
  int get_selected_index() const { return selected_index_; }

  std::string get_value_text() const override { return get_value(); }
  int get_minimum_menu_value_text_length() const override { return -1; }
  Quillory::Value get_field_value() const override;
  void set_field_value(const Quillory::Value& value) override;
  bool has_value() const override { return selected_index_ > 0; }
  bool select_previous() override;
  bool select_next() override;
  void activate(Menus::MenuSelector& selector) override;

 private:
  bool change_value(const std::optional<std::string>& text);
  bool change_index(int index);

  std::shared_ptr<Data::Packages::PndData> data_;
  std::vector<std::string> entries_;
  int selected_index_ = 0;
};

}  // namespace Editors
