#pragma once

#include <vector>

#include "Data/Options/Option.h"
#include "Layers/Controls/ListEditor.h"
#include "Menus/Fields/ListField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"

namespace Data::Options {

// One of a fixed list of named choices; each choice carries its own command-line text.
class MultipleChoiceOption : public Option {
 public:
  // Edited in an object menu of its properties.
  class Choice : public Quillory::Object, public Menus::MenuObject {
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

    void build_menu(Menus::MenuBuilder& builder) override;

    ~Choice() override;

   private:
    Text name_;
    Text option_;
    Text value_;
  };

  // The editor's "Default Choice": "(None)" and the choice names; its value is a choice index,
  // -1 for "(None)" or no selection.
  class DefaultChoiceField : public Menus::Fields::StringSelectionField {
   public:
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

  using ChoiceList = Quillory::Helpers::IndirectGenerics::Gee::ArrayList<std::shared_ptr<Choice>>;

  // The editor's "Choices": the choice objects are shared with the option and edited in place.
  class ChoiceListField : public Menus::Fields::ListField<std::shared_ptr<Choice>> {
   public:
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

  void build_edit_fields(Menus::MenuBuilder& builder) override;
  // Without a setting or a default choice nothing is chosen, which stores no value.
  std::shared_ptr<Menus::Fields::MenuItemField> get_setting_field(const Text& value) override;
  Text get_setting_value_from_field(Menus::Fields::MenuItemField& field) override;
  void release_fields() override;

  // The editor's choices and default-choice fields while the editor is open.
  const std::shared_ptr<ChoiceListField>& get_choices_field() const { return choices_field_; }
  const std::shared_ptr<DefaultChoiceField>& get_default_choice_field() const {
    return default_choice_field_;
  }

 private:
  std::shared_ptr<ChoiceList> choices_;
  int32_t default_choice_index_ = 0;
  bool include_option_for_default_value_ = false;
  std::shared_ptr<DefaultChoiceField> default_choice_field_;
  std::shared_ptr<ChoiceListField> choices_field_;
};

}  // namespace Data::Options
