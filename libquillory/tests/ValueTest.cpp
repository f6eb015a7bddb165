/*
 * Checks the tagged value that carries one typed payload: its defaults, typed getters and setters,
 * conversions, equality and debug text. Small demo types supply the object, enum and flags cases,
 * which need a registered Type beside the C++ value. Most checks compare whole values, so they
 * depend on equality taking the type into account as well as the contents. The helper tests go
 * through the same values from the side of plain C++ types.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/ValueHelper.h"
#include "libquillory/Object.h"
#include "libquillory/Value.h"

using Quillory::ClassBuilder;
using Quillory::Fundamental;
using Quillory::Object;
using Quillory::Type;
using Quillory::Value;
using Quillory::Helpers::ValueHelper;

namespace DemoTypes {

// Animal, Dog and Stone give the object conversions their three cases: up and down one line of
// inheritance, and across to a class that shares only Object.
class Animal : public Object {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Animal>("DemoAnimal").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

class Dog : public Animal {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Dog, Animal>("DemoDog").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

class Stone : public Object {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Stone>("DemoStone").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

// RED is 0, so an enum value that was never set still holds a valid member.
enum class Colour { RED = 0, GREEN = 1, BLUE = 2 };
Type quillory_type(Colour) {
  static const Type type = Quillory::EnumBuilder<Colour>("DemoColour")
                               .value(Colour::RED, "red")
                               .value(Colour::GREEN, "green")
                               .value(Colour::BLUE, "blue")
                               .build();
  return type;
}

// Separate bits, so that 3 means read and write together. The underlying type is unsigned here and
// int in Colour, which covers both in the helper tests.
enum class Access : unsigned { READ = 1, WRITE = 2 };
Type quillory_type(Access) {
  static const Type type = Quillory::FlagsBuilder<Access>("DemoAccess")
                               .value(Access::READ, "read")
                               .value(Access::WRITE, "write")
                               .build();
  return type;
}

}  // namespace DemoTypes

namespace {

Type fundamental(Fundamental kind) { return Type::fundamental_type(kind); }

// A NULL string is a state of its own, seen through the optional that get_string() returns. A
// default-made string value and one made from a null char pointer are both NULL.
// get_string_or_empty() gives up the distinction and returns "" for it.
TEST(ValueTest, NullAndEmptyStringsDiffer) {
  const Value null = Value::null_string();
  const Value empty = Value::from_string("");
  EXPECT_TRUE(null.is_null());
  EXPECT_FALSE(empty.is_null());
  EXPECT_FALSE(null.get_string().has_value());
  EXPECT_EQ(empty.get_string(), std::optional<std::string>(""));
  EXPECT_NE(null, empty);
  EXPECT_EQ(null, Value(fundamental(Fundamental::String)));
  // The cast gives the null pointer a character type, so that the C string form of from_string()
  // is meant.
  EXPECT_EQ(Value::from_string(static_cast<const char*>(nullptr)), null);
  EXPECT_EQ(null.get_string_or_empty(), "");
  EXPECT_EQ(null.to_debug_string(), "gchararray NULL");
  EXPECT_EQ(empty.to_debug_string(), "gchararray \"\"");
}

// Without an object there is nothing to ask for a class, so the declared type is stored in the
// value. It takes part in equality: a NULL Dog and a NULL Animal are different values.
TEST(ValueTest, NullObjectValuesKeepTheirDeclaredType) {
  const Value null_dog = Value::from_object(DemoTypes::Dog::static_type(), nullptr);
  EXPECT_EQ(null_dog.type(), DemoTypes::Dog::static_type());
  EXPECT_TRUE(null_dog.is_null());
  EXPECT_EQ(null_dog.get_object(), nullptr);
  EXPECT_EQ(null_dog, Value(DemoTypes::Dog::static_type()));
  EXPECT_NE(null_dog, Value(DemoTypes::Animal::static_type()));
  EXPECT_EQ(null_dog.to_debug_string(), "DemoDog NULL");

  // Converted to a base type, the NULL takes the base as its declared type.
  std::optional<Value> as_animal = null_dog.convert_to(DemoTypes::Animal::static_type());
  ASSERT_TRUE(as_animal.has_value());
  EXPECT_EQ(as_animal->type(), DemoTypes::Animal::static_type());
  EXPECT_TRUE(as_animal->is_null());
}

// A value made from a type alone starts at zero, false, NULL or invalid, depending on its kind.
// The debug text is compared because it shows the type and the contents at once, which lets one
// table cover every row.
TEST(ValueTest, DefaultsByKind) {
  const struct {
    Fundamental kind;
    const char* debug;
  } cases[] = {
      {Fundamental::Boolean, "gboolean false"},
      {Fundamental::Char, "gchar 0"},
      {Fundamental::UChar, "guchar 0"},
      {Fundamental::Int, "gint 0"},
      {Fundamental::UInt, "guint 0"},
      {Fundamental::Long, "glong 0"},
      {Fundamental::ULong, "gulong 0"},
      {Fundamental::Int64, "gint64 0"},
      {Fundamental::UInt64, "guint64 0"},
      {Fundamental::Float, "gfloat 0"},
      {Fundamental::Double, "gdouble 0"},
      {Fundamental::String, "gchararray NULL"},
      {Fundamental::Object, "GObject NULL"},
      {Fundamental::TypeValue, "GType (invalid type)"},
      {Fundamental::Date, "GDate (invalid date)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Value(fundamental(c.kind)).to_debug_string(), c.debug);
  }
  // A Value made without any type is not the same as a NULL one: it has no kind at all.
  EXPECT_FALSE(Value().is_valid());
  EXPECT_EQ(Value(Quillory::type_of<DemoTypes::Colour>()).get_enum(), 0);
}

// The smallest and largest numbers are used where a detour through a narrower or differently
// signed type would change the result; UINT64_MAX, for one, would not survive a signed or
// floating-point store.
TEST(ValueTest, TypedGettersGiveBackWhatWasStored) {
  EXPECT_TRUE(Value::from_bool(true).get_bool());
  EXPECT_EQ(Value::from_char('x').get_char(), 'x');
  // Plain char is signed on some platforms and unsigned on others, so both sides are cast to char
  // and compare equal either way.
  EXPECT_EQ(Value::from_char(static_cast<char>(-5)).get_char(), static_cast<char>(-5));
  EXPECT_EQ(Value::from_uchar(200).get_uchar(), 200);
  EXPECT_EQ(Value::from_int(INT_MIN).get_int(), INT_MIN);
  EXPECT_EQ(Value::from_uint(UINT_MAX).get_uint(), UINT_MAX);
  EXPECT_EQ(Value::from_long(LONG_MIN).get_long(), LONG_MIN);
  EXPECT_EQ(Value::from_ulong(ULONG_MAX).get_ulong(), ULONG_MAX);
  EXPECT_EQ(Value::from_int64(INT64_MIN).get_int64(), INT64_MIN);
  EXPECT_EQ(Value::from_uint64(UINT64_MAX).get_uint64(), UINT64_MAX);
  // 0.1f and 0.1 are different numbers once widened to double, so the float must come back as
  // exactly the float that went in.
  EXPECT_EQ(Value::from_float(0.1f).get_float(), 0.1f);
  EXPECT_EQ(Value::from_double(0.1).get_double(), 0.1);
  EXPECT_EQ(Value::from_gtype(DemoTypes::Dog::static_type()).get_gtype(),
            DemoTypes::Dog::static_type());
  const Glib::Date date(21, Glib::Date::Month::DECEMBER, 2026);
  EXPECT_EQ(Value::from_date(date).get_date().get_year(), 2026);
  EXPECT_EQ(Value::from_date(date).to_debug_string(), "GDate 2026-12-21");
  auto dog = std::make_shared<DemoTypes::Dog>();
  EXPECT_EQ(Value::from_object(dog).get_object(), dog);
  // When no type is passed, the object's own type becomes the declared one.
  EXPECT_EQ(Value::from_object(dog).type(), DemoTypes::Dog::static_type());
  EXPECT_EQ(Value::from_object(dog).get_object_as<DemoTypes::Dog>(), dog);
  // Asking for a class the object does not have gives a null pointer, as a dynamic cast would.
  EXPECT_EQ(Value::from_object(dog).get_object_as<DemoTypes::Stone>(), nullptr);
}

// A mismatch is logged and otherwise harmless to the caller: getters return the default of the
// kind they were asked for, and setters leave the value as it was. No conversion is tried, so the
// text "3" read as an int gives 0.
TEST(ValueTest, GettersOfAnotherKindGiveTheDefault) {
  // Has to exist before the first mismatch, since the messages are counted at the end.
  LogCapture log;
  EXPECT_EQ(Value::from_string("3").get_int(), 0);
  EXPECT_EQ(Value::from_int(3).get_string(), std::nullopt);
  EXPECT_EQ(Value::from_int(3).get_object(), nullptr);
  Value text = Value::from_string("a");
  text.set_int(3);
  EXPECT_EQ(text, Value::from_string("a"));
  Value dog = Value(DemoTypes::Dog::static_type());
  // Setting an object checks its class against the declared type, so the Stone is refused and the
  // value stays NULL.
  dog.set_object(std::make_shared<DemoTypes::Stone>());
  EXPECT_TRUE(dog.is_null());
  // Three getters and two setters were misused above, with one message for each, in the order of
  // the calls.
  ASSERT_EQ(log.messages().size(), 5u);
  EXPECT_EQ(log.messages()[0], "Value::get_int: value of type 'gchararray' does not hold a gint");
}

// Numbers convert between kinds if the result fits. Fractions are cut toward zero, so 2.9 gives 2
// and -2.9 gives -2; 3e10 is beyond int, and -1 has no unsigned form, so both are refused rather
// than wrapped. NaN has no integer value and is refused too. Strings never turn into numbers, nor
// numbers into strings.
TEST(ValueTest, ConversionRules) {
  // Integers convert to an enum even when no member has that number, so 9 passes here and the
  // check is left to the property. Flags take 3 as a set of bits but refuse -1. An enum does not
  // convert to flags, nor a double to an enum.
  const Type enum_type = Quillory::type_of<DemoTypes::Colour>();
  const Type flags_type = Quillory::type_of<DemoTypes::Access>();
  const Type animal = DemoTypes::Animal::static_type();
  const Type dog = DemoTypes::Dog::static_type();
  // For objects the real class decides, not the declared type: a Dog stored as Animal converts to
  // Dog, a plain Animal does not. A NULL object passes even downward, since no object contradicts
  // the target, and takes the target as its declared type. A NULL string is still a string and
  // does not become an object.
  auto a_dog = std::make_shared<DemoTypes::Dog>();
  auto an_animal = std::make_shared<DemoTypes::Animal>();
  const struct {
    const char* what;
    Value from;
    Type to;
    // An empty optional means that the conversion is refused, which differs from success with a
    // NULL or zero value.
    std::optional<Value> expected;
  } cases[] = {
      {"int to double", Value::from_int(3), fundamental(Fundamental::Double),
       Value::from_double(3)},
      {"double to int truncates", Value::from_double(2.9), fundamental(Fundamental::Int),
       Value::from_int(2)},
      {"negative double to int", Value::from_double(-2.9), fundamental(Fundamental::Int),
       Value::from_int(-2)},
      {"double too big for int", Value::from_double(3e10), fundamental(Fundamental::Int),
       std::nullopt},
      {"int64 too big for int", Value::from_int64(int64_t{1} << 40), fundamental(Fundamental::Int),
       std::nullopt},
      {"negative to unsigned", Value::from_int(-1), fundamental(Fundamental::UInt), std::nullopt},
      {"uint to int in range", Value::from_uint(7), fundamental(Fundamental::Int),
       Value::from_int(7)},
      {"uint too big for int", Value::from_uint(UINT_MAX), fundamental(Fundamental::Int),
       std::nullopt},
      {"uint64 max to int64", Value::from_uint64(UINT64_MAX), fundamental(Fundamental::Int64),
       std::nullopt},
      {"int to uchar", Value::from_int(255), fundamental(Fundamental::UChar),
       Value::from_uchar(255)},
      {"int too big for uchar", Value::from_int(256), fundamental(Fundamental::UChar),
       std::nullopt},
      {"int to char", Value::from_int(-128), fundamental(Fundamental::Char),
       Value::from_char(static_cast<char>(-128))},
      {"int to bool", Value::from_int(5), fundamental(Fundamental::Boolean),
       Value::from_bool(true)},
      {"bool to int", Value::from_bool(true), fundamental(Fundamental::Int), Value::from_int(1)},
      {"double to float", Value::from_double(0.1), fundamental(Fundamental::Float),
       Value::from_float(0.1f)},
      {"double too big for float", Value::from_double(1e300), fundamental(Fundamental::Float),
       std::nullopt},
      {"NaN to int", Value::from_double(std::numeric_limits<double>::quiet_NaN()),
       fundamental(Fundamental::Int), std::nullopt},
      {"int to enum", Value::from_int(2), enum_type, Value::from_enum(enum_type, 2)},
      {"int to enum, no member: the property decides", Value::from_int(9), enum_type,
       Value::from_enum(enum_type, 9)},
      {"enum to int", Value::from_enum(enum_type, 1), fundamental(Fundamental::Int),
       Value::from_int(1)},
      {"uint to flags", Value::from_uint(3), flags_type, Value::from_flags(flags_type, 3)},
      {"negative int to flags", Value::from_int(-1), flags_type, std::nullopt},
      {"enum to flags", Value::from_enum(enum_type, 1), flags_type, std::nullopt},
      {"double to enum", Value::from_double(1), enum_type, std::nullopt},
      {"string to int", Value::from_string("3"), fundamental(Fundamental::Int), std::nullopt},
      {"int to string", Value::from_int(3), fundamental(Fundamental::String), std::nullopt},
      {"string to string", Value::from_string("a"), fundamental(Fundamental::String),
       Value::from_string("a")},
      {"dog to animal", Value::from_object(a_dog), animal, Value::from_object(animal, a_dog)},
      {"animal to dog", Value::from_object(an_animal), dog, std::nullopt},
      {"dog declared animal to dog", Value::from_object(animal, a_dog), dog,
       Value::from_object(dog, a_dog)},
      {"NULL animal to dog", Value(animal), dog, Value(dog)},
      {"dog to stone", Value::from_object(a_dog), DemoTypes::Stone::static_type(), std::nullopt},
      {"dog to GObject", Value::from_object(a_dog), Object::static_type(),
       Value::from_object(Object::static_type(), a_dog)},
      {"object to int", Value::from_object(a_dog), fundamental(Fundamental::Int), std::nullopt},
      {"int to object", Value::from_int(0), animal, std::nullopt},
      {"string to object", Value::null_string(), animal, std::nullopt},
      {"type to type", Value::from_gtype(dog), fundamental(Fundamental::TypeValue),
       Value::from_gtype(dog)},
      {"invalid value", Value(), fundamental(Fundamental::Int), std::nullopt},
      {"to the invalid type", Value::from_int(1), Type(), std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<Value> converted = c.from.convert_to(c.to);
    // Equality includes the type, so this also catches a right number delivered under the wrong
    // kind. The label tells which row failed.
    EXPECT_EQ(converted, c.expected) << c.what;
  }
}

// With only the types at hand the question is whether some value could convert. An int64 may go to
// char by this rule, although a large one such as 1 << 40 is still refused when the actual value
// is converted.
TEST(ValueTest, TypeLevelConversionIgnoresRanges) {
  EXPECT_TRUE(
      Value::type_converts(fundamental(Fundamental::Int64), fundamental(Fundamental::Char)));
  EXPECT_TRUE(
      Value::type_converts(fundamental(Fundamental::Int), Quillory::type_of<DemoTypes::Colour>()));
  EXPECT_FALSE(
      Value::type_converts(fundamental(Fundamental::String), fundamental(Fundamental::Int)));
  EXPECT_FALSE(
      Value::type_converts(fundamental(Fundamental::Date), fundamental(Fundamental::String)));
}

// Goes through the C++ type in both directions: the argument's type selects the kind when filling
// a value, and the template argument selects it when reading one.
TEST(ValueTest, ValueHelperRoundTripsEveryKind) {
  auto dog = std::make_shared<DemoTypes::Dog>();
  EXPECT_EQ(ValueHelper::populate_value(true), Value::from_bool(true));
  EXPECT_EQ(ValueHelper::extract_value<bool>(Value::from_bool(true)), true);
  // The literal's type picks the kind, so -7, 7u and -7ll make three different values and each is
  // read back as its own type.
  EXPECT_EQ(ValueHelper::extract_value<int>(ValueHelper::populate_value(-7)), -7);
  EXPECT_EQ(ValueHelper::extract_value<unsigned>(ValueHelper::populate_value(7u)), 7u);
  EXPECT_EQ(ValueHelper::extract_value<long long>(ValueHelper::populate_value(-7ll)), -7ll);
  EXPECT_EQ(ValueHelper::extract_value<double>(ValueHelper::populate_value(0.5)), 0.5);
  EXPECT_EQ(ValueHelper::populate_value(std::string("a")), Value::from_string("a"));
  EXPECT_EQ(ValueHelper::populate_value(std::optional<std::string>()), Value::null_string());
  // Reading as an optional keeps the NULL; reading the same value as std::string turns it into an
  // empty text.
  EXPECT_EQ(ValueHelper::extract_value<std::optional<std::string>>(Value::null_string()),
            std::nullopt);
  EXPECT_EQ(ValueHelper::extract_value<std::string>(Value::null_string()), "");
  EXPECT_EQ(ValueHelper::populate_value(DemoTypes::Colour::BLUE),
            Value::from_enum(Quillory::type_of<DemoTypes::Colour>(), 2));
  EXPECT_EQ(ValueHelper::extract_value<DemoTypes::Colour>(
                Value::from_enum(Quillory::type_of<DemoTypes::Colour>(), 1)),
            DemoTypes::Colour::GREEN);
  EXPECT_EQ(ValueHelper::populate_value(DemoTypes::Access::WRITE),
            Value::from_flags(Quillory::type_of<DemoTypes::Access>(), 2));
  EXPECT_EQ(ValueHelper::populate_value(dog), Value::from_object(dog));
  // An empty pointer has no object to ask, so the pointer's static type provides the declared
  // type.
  EXPECT_EQ(ValueHelper::populate_value(std::shared_ptr<DemoTypes::Animal>()),
            Value(DemoTypes::Animal::static_type()));
  // The value is declared Dog and read as its base class, and the same object comes back. Read as
  // Stone it gives a null pointer.
  EXPECT_EQ(ValueHelper::extract_value<std::shared_ptr<DemoTypes::Animal>>(Value::from_object(dog)),
            dog);
  EXPECT_EQ(ValueHelper::extract_value<std::shared_ptr<DemoTypes::Stone>>(Value::from_object(dog)),
            nullptr);
  EXPECT_EQ(ValueHelper::populate_value(DemoTypes::Dog::static_type()),
            Value::from_gtype(DemoTypes::Dog::static_type()));
}

// Moving lets the helper take the text out of the copy instead of duplicating it. If the two
// values shared one buffer and the move emptied it, the first value would lose its text, which the
// last check rules out.
TEST(ValueTest, MovingAStringOutLeavesTheCopyIntact) {
  const Value original = Value::from_string("abc");
  Value copy = original;
  EXPECT_EQ(ValueHelper::extract_value<std::string>(std::move(copy)), "abc");
  EXPECT_EQ(original.get_string(), std::optional<std::string>("abc"));
}

// The same number under another kind is a different value, even between int and long on platforms
// where both have the same size, and between an enum and its number.
TEST(ValueTest, EqualityComparesTypeAndPayload) {
  EXPECT_EQ(Value::from_int(1), Value::from_int(1));
  EXPECT_NE(Value::from_int(1), Value::from_uint(1));
  EXPECT_NE(Value::from_int(1), Value::from_long(1));
  EXPECT_NE(Value::from_enum(Quillory::type_of<DemoTypes::Colour>(), 1), Value::from_int(1));
  // Objects compare by identity: two fresh dogs of the same class are not equal.
  EXPECT_NE(Value::from_object(std::make_shared<DemoTypes::Dog>()),
            Value::from_object(std::make_shared<DemoTypes::Dog>()));
  // Invalid dates count as equal, and so do two values without a type.
  EXPECT_EQ(Value::from_date(Glib::Date()), Value(fundamental(Fundamental::Date)));
  EXPECT_EQ(Value(), Value());
}

TEST(ValueTest, DebugTextNamesTypeAndContents) {
  EXPECT_EQ(Value::from_int(-3).to_debug_string(), "gint -3");
  EXPECT_EQ(Value::from_double(0.1).to_debug_string(), "gdouble 0.10000000000000001");
  EXPECT_EQ(Value::from_enum(Quillory::type_of<DemoTypes::Colour>(), 1).to_debug_string(),
            "DemoColour green (1)");
  // The bits are split into nicks: 3 is 1 | 2, hence read|write, followed by the raw number in
  // hexadecimal.
  EXPECT_EQ(Value::from_flags(Quillory::type_of<DemoTypes::Access>(), 3).to_debug_string(),
            "DemoAccess read|write (0x3)");
  // A printable character appears along with its code, whereas the zero character in the table of
  // defaults shows the number alone.
  EXPECT_EQ(Value::from_char('a').to_debug_string(), "gchar 'a' (97)");
  EXPECT_EQ(Value().to_debug_string(), "(invalid value)");
}

}  // namespace
