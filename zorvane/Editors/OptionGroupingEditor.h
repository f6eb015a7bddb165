#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Options/OptionGrouping.h"
#include "Editors/OptionEditor.h"

namespace Data::Programs {
class ProgramSettings;
}

namespace Editors {

class OptionGroupingField;

// The definition editor of a grouping (name, the member list and help) and its settings row, a
// sub-menu of its members' setting rows.
class OptionGroupingEditor : public OptionKindEditor<Data::Options::OptionGrouping> {
 public:
  using OptionKindEditor::OptionKindEditor;

  void build_menu(Menus::MenuBuilder& builder) override;
  void build_edit_fields(Menus::MenuBuilder& builder) override;
  // Takes the "options" field: its list becomes the members.
  bool apply_changed_field(Menus::Menu& menu, Menus::Fields::MenuItemField& field) override;
  // Saving the grouping's editor re-keys its members under its current name.
  bool save_object(Menus::Menu& menu) override;
  // A grouping has no setting field of its own: callers ask for get_grouping_field.
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;

  // The settings menus' row for the grouping: a sub-menu of its members' setting fields over
  // settings, whose Reset falls back to defaults (may be null). A null title prefix is the game
  // settings' form, which hides and skips locked members.
  static std::shared_ptr<OptionGroupingField> get_grouping_field(
      const std::shared_ptr<Data::Options::OptionGrouping>& grouping,
      const std::shared_ptr<Data::Programs::ProgramSettings>& settings,
      const std::shared_ptr<Data::Programs::ProgramSettings>& defaults,
      const std::string& program_name, const std::optional<std::string>& title_prefix);
};

}  // namespace Editors
