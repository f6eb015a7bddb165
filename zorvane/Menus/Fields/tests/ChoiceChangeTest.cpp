/*
 * Checks stepping and setting on choice fields through their public methods, counting "changed"
 * signals alongside the values. A table of cases drives one stepping test for boolean, enum and
 * string selection fields alike, using only the common MenuItemField interface. A separate test
 * takes one string selection field through a chain of setters, where each step starts from the
 * state the last one left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/Fields/tests/ChoiceFieldFixture.h"

// How a choice field steps, and what its setters do to the chosen value.
namespace {

using namespace ChoiceFieldFixture;

// One step from a fresh field: the direction, whether it should report a move, and the text
// expected afterwards.
struct StepCase {
  const char* behaviour;
  std::function<std::shared_ptr<MenuItemField>()> make;
  bool right;
  bool moved;
  std::string text;
};

class ChoiceStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(ChoiceStepTest, StepsWithoutWrapping) {
  const StepCase& c = GetParam();
  auto field = c.make();
  int changes = 0;
  // Connected after make(), so signals sent during construction are not counted.
  field->signal_changed().connect([&] { ++changes; });
  EXPECT_EQ(c.right ? field->select_next() : field->select_previous(), c.moved);
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(changes, c.moved ? 1 : 0);
}

std::shared_ptr<MenuItemField> sound(bool value) {
  return std::make_shared<BooleanField>("sound", "Sound", std::nullopt, value, "On", "Off");
}

// behaviour becomes part of the test name, so it must be unique and hold only characters that
// GoogleTest accepts in names, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    Fields, ChoiceStepTest,
    testing::Values(
        StepCase{"BooleanRightFlips", [] { return sound(true); }, true, true, "Off"},
        StepCase{"BooleanLeftFlipsToo", [] { return sound(false); }, false, true, "On"},
        StepCase{"EnumRight", [] { return speed_field(0); }, true, true, "fast"},
        StepCase{"EnumRightAtTheLast", [] { return speed_field(5); }, true, false, "warp"},
        StepCase{"EnumLeftAtTheFirst", [] { return speed_field(0); }, false, false, "slow"},
        StepCase{"SelectionNoneRightTakesTheFirst", [] { return fruit_field(std::nullopt); }, true,
                 true, "Apple"},
        StepCase{"SelectionNoneLeftTakesTheFirst", [] { return fruit_field(std::nullopt); }, false,
                 true, "Apple"},
        StepCase{"SelectionRightAtTheLast", [] { return fruit_field("Cherry"); }, true, false,
                 "Cherry"},
        StepCase{"SelectionLeftAtTheFirst", [] { return fruit_field("Apple"); }, false, false,
                 "Apple"},
        StepCase{"SelectionLeft", [] { return fruit_field("Cherry"); }, false, true, "Banana"},
        StepCase{"SelectionWithoutItems", [] { return fruit_field(std::nullopt, {}); }, true, false,
                 ""}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.behaviour; });

TEST(ChoiceFieldTest, StringSelectionSettersKeepOrDropTheChosenText) {
  auto field = fruit_field("Banana");
  int changes = 0;
  field->signal_changed().connect([&] { ++changes; });
  field->set_value(std::string("Durian"));
  EXPECT_EQ(field->get_value(), std::optional<std::string>("Banana")) << "not in the list";
  EXPECT_EQ(changes, 0);
  field->set_items({"Banana", "Apple"});
  EXPECT_EQ(field->get_selected_index(), 0) << "the same text at its new place";
  EXPECT_EQ(changes, 1) << "announced even so";
  // Neither new item equals "Banana", so the choice is dropped; "Watermelon" sets the text length
  // of 10.
  field->set_items({"Kiwi", "Watermelon"});
  EXPECT_EQ(field->get_value(), std::nullopt);
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), 10);
  EXPECT_EQ(changes, 2);
  // Choosing "Kiwi" moves the index from -1 to 0 and clearing moves it back, which takes the count
  // from 2 to 4.
  field->set_value(std::string("Kiwi"));
  field->set_value(std::nullopt);
  EXPECT_EQ(field->get_field_value(), Quillory::Value::null_string());
  EXPECT_EQ(changes, 4);
  // Adding an item is silent, so the count stays at 4.
  field->add_item("Fig");
  EXPECT_EQ(field->get_items().back(), "Fig");
  EXPECT_EQ(changes, 4);
}

}  // namespace
