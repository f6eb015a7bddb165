#pragma once

#include "Data/Options/StringOption.h"
#include "Editors/OptionEditor.h"

namespace Editors {

// The editor of a string option and its setting row.
class StringOptionEditor : public OptionKindEditor<Data::Options::StringOption> {
 public:
  using OptionKindEditor::OptionKindEditor;

  void build_edit_fields(Menus::MenuBuilder& builder) override;
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;
};

}  // namespace Editors
