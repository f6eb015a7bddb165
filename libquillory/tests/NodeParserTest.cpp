/*
 * Checks how YAML nodes become property values, typed results and map entries. Text is parsed into
 * nodes, the store's own NodeParser applies them, and the outcome is read back from a Sheet or
 * from the returned value. Tests that fill a Sheet go through read or fill, while others call the
 * parser directly on a node. Tests with entity references save players in the temporary store
 * first, because a reference is just an id that has to be found there. Sheet fields such as count
 * start at 5 rather than 0, so a value left alone can be told from one reset to a default.
 */
#include <gtest/gtest.h>

#include <climits>

#include "DemoEntities.h"
#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/NodeParser.h"

namespace {

using DemoTypes::Player;
using Quillory::Type;
using Quillory::Value;
using Quillory::Yaml::Node;
using Quillory::Yaml::NodeParser;

// Members are single bits so that they can be combined: read with exec is 1 | 4 = 5, the value the
// scalar test expects for [read, exec].
enum class Access { READ = 1, WRITE = 2, EXEC = 4 };
// The unnamed argument serves to pick the overload and its value is ignored. The static local
// means the type is built on the first call and the same one is returned afterwards.
Type quillory_type(Access) {
  static const Type type = Quillory::FlagsBuilder<Access>("DemoAccess")
                               .value(Access::READ, "read")
                               .value(Access::WRITE, "write")
                               .value(Access::EXEC, "exec")
                               .build();
  return type;
}

// A plain object, not an entity, so YAML describes it by its properties in a mapping instead of
// naming it by id. Having two properties lets a test set one and see that the other is kept.
class Point : public Quillory::Object {
 public:
  static Type static_type() {
    static const Type type = Quillory::ClassBuilder<Point>("DemoPoint")
                                 .property("x", &Point::get_x, &Point::set_x)
                                 .property("y", &Point::get_y, &Point::set_y)
                                 .build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  int get_x() const { return x_; }
  void set_x(int x) { x_ = x; }
  int get_y() const { return y_; }
  void set_y(int y) { y_ = y; }

 private:
  int x_ = 0;
  int y_ = 0;
};

// A YAML object that reads itself from a scalar (and records what it was given).
class Colour : public Quillory::YamlObject {
 public:
  static Type static_type() {
    static const Type type =
        Quillory::ClassBuilder<Colour, Quillory::YamlObject>("DemoColour").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  // Takes over the reading from the general property mapping. The null scalar still counts as a
  // scalar here and arrives with empty text, so it gives an empty spec and true; a list or mapping
  // gives "?" and false.
  bool apply_yaml_node(const Node& node, NodeParser&) override {
    const auto* scalar = node.as_scalar();
    spec = scalar ? scalar->get_value() : "?";
    return scalar != nullptr;
  }
  // The start value differs from both outcomes of apply_yaml_node, so a call that never happened
  // would show.
  std::string spec = "unset";
};

// One property of each kind the parser reads apart.
class Sheet : public Quillory::NamedEntity {
 public:
  using Words = Quillory::Gee::ArrayList<std::string>;
  using Scores = Quillory::Gee::HashMap<std::string, int>;
  using Team = Quillory::Gee::ArrayList<std::shared_ptr<Player>>;

  static Type static_type() {
    static const Type type =
        Quillory::ClassBuilder<Sheet, Quillory::NamedEntity>("DemoSheet")
            .property("count", &Sheet::count, &Sheet::set<&Sheet::count, int>)
            .property("size", &Sheet::size, &Sheet::set<&Sheet::size, unsigned>)
            .property("on", &Sheet::on, &Sheet::set<&Sheet::on, bool>)
            .property("ratio", &Sheet::ratio, &Sheet::set<&Sheet::ratio, double>)
            .property("mode", &Sheet::mode, &Sheet::set<&Sheet::mode, DemoTypes::Mode>)
            .property("access", &Sheet::access, &Sheet::set<&Sheet::access, Access>)
            .property("label", &Sheet::label,
                      &Sheet::set<&Sheet::label, std::optional<std::string>>)
            .property("day", &Sheet::day, &Sheet::set<&Sheet::day, Glib::Date>)
            .property("letter", &Sheet::letter, &Sheet::set<&Sheet::letter, char>)
            .property("big", &Sheet::big, &Sheet::set<&Sheet::big, long>)
            .property("small", &Sheet::small, &Sheet::set<&Sheet::small, float>)
            .property("long-name", &Sheet::long_name, &Sheet::set<&Sheet::long_name, int>)
            .property("words", &Sheet::words, &Sheet::set<&Sheet::words, std::shared_ptr<Words>>)
            .property("scores", &Sheet::scores,
                      &Sheet::set<&Sheet::scores, std::shared_ptr<Scores>>)
            .property("team", &Sheet::team, &Sheet::set<&Sheet::team, std::shared_ptr<Team>>)
            .property("point", &Sheet::point, &Sheet::set<&Sheet::point, std::shared_ptr<Point>>)
            .property("colour", &Sheet::colour,
                      &Sheet::set<&Sheet::colour, std::shared_ptr<Colour>>)
            .property("partner", &Sheet::partner,
                      &Sheet::set<&Sheet::partner, std::shared_ptr<Player>>)
            .build();
    return type;
  }
  Type get_type() const override { return static_type(); }

  // The one property the general mapping cannot read: taken from the text's first letter.
  bool apply_unhandled_value_node(const Node& node, const std::string& property_name,
                                  NodeParser&) override {
    const auto* scalar = node.as_scalar();
    // The empty test has to come before front() is called, since front() on an empty string is
    // undefined. Returning false reports that the property was not read here, as happens for big
    // and small, which then keep their values.
    if (property_name != "letter" || scalar == nullptr || scalar->get_value().empty()) {
      return false;
    }
    letter = scalar->get_value().front();
    return true;
  }

  // One setter body serves all the properties: the member pointer is a template argument, so
  // &Sheet::set<&Sheet::count, int> is an ordinary member function taking an int.
  template <auto member, class V>
  void set(V value) {
    this->*member = std::move(value);
    // Counts setter calls, which shows whether a property was assigned at all, even when the
    // assigned value equals the old one. Direct writes to the fields, as in
    // apply_unhandled_value_node, are not counted.
    ++sets;
  }

  // Unreadable text gives 0 for count, size and ratio, so they start at 5 to make that assignment
  // visible. For the same reason on starts as true and access as EXEC, since their fallbacks are
  // false and no bits.
  int count = 5;
  unsigned size = 5;
  bool on = true;
  double ratio = 5;
  DemoTypes::Mode mode = DemoTypes::Mode::FAST;
  Access access = Access::EXEC;
  std::optional<std::string> label = "initial";
  Glib::Date day;
  char letter = 'a';
  // Not zero, so that a skipped long differs from one parsed as 0; small does the same for float
  // with 1.5.
  long big = 9;
  float small = 1.5f;
  int long_name = 0;
  // The three collections exist from the start because the parser fills an existing instance and
  // cannot make one itself: it has to learn the element types from the instance.
  std::shared_ptr<Words> words = std::make_shared<Words>();
  std::shared_ptr<Scores> scores = std::make_shared<Scores>();
  std::shared_ptr<Team> team = std::make_shared<Team>();
  // Starts out null so that the first mapping read into it has to create the Point.
  std::shared_ptr<Point> point;
  std::shared_ptr<Colour> colour = std::make_shared<Colour>();
  // Null until a reference resolves; a later reference that fails must leave the earlier player in
  // place.
  std::shared_ptr<Player> partner;
  int sets = 0;
};

// Gives each test its own directory, store and parser, so players saved by one test cannot resolve
// references in another.
class NodeParserTest : public ::testing::Test {
 protected:
  // A new sheet filled from text.
  std::shared_ptr<Sheet> read(const std::string& text) {
    auto sheet = std::make_shared<Sheet>();
    fill(*sheet, text);
    return sheet;
  }
  // Separate from read because ASSERT_TRUE returns from the function it is in and so needs one
  // that returns void. Applying to a sheet passed in also lets a test fill the same sheet several
  // times.
  void fill(Sheet& sheet, const std::string& text) {
    // Kept in a local so that the parsed text outlives the call that walks its nodes.
    const DemoTypes::ParsedText parsed(text);
    ASSERT_TRUE(sheet.apply_yaml_node(parsed.root(), parser()));
  }
  // The parser belongs to the store, which is how ids in the YAML are looked up among the saved
  // players.
  NodeParser& parser() { return store_->get_parser(); }
  // Uses the id as the name too, so a resolved reference can be checked by either. It has to run
  // before the text that refers to the player is read.
  void save_player(const std::string& id) {
    Player player;
    player.set_name(id);
    store_->save(player, id);
  }

  // Declared before store_, which is initialised from its path. Members are destroyed in reverse
  // order, so the store also goes before the directory object.
  DemoTypes::TempDir root_;
  std::shared_ptr<Quillory::DataInterface> store_ =
      std::make_shared<Quillory::DataInterface>(root_.path());
};

// Numbers are read leniently: decimal digits count up to the first character that does not fit, so
// 12abc gives 12, 0x10 gives 0 and 0,5 gives 0. Too large an int is clamped to INT_MAX or INT_MIN,
// while -1 for an unsigned wraps to UINT_MAX. 3000000000 lies above INT_MAX and shows that
// unsigned values are not squeezed through an int.
TEST_F(NodeParserTest, ScalarsAreReadByThePropertysType) {
  struct Case {
    const char* text;
    const char* property;
    Value expected;
  };
  // The enum and flags types are needed to build expected values, since a Value carries its type
  // beside its number. An unknown enum name gives 0.
  const Type mode = quillory_type(DemoTypes::Mode{});
  const Type access = quillory_type(Access{});
  // Flags take one name or a list, and items that name no member are skipped: [read, 7, {a: b},
  // bogus] leaves just read, 1. Booleans accept exactly the text true, so True, yes and 1 are
  // false. For strings, a quoted empty text and the null tag stay distinct: "" against the null
  // string. The key long_name reaches the property long-name.
  const Case cases[] = {
      {"count: 12abc", "count", Value::from_int(12)},
      {"count: abc", "count", Value::from_int(0)},
      {"count: 0x10", "count", Value::from_int(0)},
      {"count: ' 7'", "count", Value::from_int(7)},
      {"count: -42", "count", Value::from_int(-42)},
      {"count: 99999999999", "count", Value::from_int(INT_MAX)},
      {"count: -99999999999", "count", Value::from_int(INT_MIN)},
      {"count: !!null", "count", Value::from_int(0)},
      {"size: -1", "size", Value::from_uint(UINT_MAX)},
      {"size: 4294967295", "size", Value::from_uint(UINT_MAX)},
      {"size: 3000000000", "size", Value::from_uint(3000000000u)},
      {"on: true", "on", Value::from_bool(true)},
      {"on: True", "on", Value::from_bool(false)},
      {"on: yes", "on", Value::from_bool(false)},
      {"on: 1", "on", Value::from_bool(false)},
      {"on: !!null", "on", Value::from_bool(false)},
      {"ratio: 1e3", "ratio", Value::from_double(1000)},
      {"ratio: 0,5", "ratio", Value::from_double(0)},
      {"ratio: 0.10000000000000001", "ratio", Value::from_double(0.1)},
      {"ratio: !!null", "ratio", Value::from_double(0)},
      {"mode: slow", "mode", Value::from_enum(mode, 0)},
      {"mode: bogus", "mode", Value::from_enum(mode, 0)},
      {"access: write", "access", Value::from_flags(access, 2)},
      {"access: [read, exec]", "access", Value::from_flags(access, 5)},
      {"access: [read, 7, {a: b}, bogus]", "access", Value::from_flags(access, 1)},
      {"access: [bogus]", "access", Value::from_flags(access, 0)},
      {"access: bogus", "access", Value::from_flags(access, 0)},
      {"label: text", "label", Value::from_string("text")},
      {"label: 'true'", "label", Value::from_string("true")},
      {"label: ''", "label", Value::from_string("")},
      {"label: !!null", "label", Value::null_string()},
      {"label: ! 'a: b'", "label", Value::from_string("a: b")},
      {"label: !!binary Q2Fm6Q==", "label", Value::from_string("Caf\xe9")},
      // Kinds the general mapping writes but never reads back.
      {"big: 5", "big", Value::from_long(9)},
      {"small: 0.5", "small", Value::from_float(1.5f)},
      // ... unless their owner reads them.
      {"letter: zulu", "letter", Value::from_char('z')},
      {"long_name: 3", "long-name", Value::from_int(3)},
  };
  // A new sheet per row keeps one row's result from hiding the failure of the next. The YAML text
  // is printed to identify a failing row.
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text)->get_property(c.property), c.expected) << c.text;
  }
}

TEST_F(NodeParserTest, StringsThatAreNotUtf8ComeBackFromTheStoreAsTheSameBytes) {
  // A lone 0xE9 byte followed by t, or by the end of the text, is not valid UTF-8, so the string
  // cannot be written as plain YAML text.
  const std::string latin1 = "Jeux \xe9t\xe9";
  Sheet sheet;
  sheet.set_name(latin1);
  sheet.label = latin1;
  sheet.words->add(latin1);
  sheet.words->add("plain");
  sheet.scores->set(latin1, 3);
  store_->save(sheet, std::string("sheet"));
  // The raw file is checked as well as the loaded sheet, because a round trip alone would also
  // pass if writer and reader shared the same wrong encoding. The path is the type's name followed
  // by the id.
  const std::string text = root_.read("DemoSheet/sheet");
  // The newlines on both sides make the match cover the whole line, so extra text around the
  // encoded value would fail it.
  EXPECT_NE(text.find("\nlabel: !!binary SmV1eCDpdOk=\n"), std::string::npos) << text;

  const auto loaded = store_->load<Sheet>("sheet");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->get_name(), latin1);
  EXPECT_EQ(loaded->label, latin1);
  EXPECT_EQ(loaded->words->items(), (std::vector<std::string>{latin1, "plain"}));
  // Map keys go through the same encoding as values, so the lookup below works with the original
  // bytes.
  EXPECT_EQ(loaded->scores->keys(), std::vector<std::string>{latin1});
  EXPECT_EQ(loaded->scores->get(latin1), 3);
}

TEST_F(NodeParserTest, DatesAreParsedAndAnUnreadableDateIsTheEpoch) {
  EXPECT_EQ(read("day: 2003-01-02")->day, Glib::Date(2, Glib::Date::Month::JANUARY, 2003));
  // The expected day is computed because GLib converts time zero to local time: west of Greenwich
  // it falls on 31 December 1969.
  Glib::Date epoch;
  g_date_set_time_t(epoch.gobj(), 0);
  EXPECT_EQ(read("day: no date at all")->day, epoch);
}

TEST_F(NodeParserTest, KeysAreAppliedIndependentlyInFileOrder) {
  // Unknown keys, values of the wrong shape and a key that is itself a list are passed over, and
  // fill still expects success for the whole. The repeated count shows that the later key wins,
  // and on comes last to prove that reading went on past the bad entries.
  auto sheet = read(
      "count: 1\n"
      "no-such-property: x\n"
      "id: sneaky\n"
      "words: not a list\n"
      "label: [not, a, string]\n"
      "count: 2\n"
      "? [a, complex, key]\n"
      ": 3\n"
      "on: false\n");
  EXPECT_EQ(sheet->count, 2);
  // The id key in the text is ignored, so a file's content cannot give the sheet an identity.
  EXPECT_EQ(sheet->get_id(), std::nullopt);
  EXPECT_EQ(sheet->words->size(), 0);
  EXPECT_EQ(sheet->label, "initial");
  EXPECT_FALSE(sheet->on);
}

TEST_F(NodeParserTest, CollectionsAndMapsAreFilledInPlace) {
  auto sheet = std::make_shared<Sheet>();
  // Holding the original pointers lets the test tell filling in place from replacing the
  // collection with an equal one.
  const auto words = sheet->words;
  const auto scores = sheet->scores;
  const std::string text =
      "words: [a, b]\n"
      "scores:\n"
      "  hp: 10\n"
      "  mp: 3\n";
  fill(*sheet, text);
  // The first 14 characters are the line "words: [a, b]" with its newline, so the second text
  // repeats the list but changes hp to 11.
  fill(*sheet, "scores: {hp: 11}\n" + text.substr(0, 14));

  EXPECT_EQ(sheet->words, words);
  EXPECT_EQ(sheet->scores, scores);
  // Nothing is emptied first: lists grow, maps keep one entry per key.
  EXPECT_EQ(words->items(), (std::vector<std::string>{"a", "b", "a", "b"}));
  // Updating hp keeps its place ahead of mp and does not touch mp, which the second text does not
  // mention.
  EXPECT_EQ(scores->keys(), (std::vector<std::string>{"hp", "mp"}));
  EXPECT_EQ(scores->get("hp"), 11);
}

TEST_F(NodeParserTest, MapEntriesThatDoNotReadAreLeftOut) {
  // The list under mp is no int, so the whole entry is dropped instead of being stored as 0. The
  // null key does read as a string, an empty one, and so its entry stays.
  auto sheet = read("scores: {hp: 10, mp: [1, 2], !!null : 4}\n");
  EXPECT_EQ(sheet->scores->keys(), (std::vector<std::string>{"hp", ""}));
}

TEST_F(NodeParserTest, EntityReferencesResolveAndUnknownIdsAreLeftOut) {
  save_player("bob");
  save_player("amy");
  auto sheet = read(
      "team: [bob, ghost, amy]\n"
      "partner: bob\n");
  // The unknown id ghost adds no null element, so bob and amy move together in file order.
  // Asserting the size first protects the get calls below.
  ASSERT_EQ(sheet->team->size(), 2);
  EXPECT_EQ(sheet->team->get(0)->get_id(), "bob");
  EXPECT_EQ(sheet->team->get(1)->get_id(), "amy");
  ASSERT_TRUE(sheet->partner);
  EXPECT_EQ(sheet->partner->get_name(), "bob");

  // A reference that does not resolve, the null one included, leaves the property as it was.
  const auto partner = sheet->partner;
  fill(*sheet, "partner: ghost\n");
  fill(*sheet, "partner: !!null\n");
  EXPECT_EQ(sheet->partner, partner);
}

TEST_F(NodeParserTest, ObjectPropertiesAreFilledInPlaceOrCreated) {
  auto sheet = read("point: {x: 1}\n");
  ASSERT_TRUE(sheet->point);
  EXPECT_EQ(sheet->point->get_x(), 1);

  // A second owner keeps the Point alive and identifiable after the property is cleared at the
  // end.
  const auto point = sheet->point;
  fill(*sheet, "point: {y: 2}\n");
  EXPECT_EQ(sheet->point, point);
  EXPECT_EQ(point->get_x(), 1);
  EXPECT_EQ(point->get_y(), 2);

  // For a plain object null means clear, unlike an entity reference, where null leaves the
  // property alone.
  fill(*sheet, "point: !!null\n");
  EXPECT_EQ(sheet->point, nullptr);
}

TEST_F(NodeParserTest, AYamlObjectPropertyReadsItselfEvenFromTheNullScalar) {
  auto sheet = read("colour: '#FFFFFF'\n");
  EXPECT_EQ(sheet->colour->spec, "#FFFFFF");
  fill(*sheet, "colour: !!null\n");
  // The null scalar is handed to the object itself, which stores the empty text; the property is
  // not cleared as it is for Point.
  EXPECT_EQ(sheet->colour->spec, "");
}

TEST_F(NodeParserTest, AnEntityWithoutKnownKeysIsReadWithItsDefaults) {
  const DemoTypes::ParsedText parsed("unknown: 1\nother: [2]\n");
  // The root is a mapping, so it is read as the sheet's own content and not as a reference by id.
  const Value value = parser().parse_value_of_type(parsed.root(), Sheet::static_type());
  auto sheet = value.get_object_as<Sheet>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->count, 5);
  // Zero setter calls prove that the defaults were left alone and not written again with equal
  // values.
  EXPECT_EQ(sheet->sets, 0);
}

TEST_F(NodeParserTest, TypedParsingGivesTheDefaultForWhatCannotBeRead) {
  const DemoTypes::ParsedText parsed(
      "number: 5\n"
      "point: {x: 4}\n"
      "list: [a]\n");
  const auto& mapping = parsed.mapping();
  EXPECT_EQ(parser().parse<int>(*mapping.get_scalar("number")), 5);
  EXPECT_EQ(parser().parse<std::optional<std::string>>(*mapping.get_scalar("number")), "5");
  // The text 5 would fit, but long is not a type the parser reads, so the result is the type's
  // default. This matches the property big, which stays unchanged.
  EXPECT_EQ(parser().parse<long>(*mapping.get_scalar("number")), 0);
  // The node is a list, and asking for an int gives 0 without an error. A caller that must notice
  // the mismatch has to check the node itself.
  EXPECT_EQ(parser().parse<int>(*mapping.get_scalar("list")), 0);

  auto point = parser().parse<std::shared_ptr<Point>>(*mapping.get_scalar("point"));
  ASSERT_TRUE(point);
  EXPECT_EQ(point->get_x(), 4);
  auto existing = std::make_shared<Point>();
  existing->set_y(9);
  // Passing an instance fills it and returns the same pointer. Only x is in the mapping, so y
  // keeps its 9.
  EXPECT_EQ(parser().parse(*mapping.get_scalar("point"), existing), existing);
  EXPECT_EQ(existing->get_x(), 4);
  EXPECT_EQ(existing->get_y(), 9);

  // A collection can only be read into an instance that knows its element type.
  EXPECT_EQ(parser().parse<std::shared_ptr<Sheet::Words>>(*mapping.get_scalar("list")), nullptr);
  auto words = std::make_shared<Sheet::Words>();
  parser().parse(*mapping.get_scalar("list"), words);
  EXPECT_EQ(words->items(), std::vector<std::string>{"a"});
}

TEST_F(NodeParserTest, WithoutATypeTheTagsDecide) {
  using Quillory::Fundamental;
  // The items sit in a list so that no property type can influence them. Without a type, the
  // standard tags choose the kind, and an untagged or unknown-tagged scalar becomes a string.
  const DemoTypes::ParsedText parsed(
      "[!!int 5, !!bool true, !!float 0.5, plain, !!null , !custom x]\n");
  const auto& items = parsed.root().as_sequence()->items();
  const Value expected[] = {Value::from_int(5),      Value::from_bool(true),
                            Value::from_double(0.5), Value::from_string("plain"),
                            Value::null_string(),    Value::from_string("x")};
  // The index runs over the parsed items, so expected needs an entry for each item added to the
  // text.
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(parser().parse_value(*items[i]), expected[i]) << i;
  }
  EXPECT_EQ(NodeParser::get_tag_type(Quillory::Yaml::Constants::Tag::get_STR()),
            Type::fundamental_type(Fundamental::String));
  EXPECT_FALSE(NodeParser::get_tag_type("!unknown").is_valid());
  // Has to come after the loop, which expects !custom to be unknown and its text to be a string.
  // Once the tag means int, the same node is read as a number, and x gives 0.
  NodeParser::set_type_tag(Type::fundamental_type(Fundamental::Int), "!custom");
  EXPECT_EQ(parser().parse_value(*items[5]), Value::from_int(0));
}

TEST_F(NodeParserTest, MapItemsAreReadAsTheirKeyAndValueTypes) {
  save_player("bob");
  // The key bob appears twice on purpose: pairs() keeps the entries in file order, so index 1 is
  // ghost, and populate_map meets bob again at the end.
  const DemoTypes::ParsedText parsed("bob: 1\nghost: 2\nbob: x\n");
  const auto& mapping = parsed.mapping();
  std::shared_ptr<Player> key;
  int value = 0;
  EXPECT_TRUE(parser().parse_map_item(mapping, *mapping.pairs()[0].key, key, value));
  EXPECT_EQ(key->get_id(), "bob");
  EXPECT_EQ(value, 1);
  // As a Player key, ghost does not resolve, so the item is refused although its value 2 is
  // readable.
  EXPECT_FALSE(parser().parse_map_item(mapping, *mapping.pairs()[1].key, key, value));

  // With string keys no lookup in the store takes place, so ghost is now kept.
  Quillory::Gee::HashMap<std::string, int> map;
  parser().populate_map(mapping, map);
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"bob", "ghost"}));
  // The later bob entry replaces the earlier 1. Its value x is a scalar and reads as 0, whereas a
  // list would have left the entry out.
  EXPECT_EQ(map.get("bob"), 0);
}

TEST_F(NodeParserTest, PopulateObjectPropertyAppliesOneKey) {
  const DemoTypes::ParsedText parsed("count: 1\non: false\n");
  Sheet sheet;
  // The key node picks the entry, so the count in the same mapping is not applied and stays at 5.
  // The return value says whether the key matched a property, as the unknown key below shows.
  EXPECT_TRUE(
      parser().populate_object_property(parsed.mapping(), *parsed.mapping().pairs()[1].key, sheet));
  EXPECT_FALSE(sheet.on);
  EXPECT_EQ(sheet.count, 5);
  const DemoTypes::ParsedText other("nothing: 1\n");
  EXPECT_FALSE(
      parser().populate_object_property(other.mapping(), *other.mapping().pairs()[0].key, sheet));
}

}  // namespace
