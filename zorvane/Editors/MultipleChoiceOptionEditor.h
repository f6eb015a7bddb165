#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Options/MultipleChoiceOption.h"
#include "Editors/OptionEditor.h"
#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"
#include "Menus/Fields/StringSelectionField.h"

namespace Editors {

// A choice of a multiple-choice option, edited in an object menu of its own rows.
class ChoiceEditor : public Menus::TypedObjectEditor<Data::Options::MultipleChoiceOption::Choice> {
 public:
  explicit ChoiceEditor(const std::shared_ptr<Quillory::Object>& object)
      : TypedObjectEditor(object) {}

  void build_menu(Menus::MenuBuilder& builder) override;
};

// The editor's "Default Choice": "(None)" and the choice names; its value is a choice index,
// -1 for "(None)" or no selection.
class DefaultChoiceField : public Menus::Fields::StringSelectionField {
 public:
  using Text = std::optional<std::string>;

  DefaultChoiceField(std::string id, std::string name, std::optional<std::string> help,
                     const std::vector<Text>& choice_names, int32_t default_index);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  int32_t get_value() const;
  // The items become "(None)" and these names; the first item with the chosen text stays
  // chosen, else nothing is.
  void set_choice_names(const std::vector<Text>& choice_names);

  Quillory::Value get_field_value() const override;
  // An index inside the choices chooses that choice (by its name); any other value, nothing.
  void set_field_value(const Quillory::Value& value) override;
};

// The editor's "Choices": the choice objects are shared with the option and edited in place.
class ChoiceListField : public Menus::Fields::ListField<
                            std::shared_ptr<Data::Options::MultipleChoiceOption::Choice>> {
 public:
  using Choice = Data::Options::MultipleChoiceOption::Choice;

  // Escape saves as Return does.
  class ChoiceListEditor : public Layers::Controls::ListEditor<std::shared_ptr<Choice>> {
   public:
    ChoiceListEditor(std::string id, std::string title, std::shared_ptr<ValueList> list);
    // A choice without a name, which its menu asks for at once.
    bool create_item(const SDL_Rect& selected_item_rect, std::shared_ptr<Choice>& value) override;
    bool edit_list_item(Item& item, unsigned index) override;
  };

  ChoiceListField(std::string id, std::string name, std::optional<std::string> help,
                  const std::shared_ptr<ValueList>& choices);

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  // Titled by the field's name whatever title is given.
  std::shared_ptr<Editor> get_list_editor(const std::optional<std::string>& title) override;
};

// The editor of a multiple-choice option: its choices, the default choice that follows them,
// and the setting row that picks a choice by name.
class MultipleChoiceOptionEditor : public OptionKindEditor<Data::Options::MultipleChoiceOption> {
 public:
  using OptionKindEditor::OptionKindEditor;

  void build_edit_fields(Menus::MenuBuilder& builder) override;
  // Without a setting or a default choice nothing is chosen, which stores no value.
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;
  void release_fields() override;

  // The choices and default-choice fields while the menu has them.
  const std::shared_ptr<ChoiceListField>& get_choices_field() const { return choices_field_; }
  const std::shared_ptr<DefaultChoiceField>& get_default_choice_field() const {
    return default_choice_field_;
  }

 private:
  std::shared_ptr<DefaultChoiceField> default_choice_field_;
  std::shared_ptr<ChoiceListField> choices_field_;
};

}  // namespace Editors
