#pragma once

#include "Data/Options/DoubleOption.h"
#include "Editors/OptionEditor.h"

namespace Editors {

// The editor of a double option and its setting row.
class DoubleOptionEditor : public OptionKindEditor<Data::Options::DoubleOption> {
 public:
  using OptionKindEditor::OptionKindEditor;

  void build_edit_fields(Menus::MenuBuilder& builder) override;
  // Refuses a minimum above the maximum.
  bool validate_menu(Menus::Menu& menu) override;
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;
};

}  // namespace Editors
