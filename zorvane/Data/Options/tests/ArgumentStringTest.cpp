/*
 * Checks the argument text on two levels: single options of each kind, then sets with groupings,
 * nested lists and missing names. The options are set up in code and not read from YAML, so tests
 * with groupings call post_yaml_load themselves once names and members are in place; without that
 * step the members would keep their plain names as keys. The settings pass through a
 * ProgramSettings object, and the resulting strings are compared exactly, blanks included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Data/Options/DoubleOption.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/IntegerOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Options/StringOption.h"
#include "Data/Programs/ProgramSettings.h"

namespace {

using namespace Data::Options;
using Data::Programs::ProgramSettings;
using Text = std::optional<std::string>;

// The blank that ends "-x " is the only separator between option and number. The option is not
// added to the set here; a test that needs it in the list adds it.
std::shared_ptr<IntegerOption> integer_option(const std::shared_ptr<OptionSet>& set, int min,
                                              int max, int def, bool include) {
  auto option = IntegerOption::create(set);
  option->set_name(std::string("X"));
  option->set_option(std::string("-x "));
  option->set_min_value(min);
  option->set_max_value(max);
  option->set_default_value(def);
  option->set_include_option_for_default_value(include);
  return option;
}

// Without a value the choice is selected by its name; with one, the value takes the name's place,
// so "hi" selects High and "High" does not.
std::shared_ptr<MultipleChoiceOption::Choice> choice(const char* name, const char* option,
                                                     Text value = std::nullopt) {
  auto c = MultipleChoiceOption::Choice::create();
  c->set_name(std::string(name));
  c->set_option(option ? Text(option) : std::nullopt);
  c->set_value(value);
  return c;
}

// The option text is empty, not absent, so a result consists of the choice's text alone. Low has
// no value and High has one, which covers both ways of selecting a choice.
std::shared_ptr<MultipleChoiceOption> quality_option(const std::shared_ptr<OptionSet>& set,
                                                     int default_index, bool include) {
  auto option = MultipleChoiceOption::create(set);
  option->set_name(std::string("Quality"));
  option->set_option(std::string(""));
  option->get_choices()->add(choice("Low", "-q 1"));
  option->get_choices()->add(choice("High", "-q 3", std::string("hi")));
  option->set_default_choice_index(default_index);
  option->set_include_option_for_default_value(include);
  return option;
}

// A nullopt setting means that nothing is stored. In expected, nullopt and "" are different
// results, although a set's string leaves out both.
struct OptionCase {
  const char* description;
  // Builds the option for the set it is given, so each case starts with a fresh set and option.
  std::function<std::shared_ptr<Option>(const std::shared_ptr<OptionSet>&)> make;
  Text setting;
  Text expected;
};

TEST(ArgumentStringTest, EachKindTurnsASettingIntoItsText) {
  // Being on by default, the flag yields "-f" without a setting. The cases also pin that "false"
  // turns it off while another text such as "yes" leaves it on.
  auto flag = [](const std::shared_ptr<OptionSet>& set) {
    auto option = FlagOption::create(set);
    option->set_option(std::string("-f"));
    option->set_on_by_default(true);
    return option;
  };
  auto string = [](const std::shared_ptr<OptionSet>& set) {
    auto option = StringOption::create(set);
    option->set_option(std::string("--name="));
    return option;
  };
  // The minimum of 0.5 lies above 0, so a text that reads as 0 shows up as "-s0.50", with the two
  // decimals of the precision.
  auto dbl = [](const std::shared_ptr<OptionSet>& set) {
    auto option = DoubleOption::create(set);
    option->set_option(std::string("-s"));
    option->set_precision(2);
    option->set_min_value(0.5);
    option->set_max_value(4);
    option->set_default_value(1);
    return option;
  };
  // The returned lambda copies the numbers, because it is called after this one has returned and
  // references to its parameters would dangle.
  auto integer = [](int min, int max, int def, bool include) {
    return [=](const std::shared_ptr<OptionSet>& set) {
      return integer_option(set, min, max, def, include);
    };
  };
  auto quality = [](int default_index, bool include) {
    return [=](const std::shared_ptr<OptionSet>& set) {
      return quality_option(set, default_index, include);
    };
  };
  // Several rows fix the order of steps. A default of 20 with maximum 10 gives "-x 10" even
  // without a setting: the clamped 10 no longer equals the default, so it is not left out. With
  // minimum 10 and maximum 5 the maximum wins. Doubles are compared as numbers, so "1.000" equals
  // the default 1. A choice named explicitly is printed even when it is the default, unlike a
  // number equal to its default.
  const OptionCase cases[] = {
      {"integer setting", integer(0, 10, 5, false), "7", "-x 7"},
      {"integer setting equal to the default", integer(0, 10, 5, false), "5", ""},
      {"integer above the maximum", integer(0, 10, 5, false), "99", "-x 10"},
      {"integer text that is no number", integer(0, 10, 5, false), "abc", "-x 0"},
      {"integer without setting", integer(0, 10, 5, false), std::nullopt, ""},
      {"integer default included", integer(0, 10, 5, true), std::nullopt, "-x 5"},
      {"integer default above the maximum", integer(0, 10, 20, false), std::nullopt, "-x 10"},
      {"integer maximum below the minimum", integer(10, 5, 0, false), "7", "-x 5"},
      {"flag off", flag, "false", ""},
      {"flag with another text", flag, "yes", "-f"},
      {"flag without setting", flag, std::nullopt, "-f"},
      {"string of blanks", string, "  ", ""},
      {"string kept as it stands", string, " a ", "--name= a "},
      {"string with blanks inside", string, "two words", "--name=two words"},
      {"string without setting or default", string, std::nullopt, ""},
      {"double setting", dbl, "2", "-s2.00"},
      {"double equal to the default", dbl, "1.000", ""},
      {"double above the maximum", dbl, "9", "-s4.00"},
      {"double decimal comma reads as its integer part", dbl, "2,5", "-s2.00"},
      {"double NaN reads as 0 and is clamped", dbl, "nan", "-s0.50"},
      {"double text that is no number", dbl, "abc", "-s0.50"},
      {"choice by its value", quality(0, false), "hi", "-q 3"},
      {"default choice named explicitly", quality(0, false), "Low", "-q 1"},
      {"choice name that is not its setting value", quality(0, false), "High", ""},
      {"choice without setting", quality(0, false), std::nullopt, ""},
      {"default choice included", quality(0, true), std::nullopt, "-q 1"},
      {"default index outside the list", quality(5, true), std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The option refers to its set only weakly; this variable keeps the set alive during the call.
    auto set = OptionSet::create();
    auto option = c.make(set);
    EXPECT_EQ(option->get_option_from_setting_value(c.setting), c.expected);
  }
}

// For integer and string options a missing option text gives nullopt whatever the setting. A
// multiple choice option does without it: the choice's own text stands alone, and a blank one
// gives "".
TEST(ArgumentStringTest, ANullOptionTextContributesNothing) {
  auto set = OptionSet::create();
  auto integer = integer_option(set, 0, 10, 5, true);
  integer->set_option(std::nullopt);
  EXPECT_EQ(integer->get_option_from_setting_value(std::string("7")), std::nullopt);
  auto string = StringOption::create(set);
  EXPECT_EQ(string->get_option_from_setting_value(std::string("a")), std::nullopt);
  auto quality = quality_option(set, 0, false);
  quality->set_option(std::nullopt);
  EXPECT_EQ(quality->get_option_from_setting_value(std::string("hi")), "-q 3");
  quality->get_choices()->add(choice("Blank", "   "));
  EXPECT_EQ(quality->get_option_from_setting_value(std::string("Blank")), "");
}

// The set of the worked example: Fullscreen, the grouping Video with Filter and Scale, Rom Set.
std::shared_ptr<OptionSet> example_set() {
  auto set = OptionSet::create();
  auto fullscreen = FlagOption::create(set);
  fullscreen->set_name(std::string("Fullscreen"));
  fullscreen->set_option(std::string("-fs"));
  set->add(fullscreen);

  auto video = OptionGrouping::create(set);
  video->set_name(std::string("Video"));
  // Members get the grouping's own list as parent, not the outer set, and are added to that same
  // list.
  auto filter = MultipleChoiceOption::create(video->get_options());
  filter->set_name(std::string("Filter"));
  filter->set_option(std::string("--filter="));
  filter->get_choices()->add(choice("None", "none"));
  filter->get_choices()->add(choice("Smooth", "smooth", std::string("s")));
  filter->set_default_choice_index(0);
  video->get_options()->add(filter);
  auto scale = IntegerOption::create(video->get_options());
  scale->set_name(std::string("Scale"));
  scale->set_option(std::string("-scale "));
  scale->set_min_value(1);
  scale->set_max_value(4);
  scale->set_default_value(1);
  video->get_options()->add(scale);
  set->add(video);

  auto rom_set = StringOption::create(set);
  rom_set->set_name(std::string("Rom Set"));
  rom_set->set_option(std::string("--set="));
  set->add(rom_set);
  // Gives the members the keys "Video/Filter" and "Video/Scale". Run before they were added, it
  // would not reach them; run before they were named, it would store "Video/" alone.
  video->post_yaml_load();
  return set;
}

struct SetCase {
  const char* description;
  // Keyed by full setting names. The map sorts its keys, but the order of the result comes from
  // the set alone.
  std::map<std::string, std::string> settings;
  Text extra;
  const char* expected;
};

TEST(ArgumentStringTest, TheSetJoinsItsOptionsAndTheExtraArguments) {
  // In the worked example "-fs ", "--filter=smooth " and "-scale 2 " are followed by one more
  // blank and "-v", hence the two blanks before "-v". Rom Set has neither setting nor default and
  // adds nothing. With no option text at all, " -v" is left and loses its blank to the trimming,
  // whereas the blanks inside "x  y" remain.
  const SetCase cases[] = {
      {"worked example",
       {{"Fullscreen", "true"}, {"Video/Filter", "s"}, {"Video/Scale", "2"}},
       "-v",
       "-fs --filter=smooth -scale 2  -v"},
      {"no settings, no extra arguments", {}, std::nullopt, ""},
      {"no settings, extra arguments without a leading blank", {}, "-v", "-v"},
      {"empty extra arguments add nothing visible", {{"Fullscreen", "true"}}, "", "-fs"},
      {"a member's plain name is not its key", {{"Scale", "3"}, {"Filter", "s"}}, std::nullopt, ""},
      {"the grouping's position orders its members",
       {{"Rom Set", "eu"}, {"Video/Scale", "3"}, {"Fullscreen", "true"}},
       std::nullopt,
       "-fs -scale 3 --set=eu"},
      {"values are not quoted", {{"Rom Set", "a b"}}, "x  y", "--set=a b  x  y"},
  };
  // One set serves all cases, since building the string does not change it; only the settings are
  // made anew.
  auto set = example_set();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    ProgramSettings settings;
    for (const auto& [key, value] : c.settings) settings.set(key, value);
    EXPECT_EQ(set->get_option_string_from_settings(settings, c.extra), c.expected);
  }
}

// Empty has a list without members. Silent has a member, but its setting 5 equals the default and
// yields "". Only " -v" is collected, which is trimmed to "-v".
TEST(ArgumentStringTest, AGroupingWithoutMembersAddsNothing) {
  auto set = OptionSet::create();
  auto empty = OptionGrouping::create(set);
  empty->set_name(std::string("Empty"));
  set->add(empty);
  auto silent = OptionGrouping::create(set);
  silent->set_name(std::string("Silent"));
  silent->get_options()->add(integer_option(silent->get_options(), 0, 10, 5, false));
  set->add(silent);
  silent->post_yaml_load();
  ProgramSettings settings;
  settings.set("Silent/X", "5");
  EXPECT_EQ(set->get_option_string_from_settings(settings, std::string("-v")), "-v");
}

// An option outside a grouping is looked up under "" when it has no name. A grouping without a
// name still contributes its slash, so its member X is keyed "/X" and the two settings do not
// collide.
TEST(ArgumentStringTest, AnOptionWithoutNameIsKeyedByTheEmptyText) {
  auto set = OptionSet::create();
  auto option = integer_option(set, 0, 10, 5, false);
  option->set_name(std::nullopt);
  set->add(option);
  auto grouping = OptionGrouping::create(set);
  auto member = integer_option(grouping->get_options(), 0, 10, 5, false);
  // Both options come from the same helper; a different option text shows which setting reached
  // which option.
  member->set_option(std::string("-y "));
  grouping->get_options()->add(member);
  set->add(grouping);
  grouping->post_yaml_load();
  EXPECT_EQ(member->get_setting_name(), "/X");
  ProgramSettings settings;
  settings.set("", "1");
  settings.set("/X", "2");
  EXPECT_EQ(set->get_option_string_from_settings(settings, std::nullopt), "-x 1 -y 2");
}

// Each prefix is put before the plain name, so the outer call replaces the key "Inner/X" instead
// of adding to it.
TEST(ArgumentStringTest, NestedGroupingsKeyMembersByTheFullPath) {
  auto set = OptionSet::create();
  auto outer = OptionGrouping::create(set);
  outer->set_name(std::string("Outer"));
  auto inner = OptionGrouping::create(outer->get_options());
  inner->set_name(std::string("Inner"));
  auto member = integer_option(inner->get_options(), 0, 10, 5, false);
  inner->get_options()->add(member);
  outer->get_options()->add(inner);
  set->add(outer);
  // Reading is inside-out: the inner grouping is loaded before the outer one.
  inner->post_yaml_load();
  EXPECT_EQ(member->get_setting_name(), "Inner/X");
  // Inner receives "Outer/" and is now keyed "Outer/Inner"; it then passes "Outer/Inner/" on to X.
  outer->post_yaml_load();
  EXPECT_EQ(member->get_setting_name(), "Outer/Inner/X");
  ProgramSettings settings;
  settings.set("Outer/Inner/X", "8");
  EXPECT_EQ(set->get_option_string_from_settings(settings, std::nullopt), "-x 8");
}

// Settings stored under the old key are still found after a rename, because set_name leaves the
// stored key alone.
TEST(ArgumentStringTest, RenamingKeepsTheKeyUntilAPrefixIsAppliedAgain) {
  auto set = OptionSet::create();
  auto option = integer_option(set, 0, 10, 5, false);
  option->set_name(std::string("Scale"));
  option->set_setting_prefix("Video/");
  EXPECT_EQ(option->get_setting_name(), "Video/Scale");
  option->set_name(std::string("Zoom"));
  EXPECT_EQ(option->get_setting_name(), "Video/Scale");
  // Repeating the same prefix is not a no-op: the key is built again, this time from the name
  // Zoom.
  option->set_setting_prefix("Video/");
  EXPECT_EQ(option->get_setting_name(), "Video/Zoom");
}

}  // namespace
