/*
 * Checks that option objects can be edited and saved through the generic menu classes. One test
 * edits a choice through the rows of an ObjectMenu; the other skips the rows and calls the save
 * step of a grouping's ObjectEditor directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/MenuObject.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Menus/Fields/MenuItemField.h"
#include "Menus/ObjectEditor.h"
#include "Menus/ObjectMenu.h"

namespace {

using namespace Data::Options;

TEST(OptionMenuObjectTest, ChoiceIsEditedThroughItsOwnRowsAndSavedByName) {
  auto choice = MultipleChoiceOption::Choice::create();
  choice->set_name(std::string("Fast"));
  choice->set_option(std::string("--fast"));
  EXPECT_TRUE(choice->get_type().implements(Data::MenuObject::static_type()));
  auto menu = std::make_shared<Menus::ObjectMenu>("Choice", std::nullopt, choice);
  std::vector<std::string> rows;
  // The rows are gathered by name in menu order, so a moved, missing or additional row fails the
  // comparison, including the closing Cancel and Save.
  for (int i = 0; i < menu->get_items()->size(); ++i) {
    rows.push_back(menu->get_items()->get(i)->get_name());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Name", "Option", "Value", "Cancel", "Save"}));
  // Only this field is touched. After the save the name has to be still "Fast" and the never set
  // value still empty, not an empty string.
  menu->get_field("option")->set_value(Quillory::Value::from_string("--faster"));
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(choice->get_option(), std::optional<std::string>("--faster"));
  EXPECT_EQ(choice->get_name(), std::optional<std::string>("Fast"));
  EXPECT_EQ(choice->get_value(), std::nullopt) << "an unchanged field writes nothing";
}

TEST(OptionMenuObjectTest, GroupingSavedThroughTheContractRekeysItsMembers) {
  auto set = OptionSet::create();
  auto grouping = OptionGrouping::create(set);
  grouping->set_name(std::string("Video"));
  auto member = FlagOption::create(grouping->get_options());
  member->set_name(std::string("smooth"));
  grouping->get_options()->add(member);
  // The key is the grouping's name, a slash and the member's name. This call sets the starting
  // point "Video/smooth", which the rename below makes outdated.
  grouping->apply_member_prefix();
  EXPECT_EQ(member->get_setting_name(), std::optional<std::string>("Video/smooth"));
  grouping->set_name(std::string("Screen"));
  auto contract = Menus::ObjectEditor::create_for(grouping);
  ASSERT_TRUE(contract);
  Menus::Menu menu("Grouping");
  // No second apply_member_prefix() is called here, so the change to "Screen/smooth" has to come
  // from save_object() itself. The bare menu only serves as its argument.
  EXPECT_TRUE(contract->save_object(menu));
  EXPECT_EQ(member->get_setting_name(), std::optional<std::string>("Screen/smooth"));
}

}  // namespace
