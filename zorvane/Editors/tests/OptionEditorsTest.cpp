/*
 * Checks the two jobs of the option editors. For a definition, an ObjectMenu over the option
 * builds its rows, the tests change the fields, and save() validates them before writing to the
 * option. For a setting, OptionEditor::create_for() gives an editor that turns a stored text into
 * a field and later turns the field back into the text to store. Groupings join both, since they
 * keep a member list and prefix the members' setting names with their own. The tests mostly call
 * menus and fields directly; the one about the status line plays keys on a screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Options/DoubleOption.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/IntegerOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Options/StringOption.h"
#include "Data/Programs/ProgramSettings.h"
#include "Editors/MultipleChoiceOptionEditor.h"
#include "Editors/OptionEditor.h"
#include "Editors/OptionGroupingEditor.h"
#include "Editors/OptionGroupingField.h"
#include "Editors/ProgramOptionsListField.h"
#include "Menus/Fields/BooleanField.h"
#include "Menus/Fields/DoubleField.h"
#include "Menus/Fields/IntegerField.h"
#include "Menus/Fields/StringField.h"
#include "Menus/Fields/StringSelectionField.h"
#include "Menus/Fields/UIntField.h"
#include "Menus/MenuBrowser.h"
#include "Menus/MenuMessageLayer.h"
#include "Menus/ObjectMenu.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/MenuDump.h"
#include "testsupport/MenuScript.h"

using namespace Data::Options;
using TestSupport::dump_menu;
using Text = std::optional<std::string>;

namespace {

// Calls ensure_items() at once, so callers can look up fields and the menu's editor without a
// further step.
std::shared_ptr<Menus::ObjectMenu> editor(const std::shared_ptr<Quillory::Object>& object) {
  auto menu = std::make_shared<Menus::ObjectMenu>("Edit", std::nullopt, object);
  menu->ensure_items();
  return menu;
}

// The editor that the menu made for its object, as the editor type E.
template <class E>
E* editor_of(Menus::ObjectMenu& menu) {
  // A wrong editor type is recorded as a failure but does not stop the test, and null is returned.
  // Callers have to assert the pointer before using it.
  auto* editor = dynamic_cast<E*>(menu.get_editor());
  EXPECT_TRUE(editor) << "the menu has no such editor";
  return editor;
}

// Looks a row up by id and casts it to the expected field class. An unknown id and a row of
// another class both give null, with a failure that names the id.
template <class F>
std::shared_ptr<F> field_of(Menus::Menu& menu, const std::string& id) {
  menu.ensure_items();
  auto field = std::dynamic_pointer_cast<F>(menu.get_field(id));
  EXPECT_TRUE(field) << "no field " << id;
  return field;
}

// Without a value, a choice is stored under its name: "Low" is stored as "Low", while "High" with
// the value "hi" is stored as "hi".
std::shared_ptr<MultipleChoiceOption::Choice> choice(const char* name, const char* option,
                                                     Text value = std::nullopt) {
  auto made = MultipleChoiceOption::Choice::create();
  made->set_name(std::string(name));
  made->set_option(std::string(option));
  made->set_value(value);
  return made;
}

TEST(OptionEditorsTest, EveryKindShowsItsDefinitionRowsBetweenOptionAndLocked) {
  struct Case {
    OptionType kind;
    const char* rows;
  };
  // Holds just the rows that differ by kind; the loop adds the common rows before and after them.
  // A new integer's bounds are both 0, yet its step row already reads 1.
  const Case cases[] = {
      {OptionType::FLAG, "  On By Default : false\n"},
      {OptionType::MULTIPLE_CHOICE,
       "  Choices >\n  Default Choice : \n  Include for Default : false\n"},
      {OptionType::STRING, "  Default : \n"},
      {OptionType::INTEGER,
       "  Minimum Value : 0\n  Maximum Value : 0\n  Step : 1\n  Default Value : 0\n"
       "  Include for Default : false\n"},
      // A new double's step of 0 is shown raised to the smallest step.
      {OptionType::DOUBLE,
       "  Minimum Value : 0.000\n  Maximum Value : 0.000\n  Default Value : 0.000\n"
       "  Step : 0.010\n  Precision : 0\n  Include for Default : false\n"},
  };
  auto set = OptionSet::create();
  for (const auto& c : cases) {
    SCOPED_TRACE(option_type_name(c.kind));
    auto option = option_type_create_option(c.kind, set);
    auto menu = editor(option);
    EXPECT_EQ(dump_menu(*menu), std::string("Edit\n  Name : \n  Option : \n") + c.rows +
                                    "  Locked : false\n  Help : \n  Cancel\n  Save\n");
    EXPECT_TRUE(field_of<Menus::Fields::StringField>(*menu, "name")->get_required());
    // Whether the Option row may stay empty depends on the kind, so the expectation is taken from
    // the option itself. The name is required for each kind.
    EXPECT_EQ(field_of<Menus::Fields::StringField>(*menu, "option")->get_required(),
              option->is_option_required());
  }
  // A grouping has a member list in place of an Option row, and neither a grouping nor a choice
  // has a Locked row.
  EXPECT_EQ(dump_menu(*editor(OptionGrouping::create(set))),
            "Edit\n  Name : \n  Options >\n  Help : \n  Cancel\n  Save\n");
  EXPECT_EQ(dump_menu(*editor(MultipleChoiceOption::Choice::create())),
            "Edit\n  Name : \n  Option : \n  Value : \n  Cancel\n  Save\n");
}

TEST(OptionEditorsTest, SavingTheEditorWritesTheFieldsIntoTheDashedProperties) {
  auto set = OptionSet::create();
  auto option = IntegerOption::create(set);
  auto menu = editor(option);
  field_of<Menus::Fields::StringField>(*menu, "name")->set_value(std::string("Scale"));
  field_of<Menus::Fields::StringField>(*menu, "option")->set_value(std::string("-s"));
  // The minimum stays at its initial 0, so a maximum of 4 passes the check that refuses crossed
  // bounds.
  field_of<Menus::Fields::IntegerField>(*menu, "max_value")->set_value(4);
  field_of<Menus::Fields::IntegerField>(*menu, "default_value")->set_value(2);
  field_of<Menus::Fields::BooleanField>(*menu, "include_option_for_default_value")->set_value(true);
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(option->get_name(), "Scale");
  EXPECT_EQ(option->get_max_value(), 4);
  EXPECT_EQ(option->get_default_value(), 2);
  EXPECT_TRUE(option->get_include_option_for_default_value());
  EXPECT_EQ(option->get_step(), 1u) << "the untouched step row stores the step it shows";

  // A new flag has no name, so its required Name row makes save() return false.
  auto unnamed = editor(FlagOption::create(set));
  EXPECT_FALSE(unnamed->save()) << "the name is required";
}

// The setting field each kind makes for a stored value, and what it gives back unchanged.
TEST(OptionEditorsTest, SettingFieldsShowTheStoredValueAndGiveItBack) {
  auto set = OptionSet::create();
  auto flag = FlagOption::create(set);
  flag->set_on_by_default(true);
  auto text = StringOption::create(set);
  text->set_default_value(std::string("us"));
  auto number = IntegerOption::create(set);
  number->set_min_value(0);
  number->set_max_value(10);
  number->set_default_value(5);
  auto decimal = DoubleOption::create(set);
  decimal->set_min_value(0.5);
  decimal->set_max_value(4);
  decimal->set_default_value(1);
  decimal->set_precision(2);
  // The first choice has no value of its own and the second has "hi", so the cases can look a
  // choice up by name as well as by value.
  auto pick = MultipleChoiceOption::create(set);
  pick->get_choices()->add(choice("Low", "-q 1"));
  pick->get_choices()->add(choice("High", "-q 3", std::string("hi")));
  pick->set_default_choice_index(0);
  // The setting field takes its id from the option's name, so the options are named before any
  // field is made.
  for (auto& option : std::vector<std::shared_ptr<Option>>{flag, text, number, decimal, pick})
    option->set_name(std::string("Opt"));

  // An empty stored text means that nothing was saved yet. The shown text is what the row
  // displays, and given_back is what would be stored from the untouched field; for a choice these
  // can differ.
  struct Case {
    const char* name;
    std::shared_ptr<Option> option;
    Text stored;
    const char* shown;
    const char* given_back;
  };
  // With nothing stored, the option's default is used. A number outside the range moves to the
  // nearest bound: 99 becomes 10 and 0.1 becomes 0.50. Text that is no number reads as 0, not as
  // the default 5. Strings keep their surrounding blanks. The choice stored as "hi" shows "High"
  // and gives back "hi", while the unknown "x" falls to index 0, "Low".
  const Case cases[] = {
      {"flag, nothing stored", flag, {}, "true", "true"},
      {"flag, off", flag, std::string("false"), "false", "false"},
      {"flag, other text", flag, std::string("yes"), "true", "true"},
      {"string, nothing stored", text, {}, "us", "us"},
      {"string, stored", text, std::string(" eu "), " eu ", " eu "},
      {"integer, nothing stored", number, {}, "5", "5"},
      {"integer, above the range clamps", number, std::string("99"), "10", "10"},
      {"integer, no number", number, std::string("abc"), "0", "0"},
      {"double, nothing stored", decimal, {}, "1.00", "1.00"},
      {"double, below the range clamps", decimal, std::string("0.1"), "0.50", "0.50"},
      {"choice, by value", pick, std::string("hi"), "High", "hi"},
      {"choice, by name", pick, std::string("Low"), "Low", "Low"},
      {"choice, unknown falls to the default", pick, std::string("x"), "Low", "Low"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = Editors::OptionEditor::create_for(*c.option)->get_setting_field(c.stored);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get_id(), "Opt");
    EXPECT_EQ(field->get_value_text(), c.shown);
    // A second editor reads the field that the first one made, so the conversion has to work from
    // the option and the field alone.
    EXPECT_EQ(Editors::OptionEditor::create_for(*c.option)->get_setting_value_from_field(*field),
              c.given_back);
  }

  // Done after the loop, because the cases share this option and rely on default index 0. With two
  // choices the valid indexes are 0 and 1, so 5 selects nothing.
  pick->set_default_choice_index(5);
  auto none = Editors::OptionEditor::create_for(*pick)->get_setting_field(std::nullopt);
  EXPECT_EQ(none->get_value_text(), "") << "a default outside the list selects nothing";
  EXPECT_EQ(Editors::OptionEditor::create_for(*pick)->get_setting_value_from_field(*none), "");
  EXPECT_TRUE(none->validate()) << "no choice stores no value";
}

// A stored number outside what its row offers is shown clamped; saving the untouched editor
// stores what the row shows.
TEST(OptionEditorsTest, UntouchedNumberRowsStoreWhatTheyShow) {
  auto set = OptionSet::create();
  auto fresh_integer = IntegerOption::create(set);
  auto fresh_double = DoubleOption::create(set);
  auto fine_double = DoubleOption::create(set);
  // Above the 10 that the precision row allows. The step is set to 0.5 so that precision is the
  // one value of this option that has to be adjusted.
  fine_double->set_precision(12);
  fine_double->set_step(0.5);
  // The stored value is read through a callable, because it has to be fetched after save() and
  // each case uses another getter. The lambdas refer to the options above, which outlive the
  // table.
  struct Case {
    const char* name;
    std::shared_ptr<Option> option;
    const char* row;
    std::function<double()> stored;
    double expected;
  };
  const Case cases[] = {
      {"integer step 0", fresh_integer, "step", [&] { return fresh_integer->get_step(); }, 1},
      {"double step 0", fresh_double, "step", [&] { return fresh_double->get_step(); },
       DoubleOption::SMALLEST_STEP},
      {"double precision above 10", fine_double, "precision",
       [&] { return fine_double->get_precision(); }, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Name and option text are filled in so that a required row left empty cannot be what stops
    // the save.
    c.option->set_name(std::string("Opt"));
    c.option->set_option(std::string("-o"));
    auto menu = editor(c.option);
    const std::string shown = menu->get_field(c.row)->get_value_text();
    ASSERT_TRUE(menu->save());
    EXPECT_EQ(c.stored(), c.expected) << "shown " << shown;
    // A fresh editor must show the same text, so a second save would change nothing. For the
    // precision case, 12 is shown as 10, stored as 10 and shown as 10 again.
    EXPECT_EQ(editor(c.option)->get_field(c.row)->get_value_text(), shown);
  }
}

// A number row of a definition editor: its range, its step and its decimals, read as doubles
// (every value here is exact in a double); nullopt when the row is missing or of another kind.
struct RowRange {
  double lowest;
  double highest;
  double step;
  unsigned precision;
};

template <class F>
std::optional<RowRange> range_of(Menus::Menu& menu, const std::string& id) {
  // A failed lookup is not reported here but passed on as nullopt, so that the loop can report it
  // under the name of its case.
  auto field = std::dynamic_pointer_cast<F>(menu.get_field(id));
  if (!field) return std::nullopt;
  unsigned precision = 0;
  // Only a DoubleField is asked for its precision; the integer fields report 0, which is what
  // their expected rows hold.
  if constexpr (std::is_same_v<F, Menus::Fields::DoubleField>) precision = field->get_precision();
  return RowRange{static_cast<double>(field->get_min_value()),
                  static_cast<double>(field->get_max_value()),
                  static_cast<double>(field->get_step()), precision};
}

// The bound and default rows take any value of the option's type; the step rows start at the
// smallest step; a decimal's rows move by a single-precision 0.1 and show three decimals.
TEST(OptionEditorsTest, NumberDefinitionRowsCoverTheirWholeType) {
  auto set = OptionSet::create();
  auto integer = editor(IntegerOption::create(set));
  auto decimal = editor(DoubleOption::create(set));
  using Menus::Fields::DoubleField;
  using Menus::Fields::IntegerField;
  using Menus::Fields::UIntField;
  const double int_min = std::numeric_limits<int32_t>::min();
  const double int_max = std::numeric_limits<int32_t>::max();
  // Used negated as the lowest bound, because numeric_limits<double>::min() is the smallest
  // positive normal value and not the most negative one.
  const double dbl_max = std::numeric_limits<double>::max();
  // Widening the float 0.1f gives about 0.1000000015, which is not equal to the double 0.1. The
  // exact comparison below therefore needs the value made in the same way.
  const double tenth = static_cast<double>(0.1f);
  struct Case {
    const char* name;
    std::optional<RowRange> range;
    RowRange expected;
  };
  // The expected values are in the order lowest, highest, step, decimals. The ranges are read
  // while the table is built, before the loop starts.
  const Case cases[] = {
      {"integer minimum", range_of<IntegerField>(*integer, "min_value"), {int_min, int_max, 1, 0}},
      {"integer maximum", range_of<IntegerField>(*integer, "max_value"), {int_min, int_max, 1, 0}},
      {"integer default",
       range_of<IntegerField>(*integer, "default_value"),
       {int_min, int_max, 1, 0}},
      {"integer step",
       range_of<UIntField>(*integer, "step"),
       {1, static_cast<double>(std::numeric_limits<uint32_t>::max()), 1, 0}},
      {"double minimum",
       range_of<DoubleField>(*decimal, "min_value"),
       {-dbl_max, dbl_max, tenth, 3}},
      {"double maximum",
       range_of<DoubleField>(*decimal, "max_value"),
       {-dbl_max, dbl_max, tenth, 3}},
      {"double default",
       range_of<DoubleField>(*decimal, "default_value"),
       {-dbl_max, dbl_max, tenth, 3}},
      {"double step",
       range_of<DoubleField>(*decimal, "step"),
       {DoubleOption::SMALLEST_STEP, dbl_max, tenth, 3}},
      {"double precision", range_of<UIntField>(*decimal, "precision"), {0, 10, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the test on a missing row, so the optional is not dereferenced while empty.
    ASSERT_TRUE(c.range) << "no such number row";
    EXPECT_EQ(c.range->lowest, c.expected.lowest);
    EXPECT_EQ(c.range->highest, c.expected.highest);
    EXPECT_EQ(c.range->step, c.expected.step);
    EXPECT_EQ(c.range->precision, c.expected.precision);
  }
}

// A minimum above the maximum is refused with the menu's error and nothing is written; equal
// bounds are fine.
TEST(OptionEditorsTest, CrossedBoundsAreRefused) {
  auto set = OptionSet::create();
  auto integer = IntegerOption::create(set);
  auto decimal = DoubleOption::create(set);
  // The bounds are held as generic values, so one loop can set integer and double rows through the
  // same set_value() call.
  struct Case {
    const char* name;
    std::shared_ptr<Option> option;
    Quillory::Value minimum;
    Quillory::Value maximum;
    bool saved;
  };
  using V = Quillory::Value;
  // Each option is used twice, with the crossed case first. As a refused save writes nothing, the
  // equal case that follows still starts from the initial bounds of 0.
  const Case cases[] = {
      {"integer crossed", integer, V::from_int(5), V::from_int(2), false},
      {"integer equal", integer, V::from_int(3), V::from_int(3), true},
      {"double crossed", decimal, V::from_double(0.5), V::from_double(0.25), false},
      {"double equal", decimal, V::from_double(-1), V::from_double(-1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.option->set_name(std::string("Opt"));
    c.option->set_option(std::string("-o"));
    auto menu = editor(c.option);
    std::vector<std::string> errors;
    menu->signal_error().connect([&](const std::string& text) { errors.push_back(text); });
    menu->get_field("min_value")->set_value(c.minimum);
    menu->get_field("max_value")->set_value(c.maximum);
    // Taken from a second editor after the rows were changed but before save(). It shows what the
    // option itself holds, since the changes live in the first menu until they are saved.
    const std::string stored_before = dump_menu(*editor(c.option));
    EXPECT_EQ(menu->save(), c.saved);
    if (c.saved) {
      EXPECT_TRUE(errors.empty());
      // An editor made anew from the option matches the edited menu row for row, so the accepted
      // bounds really reached the option.
      EXPECT_EQ(dump_menu(*editor(c.option)), dump_menu(*menu));
    } else {
      // Exactly one message is expected, so a refusal must not be reported twice.
      EXPECT_EQ(errors,
                std::vector<std::string>{"Minimum Value must not be greater than Maximum Value."});
      EXPECT_EQ(dump_menu(*editor(c.option)), stored_before) << "nothing is written";
    }
  }
}

TEST(OptionEditorsTest, CrossedBoundsKeepTheEditorOpenWithTheReasonOnItsStatusLine) {
  HarnessScreen screen;
  auto set = OptionSet::create();
  auto option = IntegerOption::create(set);
  // Name and option text are set so that the crossed bounds are the one reason for the refusal.
  option->set_name(std::string("Scale"));
  option->set_option(std::string("-s"));
  auto browser = Menus::MenuBrowser::create(editor(option));
  TestSupport::MenuScript script(screen.helper());
  // The minimum row goes to 1, above the maximum of 0.
  script.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_RIGHT).key(SDLK_PAGEDOWN).key(SDLK_RETURN, 13);
  script.check([&] {
    auto top = std::dynamic_pointer_cast<Menus::MenuBrowser>(screen.helper().peek_screen_layer());
    // A failed assertion leaves just this lambda. The Escape queued below is still played, so the
    // browser closes and run() can return.
    ASSERT_EQ(top, browser) << "the editor stays open";
    EXPECT_EQ(top->get_status()->get_error(),
              "Minimum Value must not be greater than Maximum Value.");
  });
  script.key(SDLK_ESCAPE, 27);
  script.run(*browser);
  // Still 0 although the row showed 1, so neither the refused save nor leaving with Escape wrote
  // the edit.
  EXPECT_EQ(option->get_min_value(), 0);
}

TEST(OptionEditorsTest, DefaultChoiceFieldCountsFromTheFirstChoice) {
  auto set = OptionSet::create();
  auto pick = MultipleChoiceOption::create(set);
  pick->get_choices()->add(choice("Low", "-q 1"));
  pick->get_choices()->add(choice("High", "-q 3"));
  pick->set_name(std::string("Quality"));
  pick->set_default_choice_index(1);
  auto menu = editor(pick);
  auto* pick_editor = editor_of<Editors::MultipleChoiceOptionEditor>(*menu);
  ASSERT_TRUE(pick_editor);
  auto field = pick_editor->get_default_choice_field();
  ASSERT_TRUE(field);
  // "(None)" takes the first row of the list but is not counted in the field value. "High" is the
  // third row and has the value 1, "Low" has 0 and "(None)" has -1.
  EXPECT_EQ(field->get_items(), (std::vector<std::string>{"(None)", "Low", "High"}));
  EXPECT_EQ(field->get_value_text(), "High");
  EXPECT_EQ(field->get_field_value().get_int(), 1);

  field->set_field_value(Quillory::Value::from_int(0));
  EXPECT_EQ(field->get_value_text(), "Low");
  field->set_field_value(Quillory::Value::from_int(7));
  EXPECT_EQ(field->get_field_value().get_int(), -1) << "an index outside selects nothing";
  field->set_value(std::string("(None)"));
  EXPECT_EQ(field->get_field_value().get_int(), -1);

  field->set_value(std::string("High"));
  // The selection follows the name and not the position: "High" was index 1 and becomes 0 in the
  // new list.
  field->set_choice_names({std::string("High"), std::string("Mid")});
  EXPECT_EQ(field->get_value_text(), "High") << "the chosen name stays chosen";
  EXPECT_EQ(field->get_field_value().get_int(), 0);
  field->set_choice_names({std::string("Mid")});
  EXPECT_EQ(field->get_field_value().get_int(), -1) << "the chosen name is gone";

  ASSERT_TRUE(menu->save()) << "no default is a valid answer";
  EXPECT_EQ(pick->get_default_choice_index(), -1);
  // Called after the save, because from here on the editor no longer gives out its default choice
  // field.
  pick_editor->release_fields();
  EXPECT_FALSE(pick_editor->get_default_choice_field());
}

TEST(OptionEditorsTest, GroupingTakesItsMemberListAndRekeysItOnSave) {
  auto set = OptionSet::create();
  auto video = OptionGrouping::create(set);
  video->set_name(std::string("Video"));
  // A set separate from the one the grouping was created with, so the checks below can tell that
  // the grouping has taken it over.
  auto members = OptionSet::create();
  auto scale = IntegerOption::create(members);
  scale->set_name(std::string("Scale"));
  members->add(scale);

  auto menu = editor(video);
  // The member list arrives as the value of the "options" field.
  struct ListCarrier : Menus::Fields::StringField {
    using StringField::StringField;
    // The carrier is a plain string field apart from get_field_value(), which returns this list.
    // The editor thus receives an OptionSet under the id "options" without a real list row.
    std::shared_ptr<OptionSet> list;
    Quillory::Value get_field_value() const override {
      return Quillory::Value::from_object(OptionSet::static_type(), list);
    }
  } options_field("options", "Options", std::nullopt, std::string());
  options_field.list = members;
  EXPECT_TRUE(menu->get_editor()->apply_changed_field(*menu, options_field));
  // Compares the pointers, so the grouping has to hold this very set and not a copy of it.
  EXPECT_EQ(video->get_options(), members);
  // False means that the editor did not handle the field itself; the help row is such a field.
  EXPECT_FALSE(menu->get_editor()->apply_changed_field(
      *menu, *field_of<Menus::Fields::StringField>(*menu, "help")));

  field_of<Menus::Fields::StringField>(*menu, "name")->set_value(std::string("Screen"));
  // The menu's own member row is required and writes its list on save.
  field_of<Editors::ProgramOptionsListField>(*menu, "options")->set_value(members);
  ASSERT_TRUE(menu->save());
  EXPECT_EQ(video->get_options(), members);
  // The prefix comes from the name saved just now, so the key is "Screen/Scale" and not
  // "Video/Scale".
  EXPECT_EQ(scale->get_setting_name(), "Screen/Scale");
}

TEST(OptionEditorsTest, GroupingFieldOpensItsMembersAndTakesTheirValues) {
  auto set = OptionSet::create();
  auto video = OptionGrouping::create(set);
  video->set_name(std::string("Video"));
  video->set_help(std::string("Picture"));
  auto scale = IntegerOption::create(video->get_options());
  scale->set_name(std::string("Scale"));
  // With the initial maximum of 0, the stored 3 would be clamped to 0.
  scale->set_max_value(4);
  video->get_options()->add(scale);
  auto locked = FlagOption::create(video->get_options());
  locked->set_name(std::string("Vsync"));
  locked->set_locked(true);
  video->get_options()->add(locked);
  // Called after the grouping is named and both members are added. It makes their setting names
  // "Video/Scale" and "Video/Vsync", the keys under which the settings below are stored.
  video->apply_member_prefix();

  auto settings = Data::Programs::ProgramSettings::create();
  settings->set("Video/Scale", "3");
  settings->set("Video/Vsync", "true");
  // Without a title prefix this is the form of a single game. The locked Vsync has no row in it,
  // although the settings hold a value for it.
  auto game = Editors::OptionGroupingEditor::get_grouping_field(video, settings, nullptr, "Pac-Man",
                                                                std::nullopt);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->get_id(), "Video");
  EXPECT_EQ(game->get_help(), "Picture");
  EXPECT_EQ(dump_menu(*game->get_menu()),
            "Video Settings: Pac-Man\n  Scale : 3\n  ---\n  Reset\n  Return\n");
  // Starts empty, so its size shows exactly what the form wrote.
  auto taken = Data::Programs::ProgramSettings::create();
  game->populate_settings_from_fields(*taken);
  EXPECT_EQ(taken->size(), 1) << "the game's form skips the locked member";
  EXPECT_EQ(*taken->lookup("Video/Scale"), "3");

  // The same grouping and settings, now with a title prefix. The result goes into the same object,
  // which lacked Vsync until now.
  auto defaults = Editors::OptionGroupingEditor::get_grouping_field(video, settings, nullptr, "Emu",
                                                                    std::string("Default "));
  defaults->populate_settings_from_fields(*taken);
  EXPECT_EQ(*taken->lookup("Video/Vsync"), "true") << "under a prefix locked members count";
  // With null settings no field is made, so callers have to be ready for a null result.
  EXPECT_FALSE(Editors::OptionGroupingEditor::get_grouping_field(video, nullptr, nullptr, "Emu",
                                                                 std::nullopt));
}

}  // namespace
