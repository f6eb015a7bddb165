/*
 * Checks boolean, enum and string selection fields on their own, with no menu or screen behind
 * them. A table of construction cases runs through one parameterised test, and two plain tests
 * cover setting values and validation. The table holds functions that make a field, so a field
 * comes into being inside the test that examines it. Signal handlers append to a shared log, which
 * makes the order of signals part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/EnumField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/Fields/tests/ChoiceFieldFixture.h"

// What a choice field shows, holds and accepts.
namespace {

using namespace ChoiceFieldFixture;

// Two nicks for one number.
enum class Twin { FIRST = 1, SECOND = 1, OTHER = 2 };
Quillory::Type quillory_type(Twin) {
  // Being static, the type is built on the first call and the same one is returned afterwards.
  static const Quillory::Type type = Quillory::EnumBuilder<Twin>("TestTwin")
                                         .value(Twin::FIRST, "TEST_TWIN_FIRST", "first")
                                         .value(Twin::SECOND, "TEST_TWIN_SECOND", "second")
                                         .value(Twin::OTHER, "TEST_TWIN_OTHER", "other-one")
                                         .build();
  return type;
}

struct TextCase {
  const char* behaviour;
  std::function<std::shared_ptr<MenuItemField>()> make;
  std::string text;
  // For an enum or a list this is the length of the longest text on offer, not of the one shown:
  // "warp" gives 4, "Banana" and "Cherry" give 6, and an empty list gives 0.
  int minimum_column;
  bool has_value;
};

class ChoiceTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ChoiceTextTest, ShowsTheChoiceAndAsksForTheLongestText) {
  const TextCase& c = GetParam();
  auto field = c.make();
  EXPECT_EQ(field->get_value_text(), c.text);
  EXPECT_EQ(field->get_minimum_menu_value_text_length(), c.minimum_column);
  EXPECT_EQ(field->has_value(), c.has_value);
  EXPECT_FALSE(field->has_changes()) << "construction announces nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ChoiceTextTest,
    testing::Values(
        TextCase{"BooleanTrue",
                 [] {
                   return std::make_shared<BooleanField>("sound", "Sound", std::nullopt, true, "On",
                                                         "Off");
                 },
                 "On", 5, true},
        TextCase{"BooleanFalseLongText",
                 [] {
                   // The column stays at 5 although "Disabled" has eight characters, so the labels
                   // passed in do not widen it.
                   return std::make_shared<BooleanField>("sound", "Sound", std::nullopt, false,
                                                         "Enabled", "Disabled");
                 },
                 "Disabled", 5, true},
        TextCase{"EnumByNick", [] { return speed_field(5); }, "warp", 4, true},
        TextCase{"EnumUnknownNumberShowsTheFirst", [] { return speed_field(3); }, "slow", 4, true},
        TextCase{"EnumSharedNumberTakesTheLastMember",
                 [] {
                   // Number 1 belongs to both FIRST and SECOND, and the later member supplies the
                   // text. The 9 comes from "other-one", the longest nick, which is not the one
                   // shown.
                   return EnumField::create("twin", "Twin", std::nullopt,
                                            Quillory::Value::from_enum(quillory_type(Twin{}), 1));
                 },
                 "second", 9, true},
        TextCase{"SelectionChosen", [] { return fruit_field("Cherry"); }, "Cherry", 6, true},
        TextCase{"SelectionUnknownValueChoosesNothing", [] { return fruit_field("Durian"); }, "", 6,
                 false},
        TextCase{"SelectionWithoutItems", [] { return fruit_field(std::nullopt, {}); }, "", 0,
                 false}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.behaviour; });

TEST(ChoiceFieldTest, EnumValueCarriesTheEnumTypeAndTakesIntegersAndEnums) {
  auto field = speed_field(1);
  EXPECT_EQ(field->get_field_value(), Quillory::Value::from_enum(speed_type(), 1));
  EXPECT_EQ(field->get_value(), 1);
  std::vector<std::string> log;
  field->signal_changed().connect([&] { log.push_back("changed"); });
  field->signal_notify().connect([&](const Quillory::Property& p) { log.push_back(p.name()); });
  field->set_field_value(Quillory::Value::from_int(5));
  EXPECT_EQ(field->get_value_text(), "warp");
  // The field already holds 5 from the integer above, so this adds "value" to the log but no
  // "changed".
  field->set_field_value(Quillory::Value::from_enum(speed_type(), 5));
  field->set_value(7);  // no member: the first
  EXPECT_EQ(field->get_value_text(), "slow");
  // The first setter logs "changed" and "value", the repeated 5 logs "value", and the fall back
  // from 5 to the first member logs "changed" and "value".
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "value", "value", "changed", "value"}));
  EXPECT_TRUE(field->set_property("value", Quillory::Value::from_int(1)));
  EXPECT_EQ(field->get_value_text(), "fast");
}

TEST(ChoiceFieldTest, StringSelectionNeedsAChoiceOnlyWhenThereAreItems) {
  std::vector<std::string> errors;
  auto unchosen = fruit_field(std::nullopt);
  unchosen->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
  EXPECT_FALSE(unchosen->validate());
  EXPECT_EQ(errors, (std::vector<std::string>{"Fruit not selected."}));
  // With nothing to choose from, a missing choice is no error.
  EXPECT_TRUE(fruit_field(std::nullopt, {})->validate());
  EXPECT_TRUE(fruit_field("Apple")->validate());
}

}  // namespace
