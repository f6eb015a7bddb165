/*
 * Exercises declared properties through Object's set_property, get_property and notify, and
 * through a type's create. A small family of classes, an enum and flags gives values that a
 * property accepts, converts or refuses. The builder in Player's static_type ties each name to its
 * accessors; a successful set runs the C++ setter, and it is that setter which emits the
 * notification. The fixture records notified names and captured log messages, since a refusal
 * shows itself by a false result, an unchanged value and one message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Object.h"
#include "libquillory/Property.h"
#include "libquillory/Value.h"

using Quillory::ClassBuilder;
using Quillory::DoubleRange;
using Quillory::IntRange;
using Quillory::Object;
using Quillory::Property;
using Quillory::Type;
using Quillory::UIntRange;
using Quillory::Value;

namespace DemoTypes {

// An interface that does not derive from Object, so a property of this type holds any object whose
// class declares it. The virtual destructor makes the type polymorphic.
class Named {
 public:
  virtual ~Named() = default;
  static Type static_type() {
    static const Type type = Quillory::InterfaceBuilder<Named>("DemoNamed").build();
    return type;
  }
};

// The relation to Named is stated twice: as a C++ base, and with implements for the type system,
// which cannot see C++ bases by itself.
class Tag : public Object, public Named {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Tag>("DemoTag").implements<Named>().build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

// Names Tag as its parent in the builder, which is what lets it pass as a Tag. It does not repeat
// implements, as Named is reached through Tag.
class OtherTag : public Tag {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<OtherTag, Tag>("DemoOtherTag").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

// Neither a Tag nor a Named, so it serves as the object that both properties have to refuse.
class Plain : public Object {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Plain>("DemoPlain").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

// Has no member with the value 0, so a zero is refused instead of passing as a first member.
enum class Mode { SLOW = 1, FAST = 2 };
Type quillory_type(Mode) {
  static const Type type = Quillory::EnumBuilder<Mode>("DemoMode")
                               .value(Mode::SLOW, "slow")
                               .value(Mode::FAST, "fast")
                               .build();
  return type;
}

// The bits in use are 1 and 2. Their combination 3 is valid though it has no name of its own,
// while 4 lies outside the members and is refused.
enum class Option : unsigned { NONE = 0, BLOCK = 1, NO_X11 = 2 };
Type quillory_type(Option) {
  static const Type type = Quillory::FlagsBuilder<Option>("DemoOption")
                               .value(Option::NONE, "none")
                               .value(Option::BLOCK, "block")
                               .value(Option::NO_X11, "no-x11")
                               .build();
  return type;
}

// Every setter notifies, as the data classes' setters do.
class Player : public Object {
 public:
  static Type static_type() {
    // What is passed for a property decides its access: id has a getter alone and is read-only,
    // secret has a setter alone, and seed is marked construct_only. Ranges are inclusive, so level
    // takes 0 and 99 but not 100. A new setter that should notify must use the name given here.
    static const Type type =
        ClassBuilder<Player>("DemoPlayer")
            .property("id", &Player::get_id)
            .property("level", &Player::get_level, &Player::set_level,
                      {.nick = "Level", .blurb = "How far", .int_range = IntRange{0, 99}})
            .property("count", &Player::get_count, &Player::set_count,
                      {.uint_range = UIntRange{1, 10}})
            .property("ratio", &Player::get_ratio, &Player::set_ratio,
                      {.double_range = DoubleRange{0.0, 1.0}})
            .property("big", &Player::get_big, &Player::set_big)
            .property("flag", &Player::get_flag, &Player::set_flag)
            .property("motto", &Player::get_motto, &Player::set_motto)
            .property("mode", &Player::get_mode, &Player::set_mode)
            .property("options", &Player::get_options, &Player::set_options)
            .property("tag", &Player::get_tag, &Player::set_tag)
            .property("named", &Player::get_named, &Player::set_named)
            .property("seed", &Player::get_seed, &Player::set_seed, {.construct_only = true})
            .property("rom-folder-root", &Player::get_root, &Player::set_root)
            .write_only_property("secret", &Player::set_secret)
            .build();
    return type;
  }
  Type get_type() const override { return static_type(); }

  // A fixed answer, so a refused write to id can be recognised by the value staying p1.
  std::string get_id() const { return "p1"; }
  int get_level() const { return level_; }
  // The comma runs the assignment first, so a listener that reads the property during notify sees
  // the new value. The range is not checked here: set_property does that before calling, and a
  // direct call stores what it is given.
  void set_level(int value) { level_ = value, notify("level"); }
  unsigned get_count() const { return count_; }
  void set_count(unsigned value) { count_ = value, notify("count"); }
  double get_ratio() const { return ratio_; }
  void set_ratio(double value) { ratio_ = value, notify("ratio"); }
  long long get_big() const { return big_; }
  void set_big(long long value) { big_ = value, notify("big"); }
  bool get_flag() const { return flag_; }
  void set_flag(bool value) { flag_ = value, notify("flag"); }
  // The optional keeps a missing string apart from an empty one; they appear as the null string
  // and "" in a Value.
  const std::optional<std::string>& get_motto() const { return motto_; }
  void set_motto(std::optional<std::string> value) { motto_ = std::move(value), notify("motto"); }
  Mode get_mode() const { return mode_; }
  void set_mode(Mode value) { mode_ = value, notify("mode"); }
  Option get_options() const { return options_; }
  void set_options(Option value) { options_ = value, notify("options"); }
  const std::shared_ptr<Tag>& get_tag() const { return tag_; }
  // Accessors take and return shared pointers and strings both by value and by const reference, so
  // the builder is tried with either form.
  void set_tag(const std::shared_ptr<Tag>& value) { tag_ = value, notify("tag"); }
  std::shared_ptr<Named> get_named() const { return named_; }
  void set_named(std::shared_ptr<Named> value) { named_ = std::move(value), notify("named"); }
  int get_seed() const { return seed_; }
  // Stores without notifying, and so does set_secret.
  void set_seed(int value) { seed_ = value; }
  const std::string& get_root() const { return root_; }
  void set_root(const std::string& value) { root_ = value, notify("rom-folder-root"); }
  void set_secret(std::string value) { secret_ = std::move(value); }
  // Not registered as a property getter; it lets a test see what was written to the write-only
  // property.
  const std::string& secret() const { return secret_; }

 private:
  // The starting values lie inside the declared ranges, and level, count and ratio are not zero,
  // so a refused value that was reset would differ from one that was kept.
  int level_ = 5;
  unsigned count_ = 5;
  double ratio_ = 0.5;
  long long big_ = 0;
  bool flag_ = false;
  // Starts with text so that setting null or an empty string is a visible change.
  std::optional<std::string> motto_ = "old";
  Mode mode_ = Mode::SLOW;
  Option options_ = Option::NONE;
  std::shared_ptr<Tag> tag_;
  std::shared_ptr<Named> named_;
  int seed_ = 0;
  std::string root_;
  std::string secret_;
};

}  // namespace DemoTypes

namespace {

class PropertyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_ = std::make_shared<DemoTypes::Player>();
    // Connected before a test touches the player, so notified_ holds all its notifications in
    // order. The handler captures the fixture, which owns the player it listens to.
    player_->signal_notify().connect(
        [this](const Property& property) { notified_.push_back(property.name()); });
  }

  std::shared_ptr<DemoTypes::Player> player_;
  std::vector<std::string> notified_;
  LogCapture log_;
};

TEST_F(PropertyTest, SetPropertyAcceptsConvertsOrRefusesKeepingTheOldValue) {
  const Type mode = Quillory::type_of<DemoTypes::Mode>();
  const Type options = Quillory::type_of<DemoTypes::Option>();
  auto tag = std::make_shared<DemoTypes::Tag>();
  auto other_tag = std::make_shared<DemoTypes::OtherTag>();
  auto plain = std::make_shared<DemoTypes::Plain>();
  // Results are compared with their type, so a conversion has to end in the property's type: 12.7
  // into an int is cut to 12, and a subclass object reads back as a Tag value. Numbers convert
  // among each other and into bool, enum and flags, but not to or from strings. The row with -3
  // guards against a negative turning into a large unsigned count. A null of another class is
  // accepted and becomes a null Tag.
  const struct {
    const char* what;
    const char* property;
    Value value;
    std::optional<Value> result;  // nullopt: refused, the old value kept
  } cases[] = {
      {"int in range", "level", Value::from_int(7), Value::from_int(7)},
      {"int at the range's ends", "level", Value::from_int(99), Value::from_int(99)},
      {"int above the range", "level", Value::from_int(100), std::nullopt},
      {"int below the range", "level", Value::from_int(-1), std::nullopt},
      {"double into int", "level", Value::from_double(12.7), Value::from_int(12)},
      {"int64 into int", "level", Value::from_int64(3), Value::from_int(3)},
      {"string into int", "level", Value::from_string("3"), std::nullopt},
      {"unsigned in range", "count", Value::from_uint(10), Value::from_uint(10)},
      {"unsigned below the range", "count", Value::from_uint(0), std::nullopt},
      {"negative int into unsigned", "count", Value::from_int(-3), std::nullopt},
      {"double in range", "ratio", Value::from_double(1.0), Value::from_double(1.0)},
      {"double above the range", "ratio", Value::from_double(1.5), std::nullopt},
      {"int into double", "ratio", Value::from_int(0), Value::from_double(0)},
      {"large int64", "big", Value::from_int64(int64_t{1} << 40),
       Value::from_int64(int64_t{1} << 40)},
      {"int into boolean", "flag", Value::from_int(1), Value::from_bool(true)},
      {"NULL string", "motto", Value::null_string(), Value::null_string()},
      {"empty string", "motto", Value::from_string(""), Value::from_string("")},
      {"int into string", "motto", Value::from_int(1), std::nullopt},
      {"enum member", "mode", Value::from_enum(mode, 2), Value::from_enum(mode, 2)},
      {"int naming a member", "mode", Value::from_int(2), Value::from_enum(mode, 2)},
      {"int naming no member", "mode", Value::from_int(0), std::nullopt},
      {"enum value naming no member", "mode", Value::from_enum(mode, 7), std::nullopt},
      {"flags combination", "options", Value::from_flags(options, 3),
       Value::from_flags(options, 3)},
      {"unsigned into flags", "options", Value::from_uint(2), Value::from_flags(options, 2)},
      {"flags bit outside the members", "options", Value::from_uint(4), std::nullopt},
      {"object of the type", "tag", Value::from_object(tag),
       Value::from_object(DemoTypes::Tag::static_type(), tag)},
      {"object of a subclass", "tag", Value::from_object(other_tag),
       Value::from_object(DemoTypes::Tag::static_type(), other_tag)},
      {"object of another class", "tag", Value::from_object(plain), std::nullopt},
      {"NULL object of another declared type", "tag", Value(DemoTypes::Plain::static_type()),
       Value(DemoTypes::Tag::static_type())},
      {"object implementing the interface", "named", Value::from_object(tag),
       Value::from_object(DemoTypes::Named::static_type(), tag)},
      {"object not implementing the interface", "named", Value::from_object(plain), std::nullopt},
      {"read-only property", "id", Value::from_string("p2"), std::nullopt},
      {"construct-only after construction", "seed", Value::from_int(9), std::nullopt},
      {"invalid value", "level", Value(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new player per row, so an accepted value does not become the old value of the next row.
    auto fresh = std::make_shared<DemoTypes::Player>();
    // Read before the log is cleared, so that the messages counted below come from the set and the
    // read that follows it.
    const Value before = fresh->get_property(c.property);
    log_.clear();
    const bool set = fresh->set_property(c.property, c.value);
    EXPECT_EQ(set, c.result.has_value());
    EXPECT_EQ(fresh->get_property(c.property), c.result ? *c.result : before);
    // A refusal logs exactly once and a conversion is silent. The row's second get_property has
    // run by now, so it must be silent as well.
    EXPECT_EQ(log_.messages().size(), c.result ? 0u : 1u);
  }
}

TEST_F(PropertyTest, RefusalsNameTheirReason) {
  // Each row breaks a single rule so that its message is certain: id gets a string, which fits its
  // type, and seed gets a usable int. The full text is compared, so a change of wording in the
  // library has to be made here too.
  const struct {
    const char* property;
    Value value;
    const char* message;
  } cases[] = {
      {"nosuch", Value::from_int(1),
       "Object::set_property: object class 'DemoPlayer' has no property named 'nosuch'"},
      {"id", Value::from_string("x"),
       "Object::set_property: property 'id' of object class 'DemoPlayer' is not writable"},
      {"seed", Value::from_int(1),
       "Object::set_property: construct property \"seed\" for object 'DemoPlayer' can't be set "
       "after construction"},
      {"motto", Value::from_int(1),
       "Object::set_property: unable to set property 'motto' of type 'gchararray' from value of "
       "type 'gint'"},
      {"level", Value::from_int(100),
       "Object::set_property: value 100 of type 'gint' is invalid or out of range for property "
       "'level' of type 'DemoPlayer'"},
  };
  for (const auto& c : cases) {
    log_.clear();
    EXPECT_FALSE(player_->set_property(c.property, c.value));
    // Asserted rather than expected, because the next line reads the first message and would run
    // past an empty list.
    ASSERT_EQ(log_.messages().size(), 1u);
    EXPECT_EQ(log_.messages()[0], c.message);
  }
}

TEST_F(PropertyTest, UnderscoreNamesReachDashedProperties) {
  EXPECT_TRUE(player_->set_property("rom_folder_root", Value::from_string("/media")));
  EXPECT_EQ(player_->get_root(), "/media");
  EXPECT_EQ(player_->get_property("rom_folder_root"), Value::from_string("/media"));
  // Listeners receive the declared dashed name even when the caller used underscores, and they
  // receive it once.
  EXPECT_EQ(notified_, std::vector<std::string>{"rom-folder-root"});
}

TEST_F(PropertyTest, SettersNotifyAndRefusalsDoNot) {
  EXPECT_TRUE(player_->set_property("level", Value::from_int(8)));
  // 800 is above the maximum of 99, so the setter is not run; that is why level is listed once
  // below.
  EXPECT_FALSE(player_->set_property("level", Value::from_int(800)));
  EXPECT_TRUE(player_->set_property("motto", Value::from_string("new")));
  EXPECT_EQ(notified_, (std::vector<std::string>{"level", "motto"}));
}

TEST_F(PropertyTest, NotifyOfAnUnknownPropertyWarns) {
  player_->notify("nosuch");
  // The unknown name must not reach listeners, since the signal hands them a Property and there is
  // none to pass.
  EXPECT_TRUE(notified_.empty());
  ASSERT_EQ(log_.messages().size(), 1u);
  EXPECT_EQ(log_.messages()[0],
            "Object::notify: object class 'DemoPlayer' has no property named 'nosuch'");
}

TEST_F(PropertyTest, ConstructOnlyPropertiesAreSetByCreate) {
  // The value returned by create is cast to Player because the test needs its own getter; the
  // assertion below catches a failed cast.
  auto created = std::dynamic_pointer_cast<DemoTypes::Player>(
      DemoTypes::Player::static_type().create({{"seed", Value::from_int(9)}}));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->get_seed(), 9);
  // Has to be checked before the refused set that follows, which would add a message of its own.
  EXPECT_TRUE(log_.messages().empty());
  EXPECT_FALSE(created->set_property("seed", Value::from_int(10)));
  EXPECT_EQ(created->get_seed(), 9);
}

TEST_F(PropertyTest, WriteOnlyPropertiesCannotBeRead) {
  EXPECT_TRUE(player_->set_property("secret", Value::from_string("s")));
  EXPECT_EQ(player_->secret(), "s");
  const Property* secret = DemoTypes::Player::static_type().find_property("secret");
  ASSERT_NE(secret, nullptr);
  EXPECT_FALSE(secret->readable());
  // Reading gives a null of the property's own type, a string, whereas an unknown name gives a
  // value with no type at all.
  EXPECT_EQ(player_->get_property(*secret), Value::null_string());
  // The one message belongs to the refused read; the earlier write succeeded without logging.
  EXPECT_EQ(log_.messages().size(), 1u);
}

TEST_F(PropertyTest, GetPropertyOfAnUnknownNameIsInvalid) {
  // An invalid value is distinct from a null or zero one, so callers can tell an unknown name from
  // an empty property.
  EXPECT_FALSE(player_->get_property("nosuch").is_valid());
  EXPECT_EQ(log_.messages().size(), 1u);
}

TEST_F(PropertyTest, PropertiesCarryTheirDeclarations) {
  const Property* level = DemoTypes::Player::static_type().find_property("level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->nick(), "Level");
  EXPECT_EQ(level->blurb(), "How far");
  ASSERT_TRUE(level->options().int_range.has_value());
  EXPECT_EQ(level->options().int_range->max, 99);
  const Property* motto = DemoTypes::Player::static_type().find_property("motto");
  // No nick was declared for motto, so its name stands in.
  EXPECT_EQ(motto->nick(), "motto");
  EXPECT_TRUE(DemoTypes::Player::static_type().find_property("seed")->construct_only());
  // The C++ type long long is registered under GLib's name for a 64-bit integer.
  EXPECT_EQ(DemoTypes::Player::static_type().find_property("big")->value_type().name(), "gint64");
  EXPECT_EQ(DemoTypes::Player::static_type().find_property("named")->value_type(),
            DemoTypes::Named::static_type());
}

TEST_F(PropertyTest, ObjectPropertiesReadBackTheSameInstance) {
  auto tag = std::make_shared<DemoTypes::OtherTag>();
  // An OtherTag counts as a Named through its parent Tag, so the inherited interface is enough.
  EXPECT_TRUE(player_->set_property("named", Value::from_object(tag)));
  EXPECT_EQ(player_->get_named(), tag);
  const Value named = player_->get_property("named");
  // The value carries the declared interface type and not the object's own class, while the
  // pointer inside is still the same instance.
  EXPECT_EQ(named.type(), DemoTypes::Named::static_type());
  EXPECT_EQ(named.get_object(), tag);
  // Clearing takes a null Value of a suitable type; an invalid Value() would be refused.
  EXPECT_TRUE(player_->set_property("named", Value(DemoTypes::Named::static_type())));
  EXPECT_EQ(player_->get_named(), nullptr);
}

}  // namespace
