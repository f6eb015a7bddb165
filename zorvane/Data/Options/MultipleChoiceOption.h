#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Options/Option.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"

namespace Data::Options {

// One of a fixed list of named choices; each choice carries its own command-line text.
class MultipleChoiceOption : public Option {
 public:
  // Edited in an object menu of its own.
  class Choice : public Quillory::Object, public MenuObject {
   public:
    using Text = std::optional<std::string>;

    static Quillory::Type static_type();
    Quillory::Type get_type() const override { return static_type(); }

    Choice();
    static std::shared_ptr<Choice> create();

    const Text& get_name() const { return name_; }
    void set_name(const Text& name);
    const Text& get_option() const { return option_; }
    void set_option(const Text& option);
    const Text& get_value() const { return value_; }
    void set_value(const Text& value);

    // What settings maps store for this choice: its value, or its name when the value is empty.
    Text get_setting_value() const;

    ~Choice() override;

   private:
    Text name_;
    Text option_;
    Text value_;
  };

  using ChoiceList = Quillory::Helpers::IndirectGenerics::Gee::ArrayList<std::shared_ptr<Choice>>;

  static Quillory::Type static_type();
  Quillory::Type get_type() const override { return static_type(); }

  explicit MultipleChoiceOption(const std::shared_ptr<OptionSet>& parent);
  static std::shared_ptr<MultipleChoiceOption> create(const std::shared_ptr<OptionSet>& parent);

  const std::shared_ptr<ChoiceList>& get_choices() const { return choices_; }
  void set_choices(const std::shared_ptr<ChoiceList>& choices);
  int32_t get_default_choice_index() const { return default_choice_index_; }
  void set_default_choice_index(int32_t index);
  bool get_include_option_for_default_value() const { return include_option_for_default_value_; }
  void set_include_option_for_default_value(bool include);

  // The default choice when the index lies inside the list.
  std::shared_ptr<Choice> get_default_choice() const;
  // The first choice whose setting value is exactly value; none for no setting.
  std::shared_ptr<Choice> get_setting_choice(const Text& value) const;
  // The choice names in list order, and which one a setting field for value selects (the
  // setting's choice, else the default choice, else none).
  std::vector<Text> get_choice_names() const;
  Text get_selected_choice_name(const Text& value) const;
  // What a setting field with this name selected stores: the first choice of that name gives
  // its setting value; no selection or no match gives "".
  std::string get_setting_value_for_name(const Text& selected_name) const;

  bool is_option_required() const override { return false; }
  Text get_option_from_setting_value(const Text& value) const override;
  OptionType get_option_type() const override { return OptionType::MULTIPLE_CHOICE; }

 private:
  std::shared_ptr<ChoiceList> choices_;
  int32_t default_choice_index_ = 0;
  bool include_option_for_default_value_ = false;
};

}  // namespace Data::Options
