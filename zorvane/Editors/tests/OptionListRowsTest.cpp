/*
 * Checks how two option editors treat the lists they edit. Each test builds a menu over a fresh
 * option object, looks up a list field in it, and first saves with too few items to see the
 * refusal. It then gives the field a sufficient list and saves again, comparing the option object
 * with what was entered. Errors reach the tests through the menu's field error signal, which the
 * helper editor() collects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Options/FlagOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Editors/MultipleChoiceOptionEditor.h"
#include "Editors/ProgramOptionsListField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/ObjectMenu.h"

using namespace Data::Options;
using Names = std::vector<std::string>;

namespace {

std::shared_ptr<MultipleChoiceOption::Choice> choice(const char* name) {
  auto made = MultipleChoiceOption::Choice::create();
  made->set_name(std::string(name));
  return made;
}

std::shared_ptr<Menus::ObjectMenu> editor(const std::shared_ptr<Quillory::Object>& object,
                                          Names& errors) {
  // The items are made here because the tests look up fields straight after this call. The handler
  // keeps a reference to errors, so the vector has to outlive the menu; the tests declare it first
  // for that reason.
  auto menu = std::make_shared<Menus::ObjectMenu>("Edit", std::nullopt, object);
  menu->ensure_items();
  menu->signal_field_error().connect(
      [&errors](const std::shared_ptr<Menus::Fields::MenuItemField>&, int,
                const std::string& text) { errors.push_back(text); });
  return menu;
}

// The "Choices" row: fewer than two choices cannot be saved, and the default choice's items
// follow the list.
TEST(OptionListRowsTest, ChoicesNeedTwoItemsAndFeedTheDefaultChoice) {
  auto set = OptionSet::create();
  auto option = MultipleChoiceOption::create(set);
  option->set_name(std::string("Filter"));
  option->get_choices()->add(choice("None"));
  Names errors;
  auto menu = editor(option, errors);
  auto* option_editor = dynamic_cast<Editors::MultipleChoiceOptionEditor*>(menu->get_editor());
  ASSERT_TRUE(option_editor);
  auto choices = option_editor->get_choices_field();
  ASSERT_TRUE(choices);
  EXPECT_NE(choices->get_value(), option->get_choices()) << "the field edits a copy of the list";
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(errors, (Names{"Choices must have at least two items."}));

  auto list = std::make_shared<MultipleChoiceOption::ChoiceList>();
  // The option's own "None" object is reused beside a new choice, which brings the list to the two
  // items a save needs.
  list->add(option->get_choices()->get(0));
  list->add(choice("Smooth"));
  choices->set_value(list);
  // The default choice row follows set_value at once, before any save. "(None)" is an extra first
  // item, separate from the choice that happens to be named "None".
  EXPECT_EQ(option_editor->get_default_choice_field()->get_items(),
            (Names{"(None)", "None", "Smooth"}));
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(option->get_choices()->size(), 2);
  EXPECT_EQ(option->get_choices()->get(1)->get_name(), "Smooth");
}

// The grouping's "Options" row is required and its list becomes the members.
TEST(OptionListRowsTest, GroupingMembersAreRequired) {
  auto set = OptionSet::create();
  auto grouping = OptionGrouping::create(set);
  grouping->set_name(std::string("Video"));
  Names errors;
  auto menu = editor(grouping, errors);
  auto options =
      std::dynamic_pointer_cast<Editors::ProgramOptionsListField>(menu->get_field("options"));
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->get_required());
  EXPECT_FALSE(menu->save());
  EXPECT_EQ(errors.size(), 1u);

  // The flag is created in this separate set, not in the grouping's own, so its key can only gain
  // the "Video/" prefix through the save.
  auto members = OptionSet::create();
  auto flag = FlagOption::create(members);
  flag->set_name(std::string("Vsync"));
  members->add(flag);
  options->set_value(members);
  ASSERT_TRUE(menu->save());
  // This compares pointers: after the save the grouping holds the very set given to the field, not
  // a copy of it.
  EXPECT_EQ(grouping->get_options(), members);
  EXPECT_EQ(flag->get_setting_name(), "Video/Vsync");
}

}  // namespace
