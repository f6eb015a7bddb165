/*
 * Builds a small family of classes, interfaces, enums and flags with the builders and then queries
 * the resulting type descriptions. A type is built on the first call of its static_type() or
 * quillory_type() and kept in a function-local static, so later calls give the same Type. The
 * tests use these handles to check inheritance, property lookup, object creation, member names and
 * lookup by name. Built types outlive the single test, so a name registered by one test can be
 * found by the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Object.h"
#include "libquillory/Type.h"

using Quillory::ClassBuilder;
using Quillory::EnumBuilder;
using Quillory::FlagsBuilder;
using Quillory::Fundamental;
using Quillory::InterfaceBuilder;
using Quillory::Object;
using Quillory::Type;

namespace DemoTypes {

// The root interface of the family. Top implements it directly and Listed requires it, so Bottom
// reaches it by two routes; both derive from it virtually, which leaves a Bottom with one Saveable
// part and keeps conversions to it unambiguous.
class Saveable {
 public:
  virtual ~Saveable() = default;
  static Type static_type() {
    static const Type type = InterfaceBuilder<Saveable>("DemoSaveable").build();
    return type;
  }
};

// Requires Saveable: implementing it implies Saveable.
class Listed : public virtual Saveable {
 public:
  static Type static_type() {
    static const Type type =
        InterfaceBuilder<Listed>("DemoListed").prerequisite<Saveable>().build();
    return type;
  }
};

// No class here implements this interface, which gives the is-a table a registered type that must
// answer false.
class Unrelated {
 public:
  virtual ~Unrelated() = default;
  static Type static_type() {
    static const Type type = InterfaceBuilder<Unrelated>("DemoUnrelated").build();
    return type;
  }
};

// Abstract only by its registration: the C++ class adds no pure virtual function, so it is the
// abstract() call that makes create() refuse it. The property "id" gets a getter and no setter and
// is therefore read-only, while "name" has both.
class Top : public Object, public virtual Saveable {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Top>("DemoTop")
                                 .abstract()
                                 .implements<Saveable>()
                                 .property("id", &Top::get_id)
                                 .property("name", &Top::get_name, &Top::set_name)
                                 .build();
    return type;
  }
  Type get_type() const override { return static_type(); }

  std::string get_id() const { return "top"; }
  const std::string& get_name() const { return name_; }
  void set_name(const std::string& name) { name_ = name; }

 private:
  std::string name_;
};

// Does not name Saveable again, so its answers about that interface must come from Top. The
// setters take their argument by value or by const reference and the getters return either form,
// so the family also covers the accessor signatures that property() has to accept.
class Middle : public Top {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Middle, Top>("DemoMiddle")
                                 .property("rom-folder-root", &Middle::get_root, &Middle::set_root)
                                 .property("level", &Middle::get_level, &Middle::set_level)
                                 .build();
    return type;
  }
  Type get_type() const override { return static_type(); }

  std::string get_root() const { return root_; }
  void set_root(std::string root) { root_ = std::move(root); }
  int get_level() const { return level_; }
  void set_level(int level) { level_ = level; }

 private:
  std::string root_;
  int level_ = 0;
};

// Names only Listed; Saveable comes in through Top and as the prerequisite of Listed. "zeta" is
// registered before "alpha" on purpose of order: a listing sorted by name would swap them and fail
// the property test.
class Bottom : public Middle, public Listed {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Bottom, Middle>("DemoBottom")
                                 .implements<Listed>()
                                 .property("zeta", &Bottom::get_zeta, &Bottom::set_zeta)
                                 .property("alpha", &Bottom::get_alpha, &Bottom::set_alpha)
                                 .property("partner", &Bottom::get_partner, &Bottom::set_partner)
                                 .build();
    return type;
  }
  Type get_type() const override { return static_type(); }

  bool get_zeta() const { return zeta_; }
  void set_zeta(bool zeta) { zeta_ = zeta; }
  double get_alpha() const { return alpha_; }
  void set_alpha(double alpha) { alpha_ = alpha; }
  // A property of the class's own type: registration must not recurse.
  std::shared_ptr<Bottom> get_partner() const { return partner_; }
  void set_partner(std::shared_ptr<Bottom> partner) { partner_ = std::move(partner); }

 private:
  bool zeta_ = false;
  double alpha_ = 0;
  std::shared_ptr<Bottom> partner_;
};

// Needs constructor arguments: no create() unless given a factory.
class NeedsArgument : public Object {
 public:
  explicit NeedsArgument(int value) : value_(value) {}
  static Type static_type() {
    static const Type type = ClassBuilder<NeedsArgument>("DemoNeedsArgument").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  int value() const { return value_; }

 private:
  int value_;
};

// The factory supplies the argument that the constructor demands, so create() works here although
// it gives nullptr for the parent. The value 42 shows that the object really came from the
// factory.
class MadeByFactory : public NeedsArgument {
 public:
  explicit MadeByFactory(int value) : NeedsArgument(value) {}
  static Type static_type() {
    static const Type type = ClassBuilder<MadeByFactory, NeedsArgument>("DemoMadeByFactory")
                                 .factory([] { return std::make_shared<MadeByFactory>(42); })
                                 .build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

// Relies on the default get_type(), found by its C++ class.
class NoOverride : public Object {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<NoOverride>("DemoNoOverride").build();
    return type;
  }
};

// One bit for each member, so that values can be combined: 1 | 2 | 4 gives the mask 7 checked
// below.
enum class ExecOption { BLOCK = 1, NO_X11 = 2, BACKGROUND = 4 };
// The parameter has no name because only its type matters, to select the overload for this enum.
// With two arguments, value() derives the long name from the type name and the nick; with three,
// the second is the long name itself and the third is the nick.
Type quillory_type(ExecOption) {
  static const Type type = FlagsBuilder<ExecOption>("PandoraAppsExecOption")
                               .value(ExecOption::BLOCK, "block")
                               .value(ExecOption::NO_X11, "no-x11")
                               .value(ExecOption::BACKGROUND, "PND_EXEC_BACKGROUND", "background")
                               .build();
  return type;
}

// The numbers run 2, 0, 1 in declaration order, so a member list sorted by value would differ from
// one that keeps the order of the value() calls.
enum class Speed { FAST = 2, SLOW = 0, MEDIUM = 1 };
Type quillory_type(Speed) {
  static const Type type = EnumBuilder<Speed>("DemoSpeed")
                               .value(Speed::FAST, "fast")
                               .value(Speed::SLOW, "slow")
                               .value(Speed::MEDIUM, "DEMO_MEDIUM", "medium")
                               .build();
  return type;
}

// Two instantiations of one class template share a registered name.
template <class T>
class Box : public Object {
 public:
  static Type static_type() {
    // The word "template" is required because the builder's type depends on T; without it the
    // compiler would read the < after element_type as a comparison. Each instantiation has its own
    // static, hence its own Type, under the one name.
    static const Type type = ClassBuilder<Box<T>>("DemoBox").template element_type<T>().build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

// A plain class on top of a generic instance. It sets no element type of its own, which lets the
// tests check that the one from Box<int> is inherited.
class IntBoxWithName : public Box<int> {
 public:
  static Type static_type() {
    static const Type type =
        ClassBuilder<IntBoxWithName, Box<int>>("DemoIntBoxWithName")
            .property("label", &IntBoxWithName::get_label, &IntBoxWithName::set_label)
            .build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  std::string get_label() const { return label_; }
  void set_label(std::string label) { label_ = std::move(label); }

 private:
  std::string label_;
};

}  // namespace DemoTypes

namespace {

// Reduces the property list to names without sorting or dropping duplicates, so that the order and
// the number of entries can both be compared.
std::vector<std::string> property_names(Type type) {
  std::vector<std::string> names;
  for (const Quillory::Property* property : type.list_properties()) {
    names.push_back(property->name());
  }
  return names;
}

TEST(TypeSystemTest, PropertiesListTopmostAncestorFirstThenEachSubclassInRegistrationOrder) {
  EXPECT_EQ(property_names(DemoTypes::Bottom::static_type()),
            (std::vector<std::string>{"id", "name", "rom-folder-root", "level", "zeta", "alpha",
                                      "partner"}));
  EXPECT_EQ(property_names(DemoTypes::Middle::static_type()),
            (std::vector<std::string>{"id", "name", "rom-folder-root", "level"}));
  EXPECT_EQ(property_names(DemoTypes::Top::static_type()),
            (std::vector<std::string>{"id", "name"}));
}

// The asked name and the registered name are kept apart in the table because a lookup may succeed
// under another spelling. Only underscores are forgiven: blanks, missing separators and other
// capitals give nullptr. The last row is a long name full of underscores, which sends it through
// the second try as well.
TEST(TypeSystemTest, FindPropertyTriesTheExactNameThenUnderscoresAsDashes) {
  const Type type = DemoTypes::Bottom::static_type();
  const struct {
    const char* asked;
    const char* found;  // nullptr: none
  } cases[] = {
      {"rom-folder-root", "rom-folder-root"},
      {"rom_folder_root", "rom-folder-root"},
      {"rom_folder-root", "rom-folder-root"},
      {"name", "name"},
      {"id", "id"},
      {"partner", "partner"},
      {"rom folder root", nullptr},
      {"romfolderroot", nullptr},
      {"Rom-Folder-Root", nullptr},
      {"", nullptr},
      {"nosuch_property_with_a_name_longer_than_any_buffer_one_would_keep_on_the_stack_for_it_at_"
       "all_really_long",
       nullptr},
  };
  for (const auto& c : cases) {
    const Quillory::Property* property = type.find_property(c.asked);
    if (c.found == nullptr) {
      EXPECT_EQ(property, nullptr) << c.asked;
    } else {
      ASSERT_NE(property, nullptr) << c.asked;
      // The property reports its registered name, not the spelling it was asked for:
      // "rom_folder_root" comes back as "rom-folder-root".
      EXPECT_EQ(property->name(), c.found) << c.asked;
    }
  }
}

// A property found through a subclass still belongs to the class that registered it, so "name"
// looked up on Bottom has Top as its owner. The value type follows from the accessors:
// std::string, by value or by reference, becomes gchararray, and the shared pointer in "partner"
// becomes Bottom's own type.
TEST(TypeSystemTest, PropertiesKnowTheirOwnerAndValueType) {
  const Type bottom = DemoTypes::Bottom::static_type();
  const Quillory::Property* name = bottom.find_property("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->owner_type(), DemoTypes::Top::static_type());
  EXPECT_EQ(name->value_type().name(), "gchararray");
  EXPECT_TRUE(name->readable_and_writable());
  const Quillory::Property* id = bottom.find_property("id");
  EXPECT_TRUE(id->readable());
  EXPECT_FALSE(id->writable());
  EXPECT_EQ(bottom.find_property("partner")->value_type(), bottom);
  EXPECT_EQ(bottom.find_property("alpha")->value_type().name(), "gdouble");
  EXPECT_EQ(bottom.find_property("zeta")->value_type().name(), "gboolean");
}

// A type is-a itself, its ancestors and the interfaces of any of them, but never the reverse.
// Listed enters the family at Bottom, so Middle answers false for it. Interfaces count as objects
// and inherit through their prerequisites. The invalid type answers false on either side, and a
// fundamental such as gint is no object.
TEST(TypeSystemTest, IsAAnswersAncestorsAndInterfacesAtTypeLevel) {
  const Type top = DemoTypes::Top::static_type();
  const Type middle = DemoTypes::Middle::static_type();
  const Type bottom = DemoTypes::Bottom::static_type();
  const Type saveable = DemoTypes::Saveable::static_type();
  const Type listed = DemoTypes::Listed::static_type();
  const Type unrelated = DemoTypes::Unrelated::static_type();
  const Type object = Object::static_type();
  const struct {
    Type type;
    Type other;
    bool is_a;
  } cases[] = {
      {bottom, bottom, true},     {bottom, middle, true},
      {bottom, top, true},        {bottom, object, true},
      {top, bottom, false},       {middle, bottom, false},
      {top, saveable, true},      {middle, saveable, true},
      {bottom, listed, true},     {middle, listed, false},
      {bottom, unrelated, false}, {listed, saveable, true},
      {saveable, listed, false},  {listed, object, true},
      {saveable, object, true},   {bottom, Type(), false},
      {Type(), bottom, false},    {Type::fundamental_type(Fundamental::Int), object, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type.is_a(c.other), c.is_a) << c.type.name() << " is-a " << c.other.name();
  }
  // implements() is narrower than is_a(): it looks at interfaces only, so Middle says no to Top
  // although Top is its ancestor.
  EXPECT_TRUE(middle.implements(saveable));
  EXPECT_FALSE(middle.implements(top));
  // The interface inherited from Top comes before the one added by Bottom, and Saveable appears
  // once despite its two routes.
  EXPECT_EQ(bottom.interfaces(), (std::vector<Type>{saveable, listed}));
}

// Refusal is reported as nullptr, without an exception. It covers types marked abstract, classes
// with no way to be constructed, interfaces, fundamentals and the invalid type.
TEST(TypeSystemTest, CreateMakesConcreteTypesOnly) {
  EXPECT_EQ(DemoTypes::Top::static_type().create(), nullptr);
  EXPECT_FALSE(DemoTypes::Top::static_type().is_instantiable());
  EXPECT_TRUE(DemoTypes::Top::static_type().is_abstract());

  std::shared_ptr<Object> middle = DemoTypes::Middle::static_type().create();
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->get_type(), DemoTypes::Middle::static_type());
  // The pointer comes back as Object, so the cast proves that a real Middle was built and not only
  // something that claims its type.
  EXPECT_NE(std::dynamic_pointer_cast<DemoTypes::Middle>(middle), nullptr);

  // Not being abstract is no promise that create() succeeds: this class has no default constructor
  // and no factory.
  EXPECT_EQ(DemoTypes::NeedsArgument::static_type().create(), nullptr);
  EXPECT_FALSE(DemoTypes::NeedsArgument::static_type().is_abstract());

  auto made = std::dynamic_pointer_cast<DemoTypes::MadeByFactory>(
      DemoTypes::MadeByFactory::static_type().create());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->value(), 42);

  EXPECT_NE(Object::static_type().create(), nullptr);
  EXPECT_EQ(Type::fundamental_type(Fundamental::Int).create(), nullptr);
  EXPECT_EQ(DemoTypes::Saveable::static_type().create(), nullptr);
  EXPECT_EQ(Type().create(), nullptr);
}

TEST(TypeSystemTest, CreateSetsConstructProperties) {
  // The pairs are applied by property name, across levels: "name" is registered by Top and "level"
  // by Middle, and one call sets both.
  auto created = std::dynamic_pointer_cast<DemoTypes::Middle>(
      DemoTypes::Middle::static_type().create({{"name", Quillory::Value::from_string("Ann")},
                                               {"level", Quillory::Value::from_int(3)}}));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->get_name(), "Ann");
  EXPECT_EQ(created->get_level(), 3);
}

TEST(TypeSystemTest, DefaultGetTypeFindsTheRegisteredClass) {
  // Fetching the type first makes sure the class is registered before the object is asked for its
  // type.
  const Type type = DemoTypes::NoOverride::static_type();
  auto object = type.create();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->get_type(), type);
}

// Each member has a number, a long name and a nick, and every lookup uses just one of them. From
// DemoSpeed and "fast" comes DEMO_SPEED_FAST, whereas DEMO_MEDIUM was given outright and has no
// type prefix. A miss gives nullptr.
TEST(TypeSystemTest, EnumMembersKeepDeclarationOrderAndAreFoundByValueNameAndNick) {
  const Type speed = Quillory::type_of<DemoTypes::Speed>();
  EXPECT_EQ(speed.name(), "DemoSpeed");
  EXPECT_EQ(speed.fundamental(), Fundamental::Enum);
  EXPECT_TRUE(speed.is_a(Type::fundamental_type(Fundamental::Enum)));
  ASSERT_EQ(speed.members().size(), 3u);
  EXPECT_EQ(speed.members()[0].nick, "fast");
  EXPECT_EQ(speed.members()[0].name, "DEMO_SPEED_FAST");
  EXPECT_EQ(speed.members()[1].value, 0);
  EXPECT_EQ(speed.members()[2].name, "DEMO_MEDIUM");
  EXPECT_EQ(speed.member_by_value(1)->nick, "medium");
  EXPECT_EQ(speed.member_by_nick("slow")->value, 0);
  EXPECT_EQ(speed.member_by_name("DEMO_SPEED_FAST")->value, 2);
  EXPECT_EQ(speed.member_by_value(7), nullptr);
  // Lookups are case-sensitive, and a nick is not accepted where a long name is expected.
  EXPECT_EQ(speed.member_by_nick("Fast"), nullptr);
  EXPECT_EQ(speed.member_by_name("fast"), nullptr);
}

// Checks the derived form next to an explicit one: "no-x11" becomes the tail NO_X11 after the
// type's words, while PND_EXEC_BACKGROUND stays as it was passed.
TEST(TypeSystemTest, FlagsMembersDeriveTheirNamesFromTypeNameAndNick) {
  const Type flags = Quillory::type_of<DemoTypes::ExecOption>();
  EXPECT_TRUE(flags.is_flags());
  ASSERT_EQ(flags.members().size(), 3u);
  EXPECT_EQ(flags.members()[1].name, "PANDORA_APPS_EXEC_OPTION_NO_X11");
  EXPECT_EQ(flags.members()[1].nick, "no-x11");
  EXPECT_EQ(flags.members()[2].name, "PND_EXEC_BACKGROUND");
  EXPECT_EQ(flags.flags_mask(), 7u);
}

// A capital starts a new word, but a run of capitals stays together up to the one that begins the
// next word: GUIMode splits into GUI and MODE, not G_U_I_MODE. Dashes and blanks in the nick turn
// into underscores.
TEST(TypeSystemTest, MemberNamesSplitCamelCaseAndAcronyms) {
  const struct {
    const char* type;
    const char* nick;
    const char* name;
  } cases[] = {
      {"PandoraAppsExecOption", "no-x11", "PANDORA_APPS_EXEC_OPTION_NO_X11"},
      {"DataPlatformType", "rom", "DATA_PLATFORM_TYPE_ROM"},
      {"DataPndAppIdType", "regex", "DATA_PND_APP_ID_TYPE_REGEX"},
      {"GUIMode", "full screen", "GUI_MODE_FULL_SCREEN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quillory::Detail::enum_member_name(c.type, c.nick), c.name);
  }
}

// Each row is checked both ways, from the C++ type to the name and from the name back to the same
// Type. A string and an optional string share gchararray, while long and long long stay apart as
// glong and gint64, even on platforms where both have 64 bits.
TEST(TypeSystemTest, FundamentalTypesCarryGLibNames) {
  const struct {
    Type type;
    const char* name;
  } cases[] = {
      {Quillory::type_of<bool>(), "gboolean"},
      {Quillory::type_of<char>(), "gchar"},
      {Quillory::type_of<unsigned char>(), "guchar"},
      {Quillory::type_of<int>(), "gint"},
      {Quillory::type_of<unsigned>(), "guint"},
      {Quillory::type_of<long>(), "glong"},
      {Quillory::type_of<unsigned long>(), "gulong"},
      {Quillory::type_of<long long>(), "gint64"},
      {Quillory::type_of<unsigned long long>(), "guint64"},
      {Quillory::type_of<float>(), "gfloat"},
      {Quillory::type_of<double>(), "gdouble"},
      {Quillory::type_of<std::string>(), "gchararray"},
      {Quillory::type_of<std::optional<std::string>>(), "gchararray"},
      {Quillory::type_of<Type>(), "GType"},
      {Quillory::type_of<Glib::Date>(), "GDate"},
      {Quillory::type_of<std::shared_ptr<Object>>(), "GObject"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type.name(), c.name);
    EXPECT_EQ(Type::from_name(c.name), c.type) << c.name;
  }
}

TEST(TypeSystemTest, FromNameFindsRegisteredTypes) {
  // Must come before the lookups: a type that was not built yet has no name to be found under.
  const Type bottom = DemoTypes::Bottom::static_type();
  EXPECT_EQ(Type::from_name("DemoBottom"), bottom);
  EXPECT_EQ(Type::from_name("DemoSaveable"), DemoTypes::Saveable::static_type());
  // An unknown name and an empty one both give the invalid type, whose own name is empty.
  EXPECT_EQ(Type::from_name("NoSuchType"), Type());
  EXPECT_EQ(Type::from_name(""), Type());
  EXPECT_EQ(Type().name(), "");
}

TEST(TypeSystemTest, GenericInstancesShareANameAndKeepTheirElementTypes) {
  // The order of these two lines matters. Both types are called "DemoBox", and the lookup by that
  // name further down is expected to give the int instance, which is registered first.
  const Type ints = DemoTypes::Box<int>::static_type();
  const Type texts = DemoTypes::Box<std::string>::static_type();
  EXPECT_NE(ints, texts);
  EXPECT_EQ(ints.name(), "DemoBox");
  EXPECT_EQ(texts.name(), "DemoBox");
  EXPECT_TRUE(ints.is_generic_instance());
  EXPECT_EQ(ints.element_type(), Quillory::type_of<int>());
  EXPECT_EQ(texts.element_type(), Quillory::type_of<std::string>());
  EXPECT_EQ(Type::from_name("DemoBox"), ints);
  // Without an element type the answer is the invalid type, so callers need no separate test
  // before asking.
  EXPECT_EQ(DemoTypes::Middle::static_type().element_type(), Type());

  const Type named = DemoTypes::IntBoxWithName::static_type();
  EXPECT_EQ(named.parent(), ints);
  // Taken over from the parent Box<int>, since the named class declares none. Its property list in
  // turn holds "label" alone, as Box registers no properties.
  EXPECT_EQ(named.element_type(), Quillory::type_of<int>());
  EXPECT_EQ(Type::from_name("DemoIntBoxWithName"), named);
  EXPECT_EQ(property_names(named), std::vector<std::string>{"label"});
}

}  // namespace
