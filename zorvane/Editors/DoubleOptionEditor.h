#pragma once

#include "Data/Options/DoubleOption.h"
#include "Editors/OptionEditor.h"

namespace Editors {

// The editor of a double option and its setting row.
class DoubleOptionEditor : public OptionEditor {
 public:
  explicit DoubleOptionEditor(const std::shared_ptr<Quillory::Object>& object)
      : OptionEditor(object) {}

  void build_edit_fields(Menus::MenuBuilder& builder) override;
  // Refuses a minimum above the maximum.
  bool validate_menu(Menus::Menu& menu) override;
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;

 protected:
  Data::Options::DoubleOption& edited() const {
    return static_cast<Data::Options::DoubleOption&>(OptionEditor::edited());
  }
};

}  // namespace Editors
