/*
 * Checks what an options form needs from each kind of option: usable bounds, the value to show for
 * a stored setting, and the text to store for a value. A null setting stands for nothing stored
 * and brings in the option's default, whereas a stored text is parsed and, for numbers, held
 * within the bounds. Multiple-choice options translate between stored values and displayed choice
 * names.
 */
#include <gtest/gtest.h>

#include "Data/Options/DoubleOption.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/IntegerOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionSet.h"
#include "Data/Options/StringOption.h"

namespace {

using namespace Data::Options;
using Text = std::optional<std::string>;

// With minimum 10 and maximum 5 the minimum is pulled down to the maximum, so both bounds are 5.
// The default 7 and the stored "-100" then both end up as 5.
TEST(SettingFieldTest, IntegerFieldsNeverGetBoundsTheWrongWayRound) {
  auto set = OptionSet::create();
  auto option = IntegerOption::create(set);
  option->set_min_value(10);
  option->set_max_value(5);
  option->set_default_value(7);
  auto bounds = option->get_setting_field_bounds();
  EXPECT_EQ(bounds.minimum, 5);
  EXPECT_EQ(bounds.maximum, 5);
  // No step has been set yet, and the field still gets 1 rather than a step that could not move
  // it.
  EXPECT_EQ(bounds.step, 1u);
  EXPECT_EQ(option->get_setting_value(std::nullopt), 5);
  EXPECT_EQ(option->get_setting_value(std::string("-100")), 5);

  option->set_min_value(-3);
  option->set_max_value(9);
  option->set_step(2);
  bounds = option->get_setting_field_bounds();
  EXPECT_EQ(bounds.minimum, -3);
  EXPECT_EQ(bounds.maximum, 9);
  EXPECT_EQ(bounds.step, 2u);
  // A stored number below the range is raised to the minimum, not replaced by the default 7.
  EXPECT_EQ(option->get_setting_value(std::string("-100")), -3);
  EXPECT_EQ(IntegerOption::format_setting(-3), "-3");
}

TEST(SettingFieldTest, DoubleFieldsNeverGetBoundsTheWrongWayRound) {
  auto set = OptionSet::create();
  auto option = DoubleOption::create(set);
  option->set_min_value(2);
  option->set_max_value(1.5);
  option->set_precision(2);
  auto bounds = option->get_setting_field_bounds();
  EXPECT_EQ(bounds.minimum, 1.5);
  EXPECT_EQ(bounds.maximum, 1.5);
  // Without a step of its own the field moves by one unit of the last decimal. For precision 2
  // that is 0.01 as a float widened to double, hence the odd digits.
  EXPECT_EQ(bounds.step, 0.009999999776482582);
  EXPECT_EQ(bounds.precision, 2u);
  // Text that is no usable number must still give a value inside the bounds.
  EXPECT_EQ(option->get_setting_value(std::string("nan")), 1.5);
  EXPECT_EQ(option->format_setting(1.5), "1.50");
  option->set_step(0.25);
  EXPECT_EQ(option->get_setting_field_bounds().step, 0.25);
}

TEST(SettingFieldTest, FlagAndStringSettings) {
  auto set = OptionSet::create();
  auto flag = FlagOption::create(set);
  EXPECT_FALSE(flag->get_setting_value(std::nullopt));
  EXPECT_TRUE(flag->get_setting_value(std::string("true")));
  EXPECT_EQ(FlagOption::format_setting(true), "true");
  EXPECT_EQ(FlagOption::format_setting(false), "false");
  auto string = StringOption::create(set);
  string->set_default_value(std::string("x"));
  EXPECT_EQ(string->get_setting_value(std::nullopt), "x");
  // An empty stored text is a real setting and wins over the default; only null falls back to "x".
  EXPECT_EQ(string->get_setting_value(std::string("")), "");
  EXPECT_EQ(StringOption::format_setting(std::nullopt), "");
}

std::shared_ptr<MultipleChoiceOption::Choice> choice(const char* name, Text value = std::nullopt) {
  auto c = MultipleChoiceOption::Choice::create();
  c->set_name(std::string(name));
  c->set_option(std::string("-o"));
  c->set_value(value);
  return c;
}

TEST(SettingFieldTest, ChoiceFieldsSelectTheSettingThenTheDefault) {
  auto set = OptionSet::create();
  auto option = MultipleChoiceOption::create(set);
  option->get_choices()->add(choice("Low"));
  option->get_choices()->add(choice("High", std::string("hi")));
  option->get_choices()->add(choice("High", std::string("other")));
  option->set_default_choice_index(0);
  EXPECT_EQ(option->get_choice_names(), (std::vector<Text>{"Low", "High", "High"}));
  // The setting is matched against the choices' values, here the third one's, but what comes back
  // is the displayed name.
  EXPECT_EQ(option->get_selected_choice_name(std::string("other")), "High");
  EXPECT_EQ(option->get_selected_choice_name(std::string("nothing")), "Low");
  EXPECT_EQ(option->get_selected_choice_name(std::nullopt), "Low");
  // Two choices of one name: picking either stores the first one's setting value.
  EXPECT_EQ(option->get_setting_value_for_name(std::string("High")), "hi");
  // A choice without a value stores its name.
  EXPECT_EQ(option->get_setting_value_for_name(std::string("Low")), "Low");
  EXPECT_EQ(option->get_setting_value_for_name(std::nullopt), "");
  EXPECT_EQ(option->get_setting_value_for_name(std::string("Medium")), "");

  // Index 5 lies past the three choices, so there is no default and no name is selected.
  option->set_default_choice_index(5);
  EXPECT_EQ(option->get_selected_choice_name(std::nullopt), std::nullopt);
  EXPECT_FALSE(option->get_default_choice());
}

}  // namespace
