/*
 * Checks the YAML text that NodeBuilder produces for values, flags, objects, references, lists and
 * maps. Local flag types and classes supply the special cases: a class that writes itself, a plain
 * object, and a holder whose properties differ in access and type. Most tests build a node, turn
 * it into text and compare the whole text, so order and quoting count as well. The remaining ones
 * check the outcome for values that cannot be written and for properties that are skipped.
 */
#include <gtest/gtest.h>

#include <climits>

#include "DemoEntities.h"
#include "libquillory/RuntimeError.h"
#include "libquillory/Yaml/NodeBuilder.h"

namespace {

using DemoTypes::Player;
using Quillory::Type;
using Quillory::Value;
using Quillory::Yaml::MappingNode;
using Quillory::Yaml::Node;
using Quillory::Yaml::NodeBuilder;
using Quillory::Yaml::SequenceNode;

// One bit per member, so members can be combined: READ and EXEC together are 1 | 4 = 5.
enum class Access { READ = 1, WRITE = 2, EXEC = 4 };
// The argument's value is unused. Its type selects the overload, so each enum can have its own
// function of the same name.
Type quillory_type(Access) {
  static const Type type = Quillory::FlagsBuilder<Access>("DemoAccess")
                               .value(Access::READ, "read")
                               .value(Access::WRITE, "write")
                               .value(Access::EXEC, "exec")
                               .build();
  return type;
}

// Differs from Access in having a member of value 0, which a test for contained bits finds in any
// combination.
enum class LayerFlags { NONE = 0, BACK = 1, FRONT = 2 };
Type quillory_type(LayerFlags) {
  static const Type type = Quillory::FlagsBuilder<LayerFlags>("DemoLayers")
                               .value(LayerFlags::NONE, "none")
                               .value(LayerFlags::BACK, "back")
                               .value(LayerFlags::FRONT, "front")
                               .build();
  return type;
}

// A YAML object that writes itself as one scalar.
class Colour : public Quillory::YamlObject {
 public:
  static Type static_type() {
    static const Type type =
        Quillory::ClassBuilder<Colour, Quillory::YamlObject>("DemoColour").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  // Overriding this replaces the mapping of properties with one scalar. The leading # would begin
  // a comment in YAML, which is why the text appears in quotes when written.
  std::shared_ptr<Node> build_yaml_node(const NodeBuilder& builder) const override {
    return builder.build(std::string("#00498A"));
  }
};

// A plain object, written as the mapping of its properties.
class Point : public Quillory::Object {
 public:
  static Type static_type() {
    static const Type type = Quillory::ClassBuilder<Point>("DemoPoint")
                                 .property("x", &Point::get_x, &Point::set_x)
                                 .build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  int get_x() const { return x_; }
  void set_x(int x) { x_ = x; }

 private:
  // A value other than zero, so that "x: 7" in the output shows the property was really read.
  int x_ = 7;
};

// Properties of every kind the object mapping treats apart.
class Holder : public Quillory::NamedEntity {
 public:
  static Type static_type() {
    // The order here is the order in which the properties are written, after the inherited name.
    // "read-only" has no setter and "write-only" no getter, so neither belongs in a file. "odd" is
    // registered with an empty Type, for which the builder has no rule, and so ends up in the hook
    // below.
    static const Type type =
        Quillory::ClassBuilder<Holder, Quillory::NamedEntity>("DemoHolder")
            .property("read-only", [](const Holder&) { return 1; })
            .write_only_property("write-only", &Holder::set_write_only)
            .property("two-words", &Holder::get_two_words, &Holder::set_two_words)
            .property("point", &Holder::get_point, &Holder::set_point)
            .property("colour", &Holder::get_colour, &Holder::set_colour)
            .property("friend", &Holder::get_friend, &Holder::set_friend)
            .property("team", &Holder::get_team, &Holder::set_team)
            .value_property(
                "odd", Type(), [](const Holder&) { return Value(); }, [](Holder&, Value&&) {})
            .build();
    return type;
  }
  Type get_type() const override { return static_type(); }

  void set_write_only(int) {}
  const std::string& get_two_words() const { return two_words_; }
  void set_two_words(std::string text) { two_words_ = std::move(text); }
  const std::shared_ptr<Point>& get_point() const { return point_; }
  void set_point(std::shared_ptr<Point> point) { point_ = std::move(point); }
  const std::shared_ptr<Colour>& get_colour() const { return colour_; }
  void set_colour(std::shared_ptr<Colour> colour) { colour_ = std::move(colour); }
  const std::shared_ptr<Player>& get_friend() const { return friend_; }
  void set_friend(std::shared_ptr<Player> other) { friend_ = std::move(other); }
  using Team = Quillory::Gee::ArrayList<std::shared_ptr<Player>>;
  const std::shared_ptr<Team>& get_team() const { return team_; }
  void set_team(std::shared_ptr<Team> team) { team_ = std::move(team); }

  // Called for a value the builder cannot write by itself. It recognises "odd" by its empty type
  // and writes "handled" in its place.
  std::shared_ptr<Node> build_unhandled_value_node(const NodeBuilder& builder,
                                                   const Value& value) const override {
    if (value.type() == Type() && handles_odd) {
      return builder.build(std::string("handled"));
    }
    // Null tells the builder that the owner has no answer either, and the builder then throws.
    return nullptr;
  }

  // Lets a test turn the hook off and see the error that follows.
  bool handles_odd = true;

 private:
  std::string two_words_ = "t";
  std::shared_ptr<Point> point_;
  std::shared_ptr<Colour> colour_;
  std::shared_ptr<Player> friend_;
  // Starts as an empty list, not as null like the three pointers above, so it is written as "[]".
  std::shared_ptr<Team> team_ = std::make_shared<Team>();
};

// The text of a value written as the value of the key k.
std::string written(const Value& value) {
  NodeBuilder builder;
  auto mapping = std::make_shared<MappingNode>();
  // The value is written under a key because an object-valued or null value may be treated
  // differently there than when it stands alone.
  builder.add_mapping_values(*mapping, Value::from_string("k"), value);
  return DemoTypes::text_of(mapping);
}

Glib::Date date(int day, Glib::Date::Month month, int year) {
  // Glib::Date wants its own types for day and year, and the casts spare each case from spelling
  // them out.
  return Glib::Date(static_cast<Glib::Date::Day>(day), month, static_cast<Glib::Date::Year>(year));
}

TEST(NodeBuilderTest, ScalarKindsAreWrittenByTheirFormats) {
  struct Case {
    Value value;
    const char* text;
  };
  // Doubles are written with 17 significant digits, so 0.1 becomes 0.10000000000000001, while a
  // float 0.1 stays short. An empty string leaves the value blank and a null one is marked !!null,
  // which keeps the two apart. Text that plain YAML would misread is quoted. "Caf" followed by the
  // single byte E9 is not valid UTF-8, so its four bytes are written in base64, while the valid
  // two-byte form is written as an escape. The date reads month, day, year.
  const Case cases[] = {
      {Value::from_int(-3), "k: -3\n"},
      {Value::from_int(INT_MIN), "k: -2147483648\n"},
      {Value::from_uint(UINT_MAX), "k: 4294967295\n"},
      {Value::from_long(-40), "k: -40\n"},
      {Value::from_ulong(41), "k: 41\n"},
      {Value::from_int64(-5000000000LL), "k: -5000000000\n"},
      {Value::from_uint64(18446744073709551615ULL), "k: 18446744073709551615\n"},
      {Value::from_char('c'), "k: c\n"},
      {Value::from_uchar(200), "k: 200\n"},
      {Value::from_bool(true), "k: true\n"},
      {Value::from_bool(false), "k: false\n"},
      {Value::from_double(0.1), "k: 0.10000000000000001\n"},
      {Value::from_double(2), "k: 2\n"},
      {Value::from_double(-1.5e300), "k: -1.5000000000000001e+300\n"},
      {Value::from_float(0.1f), "k: 0.1\n"},
      {Value::from_string("plain text"), "k: plain text\n"},
      {Value::from_string("true"), "k: true\n"},
      {Value::from_string(""), "k:\n"},
      {Value::null_string(), "k: !!null\n"},
      {Value::from_string("a: b"), "k: ! 'a: b'\n"},
      {Value::from_string(" padded"), "k: ! ' padded'\n"},
      {Value::from_string("Caf\xC3\xA9"), "k: ! \"Caf\\xE9\"\n"},
      {Value::from_string("Caf\xE9"), "k: !!binary Q2Fm6Q==\n"},
      {Value::from_enum(quillory_type(DemoTypes::Mode{}), 1), "k: fast\n"},
      {Value::from_gtype(Player::static_type()), "k: DemoPlayer\n"},
      {Value::from_gtype(Type()), "k: !!null\n"},
      {Value::from_date(date(2, Glib::Date::Month::JANUARY, 2003)), "k: 01/02/03\n"},
      {Value::from_date(Glib::Date()), "k:\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(c.value), c.text) << c.value;
  }
}

TEST(NodeBuilderTest, FlagsAreWrittenAsTheNicksOfTheirMembers) {
  struct Case {
    Value value;
    const char* text;
  };
  const Type access = quillory_type(Access{});
  const Type layers = quillory_type(LayerFlags{});
  // The number of matching members decides the form: 5 contains read and exec and becomes a
  // sequence, 2 contains write alone and becomes a scalar, and 0 contains none and becomes an
  // empty sequence. For the layers, 2 matches both none and front, so it gives two items.
  const Case cases[] = {
      {Value::from_flags(access, 1 | 4), "k:\n- read\n- exec\n"},
      {Value::from_flags(access, 2), "k: write\n"},
      {Value::from_flags(access, 0), "k: []\n"},
      // A member of value 0 is in every value.
      {Value::from_flags(layers, 0), "k: none\n"},
      {Value::from_flags(layers, 2), "k:\n- none\n- front\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(c.value), c.text) << c.value;
  }
}

TEST(NodeBuilderTest, ObjectsAreWrittenAsTheirReadableAndWritableProperties) {
  auto holder = std::make_shared<Holder>();
  holder->set_name("Holder");
  // The id is set to show that it still does not appear in the text, because its property is
  // read-only.
  holder->set_id("holder-id");
  // Null objects are treated in two ways: the plain point and colour are left out altogether,
  // while the null friend, an entity reference, is written as !!null.
  EXPECT_EQ(DemoTypes::text_of(holder->build_yaml_node(NodeBuilder())),
            "name: Holder\n"
            "two-words: t\n"
            "friend: !!null\n"
            "team: []\n"
            "odd: handled\n");
}

TEST(NodeBuilderTest, ObjectValuedPropertiesAreWrittenByTheirOwnRules) {
  auto holder = std::make_shared<Holder>();
  holder->set_point(std::make_shared<Point>());
  holder->set_colour(std::make_shared<Colour>());
  // Has a name but no id, so a reference to it must fall back on the id generated from the name.
  auto nameless = std::make_shared<Player>();
  nameless->set_name("Generated Id");
  holder->set_friend(nameless);
  auto saved = std::make_shared<Player>();
  // An empty id still counts as set. It is written as the blank item in the team and is not
  // replaced by a generated one.
  saved->set_id("");
  holder->get_team()->add(saved);
  holder->get_team()->add(nameless);

  // Point appears as a nested mapping, Colour as the scalar it builds for itself, and the players
  // as ids alone, both as a property and inside the list.
  EXPECT_EQ(DemoTypes::text_of(NodeBuilder().build_object_mapping(*holder)),
            "name: !!null\n"
            "two-words: t\n"
            "point:\n"
            "  x: 7\n"
            "colour: ! '#00498A'\n"
            "friend: generatedid\n"
            "team:\n"
            "-\n"
            "- generatedid\n"
            "odd: handled\n");
  // Writing a reference does not give the referenced entity an id.
  EXPECT_EQ(nameless->get_id(), std::nullopt);
}

TEST(NodeBuilderTest, AnEntityIsWrittenWholeAsAValueAndAsItsIdAsAnItem) {
  NodeBuilder builder;
  auto player = std::make_shared<Player>();
  player->set_id("p1");
  player->set_level(2);
  const Value value = Value::from_object(player);

  // On its own, an entity is written with all its properties; this is the form its own file needs.
  const std::string whole = DemoTypes::text_of(builder.build_value(value));
  EXPECT_NE(whole.find("level: 2\n"), std::string::npos) << whole;

  auto sequence = std::make_shared<SequenceNode>();
  // As an item of a sequence the same value shrinks to its id.
  builder.add_sequence_value(*sequence, value);
  // A null that still knows its type is kept as an item, so the sequence does not lose a place.
  builder.add_sequence_value(*sequence, Value::from_object(Player::static_type(), nullptr));
  EXPECT_EQ(DemoTypes::text_of(sequence), "- p1\n- !!null\n");
}

TEST(NodeBuilderTest, MapsAreWrittenInTheirOrderWithEntityKeysAsIds) {
  auto map = std::make_shared<Quillory::Gee::HashMap<std::shared_ptr<Player>, int>>();
  // Deliberately not in alphabetical order, so the output shows that the map's own order is kept
  // and keys are not sorted.
  for (const char* id : {"zed", "amy"}) {
    auto player = std::make_shared<Player>();
    player->set_id(id);
    map->set(player, 1);
  }
  EXPECT_EQ(DemoTypes::text_of(NodeBuilder().build_value(Value::from_object(map))),
            "zed: 1\namy: 1\n");

  auto strings = std::make_shared<Quillory::Gee::HashMap<std::string, std::string>>();
  strings->set("b", "2");
  strings->set("a", "1");
  auto mapping = std::make_shared<MappingNode>();
  // Fills a mapping the caller already has, whereas build_value() makes a new node.
  NodeBuilder().populate_mapping(*mapping, *strings);
  EXPECT_EQ(DemoTypes::text_of(mapping), "b: 2\na: 1\n");
}

TEST(NodeBuilderTest, AnUnwritableValueIsAnErrorUnlessItsOwnerWritesIt) {
  NodeBuilder builder;
  try {
    builder.build_value(Value());
    // Reached only if nothing was thrown; without it the test would pass when the builder accepted
    // the value.
    ADD_FAILURE() << "an invalid value was written";
  } catch (const Quillory::RuntimeError& error) {
    EXPECT_EQ(error.code(), Quillory::RuntimeError::INVALID);
    // The name of an invalid type is empty, so the message ends after the colon and the space.
    EXPECT_EQ(error.what(), std::string("Unsupported type: "));
  }

  Holder holder;
  // The same holder was written without error while its hook answered. With the hook off, "odd"
  // makes the whole mapping fail; it is not silently left out.
  holder.handles_odd = false;
  EXPECT_THROW(builder.build_object_mapping(holder), Quillory::RuntimeError);
}

TEST(NodeBuilderTest, AddObjectMappingSkipsPropertiesThatAreNotReadableAndWritable) {
  NodeBuilder builder;
  Holder holder;
  MappingNode mapping;
  const Type type = Holder::static_type();
  // False means the property does not belong in the file, either because it cannot be read or
  // because it could not be set again on loading.
  EXPECT_FALSE(builder.add_object_mapping(mapping, holder, *type.find_property("read-only")));
  EXPECT_FALSE(builder.add_object_mapping(mapping, holder, *type.find_property("write-only")));
  EXPECT_FALSE(builder.add_object_mapping(mapping, holder, *type.find_property("id")));
  // A null object leaves its pair out and still counts as done.
  EXPECT_TRUE(builder.add_object_mapping(mapping, holder, *type.find_property("point")));
  // Four calls have added nothing, although the last returned true, so the return value does not
  // tell whether a pair was written.
  EXPECT_EQ(mapping.pair_count(), 0u);
  // Found by its underscore spelling although it was registered as "two-words".
  EXPECT_TRUE(builder.add_object_mapping(mapping, holder, *type.find_property("two_words")));
  EXPECT_EQ(DemoTypes::text_of(std::make_shared<MappingNode>()), "{}\n");
}

}  // namespace
