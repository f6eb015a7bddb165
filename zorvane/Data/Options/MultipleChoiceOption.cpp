/*
 * Maps a stored setting to one of a list of named choices and then to that choice's command-line
 * text. A choice is identified by its setting value, which is its value text or, failing that, its
 * name. A menu field works with names instead, so one method finds the name to show for a setting
 * and another turns a picked name back into the text to store. Lookups tolerate a null list and
 * null entries.
 */
#include "Data/Options/MultipleChoiceOption.h"

#include <glib.h>

#include "Data/Options/SettingText.h"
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
  // Each option gets a list of its own, so choices can be added without setting one first.
  set_choices(std::make_shared<ChoiceList>());
  // An index of -1 means no default choice; the field's initial 0 would make the first added
  // choice the default.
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
  // With three choices the indexes 0 to 2 are valid; 3 or -1 gives no default. The index is kept
  // as set, so it can become valid once choices are added.
  if (!choices_ || default_choice_index_ < 0 || default_choice_index_ >= choices_->size())
    return nullptr;
  return choices_->get(default_choice_index_);
}

std::shared_ptr<MultipleChoiceOption::Choice> MultipleChoiceOption::get_setting_choice(
    const Text& value) const {
  // A missing setting is turned away here because a choice with neither value nor name has no
  // setting value either, and the two would compare equal.
  if (!value || !choices_) return nullptr;
  for (const auto& choice : *choices_)
    if (choice && choice->get_setting_value() == value) return choice;
  return nullptr;
}

std::vector<Option::Text> MultipleChoiceOption::get_choice_names() const {
  std::vector<Text> names;
  // A null choice adds an empty slot rather than being dropped, which keeps positions in step with
  // the list.
  if (choices_)
    for (const auto& choice : *choices_) names.push_back(choice ? choice->get_name() : Text());
  return names;
}

Option::Text MultipleChoiceOption::get_selected_choice_name(const Text& value) const {
  // A setting that matches no choice shows the default's name here, whereas
  // get_option_from_setting_value gives such a setting an empty string.
  if (auto choice = get_setting_choice(value)) return choice->get_name();
  if (auto choice = get_default_choice()) return choice->get_name();
  return std::nullopt;
}

std::string MultipleChoiceOption::get_setting_value_for_name(const Text& selected_name) const {
  if (!selected_name || !choices_) return {};
  // A choice named "High" with value "2" stores "2"; without a value it stores "High".
  for (const auto& choice : *choices_)
    if (choice && choice->get_name() == selected_name)
      return choice->get_setting_value().value_or("");
  return {};
}

Option::Text MultipleChoiceOption::get_option_from_setting_value(const Text& value) const {
  Text text;
  if (value) {
    auto choice = get_setting_choice(value);
    // An unknown setting adds nothing to the command line and does not fall back to the default
    // choice.
    text = choice ? choice->get_option() : std::string();
  } else {
    // The default choice's text is used only when the option asks for it; otherwise a missing
    // setting adds nothing.
    auto choice = include_option_for_default_value_ ? get_default_choice() : nullptr;
    text = choice ? choice->get_option() : std::string();
  }
  // This must also catch a choice without option text, since the next line dereferences the text.
  if (SettingText::is_blank(text)) return std::string();
  // The option text is an optional prefix: "--mode=" and "fast" give "--mode=fast", and without a
  // prefix the result is "fast".
  return get_option().value_or("") + *text;
}

Quillory::Type MultipleChoiceOption::Choice::static_type() {
  static const Quillory::Type type =
      Quillory::ClassBuilder<Choice, Quillory::Object>("DataOptionsMultipleChoiceOptionChoice")
          .implements<MenuObject>()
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
  // An empty value counts as none. With no name either, the result is empty and matches no stored
  // setting.
  return value_ && !value_->empty() ? value_ : name_;
}

}  // namespace Data::Options
