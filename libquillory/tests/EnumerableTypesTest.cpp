/*
 * Checks how an Enumerable deals with the registered types of its items and with its own
 * registration. Three local classes form the hierarchy: Dog derives from Animal, and Rock stands
 * apart. The tests compare shared pointers where of_type() may return an existing sequence, and
 * vectors where it has to filter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnumerableTestSupport.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Enumerable.h"

namespace {

using namespace Quillory;
using namespace EnumerableTesting;

// Base of the hierarchy and the declared element type of the mixed list below.
class Animal : public Object {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Animal>("EnumerableTestAnimal").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

class Dog : public Animal {
 public:
  static Type static_type() {
    // The second argument registers Animal as the parent, which the run-time type checks depend
    // on.
    static const Type type = ClassBuilder<Dog, Animal>("EnumerableTestDog").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

class Rock : public Object {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Rock>("EnumerableTestRock").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

TEST(EnumerableTest, OfTypeKeepsItemsOfTheTypeInOrder) {
  auto dog1 = std::make_shared<Dog>();
  auto dog2 = std::make_shared<Dog>();
  using Animals = Gee::ArrayList<std::shared_ptr<Animal>>;
  auto animals = std::make_shared<Animals>(
      std::vector<std::shared_ptr<Animal>>{dog1, std::make_shared<Animal>(), nullptr, dog2});
  auto e = std::make_shared<Enumerable>(animals);

  // Each item already fits Animal and Object, so no new view is made and the very same sequence
  // comes back.
  EXPECT_EQ(e->of_type(Animal::static_type()), e);
  EXPECT_EQ(e->of_type(Object::static_type()), e);
  auto rocks = e->of_type(Rock::static_type());
  // Decided from the types alone: an Animal list cannot hold a Rock, so the shared empty sequence
  // is the answer.
  EXPECT_EQ(rocks, Enumerable::empty(Rock::static_type()));
  EXPECT_EQ(rocks, e->of_type(Rock::static_type()));

  auto dogs = TypedEnumerable<std::shared_ptr<Animal>>(animals).of_type<std::shared_ptr<Dog>>();
  // The plain animal and the null are gone, and the two dogs keep their order.
  EXPECT_EQ(dogs.to_vector(), (std::vector<std::shared_ptr<Dog>>{dog1, dog2}));
  // The reported type remains that of the source, even though the C++ element type is now Dog.
  EXPECT_EQ(dogs.element_type(), Animal::static_type());

  auto names = std::make_shared<Enumerable>(list_of({"x"}));
  EXPECT_EQ(names->of_type(type_of<std::string>()), names);
  // Strings and ints are unrelated types, so nothing is left and no conversion is tried.
  EXPECT_FALSE(names->of_type(type_of<int>())->any());
}

TEST(EnumerableTest, RegisteredWithItsElementTypeProperty) {
  auto e = std::make_shared<Enumerable>(list_of({}));
  EXPECT_EQ(e->get_type().name(), "QuilloryEnumerable");
  EXPECT_TRUE(e->get_type().is_a(Gee::Iterable::static_type()));
  // Read through the property system, with a type as the value. The list is empty, so the answer
  // must come from the list's kind.
  EXPECT_EQ(e->get_property("element-type"), Value::from_gtype(type_of<std::string>()));
}

}  // namespace
