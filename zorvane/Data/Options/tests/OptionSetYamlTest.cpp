/*
 * Checks how a tree of options becomes YAML text and comes back. The fixture turns a set into text
 * and text into a set through the builder and parser of one store, so a test can compare strings
 * instead of walking objects. One sample tree and its expected text serve both directions; further
 * tests feed in malformed items and stray keys. The last group works without YAML, on the factory
 * that makes options from display names, on the values of a fresh option and on setting properties
 * by id.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Options/DoubleOption.h"
#include "Data/Options/FlagOption.h"
#include "Data/Options/IntegerOption.h"
#include "Data/Options/MultipleChoiceOption.h"
#include "Data/Options/OptionGrouping.h"
#include "Data/Options/OptionSet.h"
#include "Data/Options/StringOption.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"

namespace {

using namespace Data::Options;
using Text = std::optional<std::string>;

// Collects what is logged while it lives.
class LogCapture {
 public:
  // Installs itself as GLib's process-wide default handler, so create it before the call whose
  // messages matter.
  LogCapture() { previous_ = g_log_set_default_handler(&LogCapture::handle, this); }
  // The former handler is put back with a null user pointer. Captures must therefore not be
  // nested: an outer one would be called without an object to store into.
  ~LogCapture() { g_log_set_default_handler(previous_, nullptr); }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  static void handle(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<LogCapture*>(self)->messages_.push_back(message);
  }
  GLogFunc previous_;
  std::vector<std::string> messages_;
};

class OptionSetYamlTest : public testing::Test {
 protected:
  std::string write(const OptionSet& set) {
    return Quillory::Yaml::DocumentWriter::write_to_string(
        Quillory::Yaml::Document(set.build_yaml_node(store_.get_builder()), true));
  }
  // A refused node is reported with EXPECT, so the set is still returned and the caller's own
  // checks run on whatever was read.
  std::shared_ptr<OptionSet> read(const std::string& text) {
    Quillory::Yaml::DocumentReader reader(text);
    auto document = reader.read_document();
    auto set = OptionSet::create();
    EXPECT_TRUE(set->apply_yaml_node(*document->get_root(), store_.get_parser()));
    return set;
  }

  // The tests take only the builder and the parser from this store, so its root directory need not
  // exist.
  Quillory::DataInterface store_{"/nonexistent/root"};
};

// Without a value the choice is written with a null value key, as "None" is in the expected text.
std::shared_ptr<MultipleChoiceOption::Choice> choice(const char* name, const char* option,
                                                     Text value = std::nullopt) {
  auto c = MultipleChoiceOption::Choice::create();
  c->set_name(std::string(name));
  c->set_option(std::string(option));
  c->set_value(value);
  return c;
}

// One option of every kind: a flag, a grouping holding a multiple-choice option and a grouping
// with a double option, an integer and a string.
std::shared_ptr<OptionSet> every_kind() {
  auto set = OptionSet::create();
  auto flag = FlagOption::create(set);
  flag->set_name(std::string("Fullscreen"));
  flag->set_help(std::string("Run full screen"));
  flag->set_option(std::string("-fs"));
  flag->set_on_by_default(true);
  set->add(flag);

  auto video = OptionGrouping::create(set);
  video->set_name(std::string("Video"));
  // Neither this lock nor the option text below shows up in the expected YAML: a grouping writes
  // only type, name, help and its nested options.
  video->set_locked(true);
  video->set_option(std::string("ignored"));
  // The parent is the grouping's own option list, not the outer set. That link gives the option
  // its setting name "Video/Filter"; the later add only places it in the list.
  auto filter = MultipleChoiceOption::create(video->get_options());
  filter->set_name(std::string("Filter"));
  filter->set_option(std::string("--filter="));
  filter->get_choices()->add(choice("None", "none"));
  filter->get_choices()->add(choice("Smooth", "smooth", std::string("s")));
  filter->set_default_choice_index(0);
  video->get_options()->add(filter);
  auto advanced = OptionGrouping::create(video->get_options());
  advanced->set_name(std::string("Advanced"));
  advanced->set_help(std::string("Rarely needed"));
  auto gamma = DoubleOption::create(advanced->get_options());
  gamma->set_name(std::string("Gamma"));
  // The trailing space must survive the round trip, which is why the expected text has this value
  // in quotes.
  gamma->set_option(std::string("-gamma "));
  gamma->set_min_value(0.5);
  gamma->set_max_value(2.5);
  // 0.1 has no exact binary form and is written with 17 significant digits, as
  // 0.10000000000000001, so that it reads back to the same double.
  gamma->set_step(0.1);
  gamma->set_precision(1);
  gamma->set_default_value(1);
  gamma->set_include_option_for_default_value(true);
  advanced->get_options()->add(gamma);
  video->get_options()->add(advanced);
  set->add(video);

  auto scale = IntegerOption::create(set);
  scale->set_name(std::string("Scale"));
  scale->set_option(std::string("-scale "));
  scale->set_min_value(-1);
  scale->set_max_value(4);
  scale->set_step(1);
  scale->set_default_value(1);
  set->add(scale);

  auto rom_set = StringOption::create(set);
  rom_set->set_name(std::string("Rom Set"));
  rom_set->set_locked(true);
  rom_set->set_option(std::string("--set="));
  // A colon followed by a space would start a mapping in plain YAML, so this value tests that the
  // writer quotes it.
  rom_set->set_default_value(std::string("eu: west"));
  set->add(rom_set);
  return set;
}

// The comparison is exact: key order, indentation, quoting and the !!null tag for unset strings
// all count. A new property on an option kind changes this text.
const char* const EVERY_KIND_TEXT =
    "- type: flag\n"
    "  name: Fullscreen\n"
    "  help: Run full screen\n"
    "  locked: false\n"
    "  option: -fs\n"
    "  on-by-default: true\n"
    "- type: grouping\n"
    "  name: Video\n"
    "  help: !!null\n"
    "  options:\n"
    "  - type: multiple-choice\n"
    "    name: Filter\n"
    "    help: !!null\n"
    "    locked: false\n"
    "    option: --filter=\n"
    "    choices:\n"
    "    - name: None\n"
    "      option: none\n"
    "      value: !!null\n"
    "    - name: Smooth\n"
    "      option: smooth\n"
    "      value: s\n"
    "    default-choice-index: 0\n"
    "    include-option-for-default-value: false\n"
    "  - type: grouping\n"
    "    name: Advanced\n"
    "    help: Rarely needed\n"
    "    options:\n"
    "    - type: double\n"
    "      name: Gamma\n"
    "      help: !!null\n"
    "      locked: false\n"
    "      option: ! '-gamma '\n"
    "      min-value: 0.5\n"
    "      max-value: 2.5\n"
    "      step: 0.10000000000000001\n"
    "      precision: 1\n"
    "      default-value: 1\n"
    "      include-option-for-default-value: true\n"
    "- type: integer\n"
    "  name: Scale\n"
    "  help: !!null\n"
    "  locked: false\n"
    "  option: ! '-scale '\n"
    "  min-value: -1\n"
    "  max-value: 4\n"
    "  step: 1\n"
    "  default-value: 1\n"
    "  include-option-for-default-value: false\n"
    "- type: string\n"
    "  name: Rom Set\n"
    "  help: !!null\n"
    "  locked: true\n"
    "  option: --set=\n"
    "  default-value: ! 'eu: west'\n";

TEST_F(OptionSetYamlTest, EveryKindIsWrittenAsItsMapping) {
  EXPECT_EQ(write(*every_kind()), EVERY_KIND_TEXT);
}

TEST_F(OptionSetYamlTest, EveryKindReadsBackToTheSameText) {
  // Equal text shows that the written properties survived. The checks after it cover what the text
  // can't show: concrete classes, parent links and the setting names derived from them.
  auto set = read(EVERY_KIND_TEXT);
  ASSERT_EQ(set->size(), 4);
  EXPECT_EQ(write(*set), EVERY_KIND_TEXT);

  auto video = std::dynamic_pointer_cast<OptionGrouping>(set->get(1));
  ASSERT_TRUE(video);
  EXPECT_EQ(video->get_parent(), set);
  auto filter = std::dynamic_pointer_cast<MultipleChoiceOption>(video->get_options()->get(0));
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->get_parent(), video->get_options());
  // Setting names join the names of the enclosing groupings with slashes. The outermost set adds
  // nothing, so "Rom Set" further down stays bare.
  EXPECT_EQ(filter->get_setting_name(), "Video/Filter");
  ASSERT_EQ(filter->get_choices()->size(), 2);
  EXPECT_EQ(filter->get_choices()->get(1)->get_setting_value(), "s");
  auto advanced = std::dynamic_pointer_cast<OptionGrouping>(video->get_options()->get(1));
  ASSERT_TRUE(advanced);
  EXPECT_EQ(advanced->get_options()->get(0)->get_setting_name(), "Video/Advanced/Gamma");
  EXPECT_EQ(set->get(3)->get_setting_name(), "Rom Set");
}

// Four items are dropped: a plain scalar, a mapping without a type, the type "none" and an unknown
// type. Applying still succeeds, and only "A" is left.
TEST_F(OptionSetYamlTest, UnreadableItemsAreSkippedWithoutAMessage) {
  LogCapture log;
  auto set = read(
      "- type: flag\n"
      "  name: A\n"
      "- x\n"
      "- name: B\n"
      "- type: none\n"
      "  name: C\n"
      "- type: colour\n"
      "  name: D\n");
  ASSERT_EQ(set->size(), 1);
  EXPECT_EQ(set->get(0)->get_option_type(), OptionType::FLAG);
  EXPECT_EQ(set->get(0)->get_name(), "A");
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(OptionSetYamlTest, ANodeThatIsNoSequenceIsNotApplied) {
  // Reads by hand because the fixture's helper expects the node to be accepted, while a mapping at
  // the root is refused and leaves the set empty.
  Quillory::Yaml::DocumentReader reader(std::string("type: flag\n"));
  auto document = reader.read_document();
  auto set = OptionSet::create();
  EXPECT_FALSE(set->apply_yaml_node(*document->get_root(), store_.get_parser()));
  EXPECT_EQ(set->size(), 0);
}

// "colour" is unknown, and "setting-name" is computed from the name, so the text can't override
// it: the result is "Level", not "Hacked". The key after them is still applied.
TEST_F(OptionSetYamlTest, KeysThatNameNoPropertyAreDropped) {
  auto set = read(
      "- type: integer\n"
      "  name: Level\n"
      "  colour: red\n"
      "  setting-name: Hacked\n"
      "  max-value: 9\n");
  ASSERT_EQ(set->size(), 1);
  auto level = std::dynamic_pointer_cast<IntegerOption>(set->get(0));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->get_max_value(), 9);
  EXPECT_EQ(level->get_setting_name(), "Level");
}

TEST(OptionTypeTest, DisplayNamesAndTheFactory) {
  EXPECT_EQ(option_type_name(OptionType::NONE), "");
  // A number outside the named kinds gives an empty name, just as NONE does.
  EXPECT_EQ(option_type_name(static_cast<OptionType>(7)), "");
  EXPECT_EQ(option_type_name(OptionType::MULTIPLE_CHOICE), "Multiple Choice");
  EXPECT_EQ(option_type_get_names().size(), 6u);

  auto set = OptionSet::create();
  {
    LogCapture log;
    // The factory looks up display names with their exact case. "flag" is the spelling used in
    // YAML, while the factory knows "Flag", so this yields null and one message.
    EXPECT_FALSE(option_type_create_option_from_name("flag", set));
    // Stops the test here if nothing was logged, since the next line indexes the first message.
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0], "OptionType:53: No OptionType found for name 'flag'.");
  }
  const struct {
    const char* name;
    OptionType kind;
    Quillory::Type type;
  } kinds[] = {
      {"Flag", OptionType::FLAG, FlagOption::static_type()},
      {"Multiple Choice", OptionType::MULTIPLE_CHOICE, MultipleChoiceOption::static_type()},
      {"String", OptionType::STRING, StringOption::static_type()},
      {"Integer", OptionType::INTEGER, IntegerOption::static_type()},
      {"Double", OptionType::DOUBLE, DoubleOption::static_type()},
      {"Grouping", OptionType::GROUPING, OptionGrouping::static_type()},
  };
  for (const auto& kind : kinds) {
    // Names the current row in a failure message, as all rows share the same checks.
    SCOPED_TRACE(kind.name);
    auto option = option_type_create_option_from_name(kind.name, set);
    ASSERT_TRUE(option);
    EXPECT_EQ(option->get_type(), kind.type);
    EXPECT_EQ(option->get_option_type(), kind.kind);
    EXPECT_EQ(option->get_property("option-type").get_enum(), static_cast<int64_t>(kind.kind));
    // The parent comes from the factory's argument. The option isn't added to the set here, so the
    // link exists without membership.
    EXPECT_EQ(option->get_parent(), set);
  }
  EXPECT_FALSE(option_type_create_option(OptionType::NONE, set));
}

TEST(OptionTypeTest, ANewOptionHasNothingSet) {
  auto set = OptionSet::create();
  auto option = IntegerOption::create(set);
  EXPECT_EQ(option->get_name(), std::nullopt);
  EXPECT_EQ(option->get_help(), std::nullopt);
  EXPECT_EQ(option->get_option(), std::nullopt);
  EXPECT_FALSE(option->get_locked());
  EXPECT_EQ(option->get_setting_name(), std::nullopt);
  auto choices = MultipleChoiceOption::create(set);
  // -1 stands for no default choice, as 0 would already select the first one.
  EXPECT_EQ(choices->get_default_choice_index(), -1);
  EXPECT_EQ(choices->get_choices()->size(), 0);
}

// Ids are spelled with underscores here, while the YAML keys for the same properties use hyphens.
// Each call returns true once the property is found and set.
TEST(OptionTypeTest, PropertiesAreSetByTheirFieldIds) {
  auto set = OptionSet::create();
  auto option = IntegerOption::create(set);
  EXPECT_TRUE(
      option->set_property("include_option_for_default_value", Quillory::Value::from_bool(true)));
  EXPECT_TRUE(option->set_property("max_value", Quillory::Value::from_int(12)));
  EXPECT_TRUE(option->get_include_option_for_default_value());
  EXPECT_EQ(option->get_max_value(), 12);
}

}  // namespace
