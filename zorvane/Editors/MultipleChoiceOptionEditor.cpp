/*
 * Builds the menus for a multiple-choice option and its choices, and maps the setting between
 * stored text and a choice name. build_edit_fields creates the choices row and the default-choice
 * row and links them, so a change in the list refreshes the names offered as default. Opening the
 * choices row leads through ChoiceListEditor to an object menu for one choice. The default row
 * shows "(None)" first, so its rows are one ahead of the choice indices. release_fields drops both
 * rows, after which the link does nothing.
 */
#include "Editors/MultipleChoiceOptionEditor.h"

#include <glib.h>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/MenuBuilder.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Editors {

using Data::Options::MultipleChoiceOption;
using Choice = MultipleChoiceOption::Choice;
using Text = std::optional<std::string>;

void ChoiceEditor::build_menu(Menus::MenuBuilder& builder) {
  const Choice& choice = edited();
  // The name row comes from OptionEditor's shared helper, so a choice is named through the same
  // code as an option.
  OptionEditor::add_name_field(choice.get_name(), builder);
  builder.add_string("option", "Option",
                     std::string("-o, --option, etc (or option value for parent option)"),
                     choice.get_option().value_or(""));
  builder.add_string("value", "Value",
                     std::string("Value to use in settings dictionary (optional)"),
                     choice.get_value().value_or(""));
}

void MultipleChoiceOptionEditor::build_edit_fields(Menus::MenuBuilder& builder) {
  MultipleChoiceOption& option = edited();
  const auto& choices = option.get_choices();
  // The field shares the option's list; the cast changes the pointer type and copies nothing. An
  // option without a list gets a new empty one, so the field does not start out with null.
  choices_field_ = std::make_shared<ChoiceListField>(
      "choices", "Choices", std::nullopt,
      choices ? std::static_pointer_cast<ChoiceListField::ValueList>(choices)
              : std::make_shared<MultipleChoiceOption::ChoiceList>());
  // A missing list fails as well as a short one: one choice is refused, two are accepted.
  choices_field_->add_validator(
      [](const Quillory::Value& value) {
        auto list = value.get_object_as<ChoiceListField::ValueList>();
        return list && list->size() > 1;
      },
      "Choices must have at least two items.");
  builder.add_field(choices_field_);
  // The stored index is used only if it leads to an actual choice; otherwise -1 selects no
  // default.
  default_choice_field_ = builder.add_field(std::make_shared<DefaultChoiceField>(
      "default_choice_index", "Default Choice", std::nullopt, option.get_choice_names(),
      option.get_default_choice() ? option.get_default_choice_index() : -1));
  builder.add_bool("include_option_for_default_value", "Include for Default", std::nullopt,
                   option.get_include_option_for_default_value(), "true", "false");
  // Both fields live as long as the editor keeps them; the handler reaches them through it.
  choices_field_->signal_changed().connect([this] {
    // After release_fields both pointers are null, so a signal arriving late is ignored.
    if (!choices_field_ || !default_choice_field_) return;
    std::vector<Text> names;
    const auto& list = choices_field_->get_value();
    for (int i = 0; i < list->size(); ++i) {
      const auto& choice = list->get(i);
      // A null choice still adds an empty name. Skipping it would shift the later names away from
      // their choice indices.
      names.push_back(choice ? choice->get_name() : Text());
    }
    default_choice_field_->set_choice_names(names);
  });
}

std::shared_ptr<Menus::Fields::MenuItemField> MultipleChoiceOptionEditor::get_setting_field(
    const Text& value) {
  const MultipleChoiceOption& option = edited();
  std::vector<std::string> names;
  for (const auto& name : option.get_choice_names()) names.push_back(name.value_or(""));
  auto field = std::make_shared<Menus::Fields::StringSelectionField>(
      option.get_name().value_or(""), option.get_name().value_or(""), option.get_help(),
      std::move(names), option.get_selected_choice_name(value));
  // This lets the row stay without a selection when no choice name matches the setting.
  field->set_allow_no_choice(true);
  return field;
}

Text MultipleChoiceOptionEditor::get_setting_value_from_field(Menus::Fields::MenuItemField& field) {
  // The row holds a name, not an index, so the option looks up the value to store.
  return edited().get_setting_value_for_name(field.get_field_value().get_string());
}

void MultipleChoiceOptionEditor::release_fields() {
  // The editor gives up its own references here; a row still held elsewhere lives on.
  default_choice_field_.reset();
  choices_field_.reset();
}

ChoiceListField::ChoiceListField(std::string id, std::string name, std::optional<std::string> help,
                                 const std::shared_ptr<ValueList>& choices)
    : ListField(std::move(id), std::move(name), std::move(help), choices, std::nullopt) {}

Quillory::Type ChoiceListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ChoiceListField, ListField<std::shared_ptr<Choice>>>(
          "DataOptionsMultipleChoiceOptionChoiceListField")
          .build();
  return type;
}

std::shared_ptr<ChoiceListField::Editor> ChoiceListField::get_list_editor(
    const std::optional<std::string>&) {
  return std::make_shared<ChoiceListEditor>(get_id(), get_name(), get_value());
}

ChoiceListField::ChoiceListEditor::ChoiceListEditor(std::string id, std::string title,
                                                    std::shared_ptr<ValueList> list)
    : ListEditor(std::move(id), std::move(title), std::nullopt, std::move(list),
                 [](const std::shared_ptr<Choice>& choice) {
                   return choice ? choice->get_name().value_or("") : std::string();
                 }) {
  set_save_on_return(true);
}

bool ChoiceListField::ChoiceListEditor::create_item(const SDL_Rect&,
                                                    std::shared_ptr<Choice>& value) {
  // The new choice gets an empty name rather than none, so its name is a present but blank text.
  value = Choice::create();
  value->set_name(std::string());
  return true;
}

bool ChoiceListField::ChoiceListEditor::edit_list_item(Item& item, unsigned) {
  g_return_val_if_fail(item.get_value() != NULL, false);
  // The object menu works on the list's own choice object, and its result tells the list whether
  // the edit was kept.
  return Menus::ObjectMenu::edit("Edit Choice", item.get_value());
}

namespace {

std::vector<std::string> default_choice_items(const std::vector<Text>& choice_names) {
  // "(None)" takes row 0, so choice i is found at row i + 1. With no choices it is the only row.
  std::vector<std::string> items{"(None)"};
  for (const auto& name : choice_names) items.push_back(name.value_or(""));
  return items;
}

}  // namespace

DefaultChoiceField::DefaultChoiceField(std::string id, std::string name,
                                       std::optional<std::string> help,
                                       const std::vector<Text>& choice_names, int32_t default_index)
    : StringSelectionField(std::move(id), std::move(name), std::move(help),
                           default_choice_items(choice_names), std::nullopt) {
  // Nothing chosen is a valid answer: it stores -1, no default.
  set_allow_no_choice(true);
  // Chosen by text, as every later choice is.
  if (default_index >= 0 && default_index < static_cast<int32_t>(choice_names.size())) {
    // The index is moved past "(None)": with choices A and B, default 1 reads row 2, which is B.
    const std::string& text = items_[static_cast<std::size_t>(default_index) + 1];
    // The search starts at 1 so that a choice actually named "(None)" is not mistaken for the
    // first row. With duplicate names the first match wins: for A, B, A and default 2, row 1 is
    // selected and get_value returns 0.
    for (std::size_t i = 1; i < items_.size(); ++i) {
      if (items_[i] == text) {
        selected_index_ = static_cast<int>(i);
        break;
      }
    }
  }
}

Quillory::Type DefaultChoiceField::static_type() {
  // The property is given a getter alone; changes go through set_field_value or the row's own
  // selection.
  static const Quillory::Type type =
      Quillory::ClassBuilder<DefaultChoiceField, Menus::Fields::StringSelectionField>(
          "DataOptionsMultipleChoiceOptionDefaultChoiceField")
          .property("value", &DefaultChoiceField::get_value)
          .build();
  return type;
}

int32_t DefaultChoiceField::get_value() const {
  // No selection (-1) and the "(None)" row (0) both give -1. Row 3 gives choice index 2.
  return selected_index_ <= 0 ? -1 : selected_index_ - 1;
}

void DefaultChoiceField::set_choice_names(const std::vector<Text>& choice_names) {
  // The "(None)" row is added again on each refresh, which keeps the offset of one intact.
  set_items(default_choice_items(choice_names));
}

Quillory::Value DefaultChoiceField::get_field_value() const {
  return Quillory::Value::from_int(get_value());
}

void DefaultChoiceField::set_field_value(const Quillory::Value& value) {
  const int64_t index = value.get_int();
  // With three choices there are four rows, so index 2 passes (3 < 4) and index 3 does not. The
  // 64-bit type keeps the addition from overflowing for an index at the top of the 32-bit range.
  if (index >= 0 && index + 1 < static_cast<int64_t>(items_.size())) {
    change_value(items_[static_cast<std::size_t>(index) + 1]);
  } else {
    // Selection is cleared rather than moved to "(None)"; get_value reports -1 in both cases.
    change_index(-1);
  }
}

}  // namespace Editors
