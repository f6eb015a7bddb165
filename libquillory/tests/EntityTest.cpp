/*
 * Checks what a YAML entity tells the rest of the library about itself: its tag, its id, its
 * registered properties and its type. Two small local classes supply the tag cases, and the demo
 * Player supplies a named entity with a full property list. Most tests build an object, call one
 * or two methods and compare the result. Those that apply nodes first open a store on a temporary
 * directory, because the parser is obtained from that store.
 */
#include <gtest/gtest.h>

#include "DemoEntities.h"
#include "libquillory/Yaml/NodeBuilder.h"
#include "libquillory/Yaml/NodeParser.h"

namespace {

using DemoTypes::Player;
using Quillory::Type;
using Quillory::Yaml::NodeBuilder;

// A YAML object that asks for whatever tag it is given.
class Tagged : public Quillory::YamlObject {
 public:
  explicit Tagged(std::string tag) : tag_(std::move(tag)) {}
  static Type static_type() {
    // The local static makes the registration run once, on the first call, and every later call
    // returns the same Type.
    static const Type type =
        Quillory::ClassBuilder<Tagged, Quillory::YamlObject>("DemoTagged").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  // Hands back the asked text untouched, so any exclamation mark that get_tag() adds or leaves
  // alone is the library's work and not this class's.
  std::string get_yaml_tag() const override { return tag_; }

 private:
  std::string tag_;
};

// An entity registered under the name the front end's programs use.
class Program : public Quillory::Entity {
 public:
  static Type static_type() {
    // Registered without a prefix, since the type name itself becomes the tag: "Program" gives
    // "!Program".
    static const Type type = Quillory::ClassBuilder<Program, Quillory::Entity>("Program").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

TEST(EntityTest, TheTagIsTheAskedTextBehindOneExclamationMark) {
  struct Case {
    const char* asked;
    std::optional<std::string> tag;
  };
  // An empty request means no tag at all, "color" gains its mark, and "!color" is not given a
  // second one.
  const Case cases[] = {{"", std::nullopt}, {"!color", "!color"}, {"color", "!color"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Tagged(c.asked).get_tag(), c.tag) << c.asked;
  }
}

TEST(EntityTest, AnEntityAsksForItsTypeNameAsTagButItsFileShowsNone) {
  Program program;
  EXPECT_EQ(program.get_tag(), "!Program");
  // Nothing is set on the program, and the id property is read-only and so not written, which
  // leaves the mapping empty.
  const auto node = program.build_yaml_node(NodeBuilder());
  EXPECT_EQ(node->get_tag(), "!Program");
  // The node carries the tag, yet its text is a bare "{}", so the tag has to be looked for on the
  // node and not in the written text.
  EXPECT_EQ(DemoTypes::text_of(node), "{}\n");
}

TEST(EntityTest, NamedEntitiesDeriveTheirIdFromTheirName) {
  struct Case {
    std::optional<std::string> name;
    const char* id;
  };
  // Letters are put in lower case, digits and underscores stay, and spaces, brackets, slashes,
  // hyphens and dots are dropped. "Mega Drive" and "mega-drive" therefore end up with the same id,
  // and "..." gives an empty id just as an empty or null name does.
  const Case cases[] = {
      {"Super Nintendo (SNES)", "supernintendosnes"},
      {"Game Boy / Color", "gameboycolor"},
      {"Mega Drive", "megadrive"},
      {"mega-drive", "megadrive"},
      {"snake_case_2", "snake_case_2"},
      {"...", ""},
      {"", ""},
      {std::nullopt, ""},
  };
  for (const Case& c : cases) {
    Player player;
    player.set_name(c.name);
    // The message substitutes "(null)" because a null name has no text to print when a case fails.
    EXPECT_EQ(player.generate_id(), c.id) << c.name.value_or("(null)");
  }
}

TEST(EntityTest, TheIdIsNotKeptInStepWithTheName) {
  Player player;
  player.set_name("First");
  player.set_id("first");
  // generate_id() would now give "second", but the stored id stays as it was set, so a rename does
  // not change what other entities refer to.
  player.set_name("Second");
  EXPECT_EQ(player.get_id(), "first");
}

TEST(EntityTest, SettingTheNameNotifiesEveryTime) {
  Player player;
  int notified = 0;
  // The handler filters by property name, so a notification for another property would not disturb
  // the count.
  player.signal_notify().connect([&](const Quillory::Property& property) {
    if (property.name() == "name") ++notified;
  });
  player.set_name("Same");
  // Setting an equal value still notifies: the setter does not compare old and new, and listeners
  // must expect repeats.
  player.set_name("Same");
  EXPECT_EQ(notified, 2);
}

TEST(EntityTest, TheIdIsReadOnlyAndSetIdNotifies) {
  Player player;
  const Quillory::Property* id = Player::static_type().find_property("id");
  // Stops the test here if the lookup fails, because the lines below dereference the pointer.
  ASSERT_NE(id, nullptr);
  EXPECT_TRUE(id->readable());
  EXPECT_FALSE(id->writable());
  int notified = 0;
  player.signal_notify().connect([&](const Quillory::Property& property) {
    if (property.name() == "id") ++notified;
  });
  // The id has no generic write access, but the C++ method can still set it, and it notifies just
  // as a writable property would.
  player.set_id("p");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(player.get_property("id"), Quillory::Value::from_string("p"));
}

TEST(EntityTest, PropertiesAreListedAncestorsFirst) {
  std::vector<std::string> names;
  // The inherited "id" and "name" come before Player's own properties. The comparison is by
  // position, so adding or moving a property in the demo class means changing this list too.
  for (const Quillory::Property* property : Player::static_type().list_properties()) {
    names.push_back(property->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"id", "name", "level", "ratio", "mode", "motto",
                                             "note", "tags", "limits", "partner"}));
}

TEST(EntityTest, ApplyingANodeThatIsNoMappingChangesNothing) {
  DemoTypes::TempDir root;
  Quillory::DataInterface store(root.path());
  // One scalar and one sequence stand for the node kinds that are not mappings. Each gets a fresh
  // player, so a change made by the first could not hide in the second.
  for (const char* text : {"a scalar\n", "- a\n- sequence\n"}) {
    auto player = DemoTypes::make_ann();
    const DemoTypes::ParsedText parsed(text);
    // Refusal is reported by returning false, and the name and both tags survive, so the node kind
    // has to be checked before any property is touched.
    EXPECT_FALSE(player->apply_yaml_node(parsed.root(), store.get_parser())) << text;
    EXPECT_EQ(player->get_name(), "Ann");
    EXPECT_EQ(player->get_tags()->size(), 2);
  }
}

TEST(EntityTest, TheUnhandledValueHooksHandleNothingByDefault) {
  DemoTypes::TempDir root;
  Quillory::DataInterface store(root.path());
  Tagged object("");
  // Null from the build hook and false from the apply hook both mean "not handled", which leaves
  // the decision to the caller. A subclass overrides them to take over values the library has no
  // rule for.
  EXPECT_EQ(object.build_unhandled_value_node(NodeBuilder(), Quillory::Value::from_int(1)),
            nullptr);
  EXPECT_FALSE(object.apply_unhandled_value_node(*Quillory::Yaml::ScalarNode::get_empty(), "x",
                                                 store.get_parser()));
}

TEST(EntityTest, TheContractTypesAreRegisteredUnderTheirNames) {
  EXPECT_EQ(Quillory::IYamlObject::static_type().name(), "QuilloryIYamlObject");
  EXPECT_EQ(Quillory::YamlObject::static_type().name(), "QuilloryYamlObject");
  EXPECT_EQ(Quillory::Entity::static_type().name(), "QuilloryEntity");
  EXPECT_EQ(Quillory::NamedEntity::static_type().name(), "QuilloryNamedEntity");
  EXPECT_TRUE(Player::static_type().is_a(Quillory::IYamlObject::static_type()));
  EXPECT_TRUE(Quillory::Entity::static_type().is_abstract());
  // Creating an instance of an abstract type gives null and does not throw, so callers that create
  // objects from a Type must check the result.
  EXPECT_EQ(Quillory::Entity::static_type().create(), nullptr);
}

}  // namespace
