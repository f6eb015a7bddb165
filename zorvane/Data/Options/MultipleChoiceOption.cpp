#include "Data/Options/MultipleChoiceOption.h"

#include <glib.h>

#include "Data/Options/SettingText.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/MenuBuilder.h"
#include "Menus/ObjectMenu.h"
#include "libquillory/ClassBuilder.h"

namespace Data::Options {

Quillory::Type MultipleChoiceOption::static_type() {
  using M = MultipleChoiceOption;
  static const Quillory::Type type =
      Quillory::ClassBuilder<M, Option>("DataOptionsMultipleChoiceOption")
          .property("choices", &M::get_choices, &M::set_choices)
          .property("default-choice-index", &M::get_default_choice_index,
                    &M::set_default_choice_index)
          .property("include-option-for-default-value", &M::get_include_option_for_default_value,
                    &M::set_include_option_for_default_value)
          .build();
  return type;
}

MultipleChoiceOption::MultipleChoiceOption(const std::shared_ptr<OptionSet>& parent)
    : Option(parent) {
  set_choices(std::make_shared<ChoiceList>());
  set_default_choice_index(-1);
}

std::shared_ptr<MultipleChoiceOption> MultipleChoiceOption::create(
    const std::shared_ptr<OptionSet>& parent) {
  g_return_val_if_fail(parent != NULL, nullptr);
  return std::make_shared<MultipleChoiceOption>(parent);
}

void MultipleChoiceOption::set_choices(const std::shared_ptr<ChoiceList>& choices) {
  choices_ = choices;
  notify("choices");
}

void MultipleChoiceOption::set_default_choice_index(int32_t index) {
  default_choice_index_ = index;
  notify("default-choice-index");
}

void MultipleChoiceOption::set_include_option_for_default_value(bool include) {
  include_option_for_default_value_ = include;
  notify("include-option-for-default-value");
}

std::shared_ptr<MultipleChoiceOption::Choice> MultipleChoiceOption::get_default_choice() const {
  if (!choices_ || default_choice_index_ < 0 || default_choice_index_ >= choices_->size())
    return nullptr;
  return choices_->get(default_choice_index_);
}

std::shared_ptr<MultipleChoiceOption::Choice> MultipleChoiceOption::get_setting_choice(
    const Text& value) const {
  if (!value || !choices_) return nullptr;
  for (const auto& choice : *choices_)
    if (choice && choice->get_setting_value() == value) return choice;
  return nullptr;
}

std::vector<Option::Text> MultipleChoiceOption::get_choice_names() const {
  std::vector<Text> names;
  if (choices_)
    for (const auto& choice : *choices_) names.push_back(choice ? choice->get_name() : Text());
  return names;
}

Option::Text MultipleChoiceOption::get_selected_choice_name(const Text& value) const {
  if (auto choice = get_setting_choice(value)) return choice->get_name();
  if (auto choice = get_default_choice()) return choice->get_name();
  return std::nullopt;
}

std::string MultipleChoiceOption::get_setting_value_for_name(const Text& selected_name) const {
  if (!selected_name || !choices_) return {};
  for (const auto& choice : *choices_)
    if (choice && choice->get_name() == selected_name)
      return choice->get_setting_value().value_or("");
  return {};
}

Option::Text MultipleChoiceOption::get_option_from_setting_value(const Text& value) const {
  Text text;
  if (value) {
    auto choice = get_setting_choice(value);
    text = choice ? choice->get_option() : std::string();
  } else {
    auto choice = include_option_for_default_value_ ? get_default_choice() : nullptr;
    text = choice ? choice->get_option() : std::string();
  }
  if (SettingText::is_blank(text)) return std::string();
  return get_option().value_or("") + *text;
}

Quillory::Type MultipleChoiceOption::Choice::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Choice, Quillory::Object>("DataOptionsMultipleChoiceOptionChoice")
          .implements<Menus::MenuObject>()
          .property("name", &Choice::get_name, &Choice::set_name)
          .property("option", &Choice::get_option, &Choice::set_option)
          .property("value", &Choice::get_value, &Choice::set_value)
          .build();
  return type;
}

MultipleChoiceOption::Choice::Choice() = default;

MultipleChoiceOption::Choice::~Choice() = default;

std::shared_ptr<MultipleChoiceOption::Choice> MultipleChoiceOption::Choice::create() {
  return std::make_shared<Choice>();
}

void MultipleChoiceOption::Choice::set_name(const Text& name) {
  name_ = name;
  notify("name");
}

void MultipleChoiceOption::Choice::set_option(const Text& option) {
  option_ = option;
  notify("option");
}

void MultipleChoiceOption::Choice::set_value(const Text& value) {
  value_ = value;
  notify("value");
}

MultipleChoiceOption::Choice::Text MultipleChoiceOption::Choice::get_setting_value() const {
  return value_ && !value_->empty() ? value_ : name_;
}

void MultipleChoiceOption::Choice::build_menu(Menus::MenuBuilder& builder) {
  add_name_field(name_, builder);
  builder.add_string("option", "Option",
                     std::string("-o, --option, etc (or option value for parent option)"),
                     option_.value_or(""));
  builder.add_string("value", "Value",
                     std::string("Value to use in settings dictionary (optional)"),
                     value_.value_or(""));
}

void MultipleChoiceOption::build_edit_fields(Menus::MenuBuilder& builder) {
  choices_field_ = std::make_shared<ChoiceListField>(
      "choices", "Choices", std::nullopt,
      choices_ ? std::static_pointer_cast<ChoiceListField::ValueList>(choices_)
               : std::make_shared<ChoiceList>());
  choices_field_->add_validator(
      [](const Quillory::Value& value) {
        auto list = value.get_object_as<ChoiceListField::ValueList>();
        return list && list->size() > 1;
      },
      "Choices must have at least two items.");
  builder.add_field(choices_field_);
  default_choice_field_ = builder.add_field(std::make_shared<DefaultChoiceField>(
      "default_choice_index", "Default Choice", std::nullopt, get_choice_names(),
      get_default_choice() ? default_choice_index_ : -1));
  builder.add_bool("include_option_for_default_value", "Include for Default", std::nullopt,
                   include_option_for_default_value_, "true", "false");
  // Both fields live as long as the option keeps them; the handler reaches them through it.
  choices_field_->signal_changed().connect([this] {
    if (!choices_field_ || !default_choice_field_) return;
    std::vector<Text> names;
    const auto& list = choices_field_->get_value();
    for (int i = 0; i < list->size(); ++i) {
      const auto& choice = list->get(i);
      names.push_back(choice ? choice->get_name() : Text());
    }
    default_choice_field_->set_choice_names(names);
  });
}

std::shared_ptr<Menus::Fields::MenuItemField> MultipleChoiceOption::get_setting_field(
    const Text& value) {
  std::vector<std::string> names;
  for (const auto& name : get_choice_names()) names.push_back(name.value_or(""));
  auto field = std::make_shared<Menus::Fields::StringSelectionField>(
      get_name().value_or(""), get_name().value_or(""), get_help(), std::move(names),
      get_selected_choice_name(value));
  field->set_allow_no_choice(true);
  return field;
}

Option::Text MultipleChoiceOption::get_setting_value_from_field(
    Menus::Fields::MenuItemField& field) {
  return get_setting_value_for_name(field.get_field_value().get_string());
}

void MultipleChoiceOption::release_fields() {
  default_choice_field_.reset();
  choices_field_.reset();
}

MultipleChoiceOption::ChoiceListField::ChoiceListField(std::string id, std::string name,
                                                       std::optional<std::string> help,
                                                       const std::shared_ptr<ValueList>& choices)
    : ListField(std::move(id), std::move(name), std::move(help), choices, std::nullopt) {}

Quillory::Type MultipleChoiceOption::ChoiceListField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<ChoiceListField, ListField<std::shared_ptr<Choice>>>(
          "DataOptionsMultipleChoiceOptionChoiceListField")
          .build();
  return type;
}

std::shared_ptr<MultipleChoiceOption::ChoiceListField::Editor>
MultipleChoiceOption::ChoiceListField::get_list_editor(const std::optional<std::string>&) {
  return std::make_shared<ChoiceListEditor>(get_id(), get_name(), get_value());
}

MultipleChoiceOption::ChoiceListField::ChoiceListEditor::ChoiceListEditor(
    std::string id, std::string title, std::shared_ptr<ValueList> list)
    : ListEditor(std::move(id), std::move(title), std::nullopt, std::move(list),
                 [](const std::shared_ptr<Choice>& choice) {
                   return choice ? choice->get_name().value_or("") : std::string();
                 }) {
  set_save_on_return(true);
}

bool MultipleChoiceOption::ChoiceListField::ChoiceListEditor::create_item(
    const SDL_Rect&, std::shared_ptr<Choice>& value) {
  value = Choice::create();
  value->set_name(std::string());
  return true;
}

bool MultipleChoiceOption::ChoiceListField::ChoiceListEditor::edit_list_item(Item& item, unsigned) {
  g_return_val_if_fail(item.get_value() != NULL, false);
  return Menus::ObjectMenu::edit("Edit Choice", item.get_value());
}

namespace {

std::vector<std::string> default_choice_items(const std::vector<Option::Text>& choice_names) {
  std::vector<std::string> items{"(None)"};
  for (const auto& name : choice_names) items.push_back(name.value_or(""));
  return items;
}

}  // namespace

MultipleChoiceOption::DefaultChoiceField::DefaultChoiceField(std::string id, std::string name,
                                                             std::optional<std::string> help,
                                                             const std::vector<Text>& choice_names,
                                                             int32_t default_index)
    : StringSelectionField(std::move(id), std::move(name), std::move(help),
                           default_choice_items(choice_names), std::nullopt) {
  // Nothing chosen is a valid answer: it stores -1, no default.
  set_allow_no_choice(true);
  // Chosen by text, as every later choice is.
  if (default_index >= 0 && default_index < static_cast<int32_t>(choice_names.size())) {
    const std::string& text = items_[static_cast<std::size_t>(default_index) + 1];
    for (std::size_t i = 1; i < items_.size(); ++i) {
      if (items_[i] == text) {
        selected_index_ = static_cast<int>(i);
        break;
      }
    }
  }
}

Quillory::Type MultipleChoiceOption::DefaultChoiceField::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<DefaultChoiceField, Menus::Fields::StringSelectionField>(
          "DataOptionsMultipleChoiceOptionDefaultChoiceField")
          .property("value", &DefaultChoiceField::get_value)
          .build();
  return type;
}

int32_t MultipleChoiceOption::DefaultChoiceField::get_value() const {
  return selected_index_ <= 0 ? -1 : selected_index_ - 1;
}

void MultipleChoiceOption::DefaultChoiceField::set_choice_names(
    const std::vector<Text>& choice_names) {
  set_items(default_choice_items(choice_names));
}

Quillory::Value MultipleChoiceOption::DefaultChoiceField::get_field_value() const {
  return Quillory::Value::from_int(get_value());
}

void MultipleChoiceOption::DefaultChoiceField::set_field_value(const Quillory::Value& value) {
  const int64_t index = value.get_int();
  if (index >= 0 && index + 1 < static_cast<int64_t>(items_.size())) {
    change_value(items_[static_cast<std::size_t>(index) + 1]);
  } else {
    change_index(-1);
  }
}

}  // namespace Data::Options
