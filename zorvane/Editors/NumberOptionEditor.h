#pragma once

#include "Data/Options/NumberOption.h"
#include "Editors/OptionEditor.h"

namespace Editors {

// The editor of a number option and its setting row: IntegerOptionEditor and DoubleOptionEditor.
template <typename T>
class NumberOptionEditor : public OptionKindEditor<Data::Options::NumberOption<T>> {
 public:
  using Text = OptionEditor::Text;
  using OptionKindEditor<Data::Options::NumberOption<T>>::OptionKindEditor;

  void build_edit_fields(Menus::MenuBuilder& builder) override;
  // Refuses a minimum above the maximum.
  bool validate_menu(Menus::Menu& menu) override;
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;
};

extern template class NumberOptionEditor<int32_t>;
extern template class NumberOptionEditor<double>;

}  // namespace Editors
