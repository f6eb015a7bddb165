#pragma once

#include "Data/Options/FlagOption.h"
#include "Editors/OptionEditor.h"

namespace Editors {

// The editor of a flag option and its setting row.
class FlagOptionEditor : public OptionKindEditor<Data::Options::FlagOption> {
 public:
  using OptionKindEditor::OptionKindEditor;

  void build_edit_fields(Menus::MenuBuilder& builder) override;
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;
};

}  // namespace Editors
