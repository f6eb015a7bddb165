#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Options/Option.h"
#include "Menus/Menu.h"
#include "Menus/ObjectEditor.h"

namespace Editors {

// The definition editor of an option (the fields every kind shares, with build_edit_fields for
// a kind's own) and the per-game setting field of its kind. Each kind registers its own.
class OptionEditor : public Menus::TypedObjectEditor<Data::Options::Option> {
 public:
  using Text = std::optional<std::string>;

  explicit OptionEditor(const std::shared_ptr<Quillory::Object>& object);

  // The editor of the option's kind.
  static std::unique_ptr<OptionEditor> create_for(Data::Options::Option& option);

  void build_menu(Menus::MenuBuilder& builder) override;
  virtual void build_edit_fields(Menus::MenuBuilder& builder);
  // The settings menus' row for the option showing the setting value.
  virtual std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value);
  // What a setting row shows, as the setting value it stores.
  virtual Text get_setting_value_from_field(Menus::Fields::MenuItemField& field);

  // The required "Name" field that the option, grouping and choice editors share: letters,
  // digits and blanks only.
  static void add_name_field(const Text& name, Menus::MenuBuilder& builder);

 protected:
  // The editor's check of the "min_value" and "max_value" rows of a number kind (field type F):
  // bounds that cross are refused through the menu's "error".
  template <class F>
  static bool validate_bounds(Menus::Menu& menu);
  static bool refuse_crossed_bounds(Menus::Menu& menu);
};

template <class F>
bool OptionEditor::validate_bounds(Menus::Menu& menu) {
  auto minimum = std::dynamic_pointer_cast<F>(menu.get_field("min_value"));
  auto maximum = std::dynamic_pointer_cast<F>(menu.get_field("max_value"));
  if (!minimum || !maximum || minimum->get_value() <= maximum->get_value()) return true;
  return refuse_crossed_bounds(menu);
}

// The base of a kind's editor, which reaches the option as its kind K.
template <class K>
class OptionKindEditor : public OptionEditor {
 public:
  explicit OptionKindEditor(const std::shared_ptr<Quillory::Object>& object)
      : OptionEditor(object) {}

 protected:
  // The registry makes a kind's editor only for options of that kind.
  K& edited() const { return static_cast<K&>(OptionEditor::edited()); }
};

}  // namespace Editors
