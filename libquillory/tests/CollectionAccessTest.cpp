/*
 * Exercises the accessors that read and change containers through Value objects, without the
 * caller naming the element type in C++. Most tests make a typed container, hold it as a plain
 * Object, get an accessor for its element type and compare what goes in with what comes out. They
 * also cover who owns the items, which values are converted or refused, and the sharing of
 * accessor instances by the factory behind them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CollectionAccessTesting.h"
#include "LogCapture.h"
#include "libquillory/Enumerable.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"
#include "libquillory/Helpers/IndirectGenerics/Helper.h"
#include "libquillory/Helpers/IndirectGenerics/IndirectFactory.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;
using namespace CollectionAccessTesting;
using Quillory::Helpers::IndirectGenerics::Helper;
using Quillory::Helpers::IndirectGenerics::IndirectFactory;
using Quillory::Helpers::IndirectGenerics::IndirectTri;

// The accessor is made from the element type that the empty list reports, so no item is needed to
// learn it. A null string is not skipped: it comes back as a Value of the string type that holds
// no text, and the count stays at 2.
TEST(CollectionAccessTest, GetValuesGivesOneValuePerItemInOrder) {
  std::shared_ptr<Object> empty = std::make_shared<Gee::ArrayList<std::string>>();
  auto accessor =
      Helper::Containers::Collection::indirect(Helper::Containers::Collection::element_type(empty));
  EXPECT_TRUE(accessor->get_values(empty).empty());

  std::shared_ptr<Object> with_null =
      std::make_shared<Gee::ArrayList<Nullable>>(std::vector<Nullable>{"a", std::nullopt});
  std::vector<Value> values = accessor->get_values(with_null);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1].type(), string_type());
  EXPECT_EQ(values[1].get_string(), std::nullopt);
  EXPECT_EQ(values[0], Value::from_string("a"));
}

TEST(CollectionAccessTest, ObjectValuesShareTheListsObjects) {
  auto item = std::make_shared<Item>();
  auto list = std::make_shared<Gee::ArrayList<std::shared_ptr<Item>>>();
  list->add(item);
  std::shared_ptr<Object> obj = list;
  auto accessor =
      Helper::Containers::Collection::indirect(Helper::Containers::Collection::element_type(obj));
  // The list reports Item itself, not the base Object, and the values read below carry that same
  // type.
  EXPECT_EQ(accessor->element_type(), Item::static_type());
  {
    std::vector<Value> values = accessor->get_values(obj);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].get_object(), item);
    EXPECT_EQ(values[0].type(), Item::static_type());
  }
  EXPECT_EQ(list->get(0), item);
  // The two owners are the local pointer and the list. The values were destroyed with the inner
  // scope, so a larger count would mean that a read left a reference behind.
  EXPECT_EQ(item.use_count(), 2);
}

TEST(CollectionAccessTest, AddedValuesAreTheContainersOwnCopies) {
  std::shared_ptr<Object> obj = std::make_shared<Gee::ArrayList<std::string>>();
  auto accessor = Helper::Containers::Collection::indirect(string_type());
  {
    Value value = Value::from_string("kept");
    EXPECT_TRUE(accessor->add(obj, value));
    // Changing the caller's value after the add must not reach the list, which still holds "kept"
    // below.
    value.set_string("changed");
  }
  EXPECT_EQ(std::dynamic_pointer_cast<Gee::ArrayList<std::string>>(obj)->get(0), "kept");
  EXPECT_TRUE(accessor->contains(obj, Value::from_string("kept")));
  EXPECT_EQ(accessor->size(obj), 1);
  EXPECT_TRUE(accessor->remove(obj, Value::from_string("kept")));
  EXPECT_TRUE(accessor->is_empty(obj));
}

// Text is refused for an int list even when it spells a number, while the double 4.0 is converted
// and stored as 4. For object lists the class counts: a plain Object is not an Item and is
// refused, but a null typed as Item is accepted and takes a place, so the size is 1.
TEST(CollectionAccessTest, ValuesOfAnotherTypeAreRefused) {
  LogCapture log;
  auto list = std::make_shared<Gee::ArrayList<int>>();
  std::shared_ptr<Object> obj = list;
  auto accessor = Helper::Containers::Collection::indirect(type_of<int>());
  EXPECT_FALSE(accessor->add(obj, Value::from_string("3")));
  EXPECT_TRUE(accessor->add(obj, Value::from_double(4.0)));
  EXPECT_EQ(list->items(), std::vector<int>{4});

  auto items = std::make_shared<Gee::ArrayList<std::shared_ptr<Item>>>();
  EXPECT_FALSE(items->add_value(Value::from_object(std::make_shared<Object>())));
  EXPECT_TRUE(items->add_value(Value::from_object(Item::static_type(), nullptr)));
  EXPECT_EQ(items->size(), 1);
}

TEST(CollectionAccessTest, ListAccessorWorksWithTheListsElementType) {
  auto list = std::make_shared<Gee::LinkedList<std::string>>();
  std::shared_ptr<Object> obj = list;
  auto accessor = Helper::Containers::List::indirect(Helper::Containers::List::element_type(obj));
  EXPECT_TRUE(accessor->add(obj, Value::from_string("a")));
  // The list goes from a to b, a by the insert at 0, then to b, c as position 1 is replaced.
  EXPECT_TRUE(accessor->insert(obj, 0, Value::from_string("b")));
  EXPECT_TRUE(accessor->set(obj, 1, Value::from_string("c")));
  EXPECT_EQ(accessor->get_values(obj), text_values({"b", "c"}));
  EXPECT_EQ(accessor->first(obj), Value::from_string("b"));
  EXPECT_EQ(accessor->last(obj), Value::from_string("c"));
  EXPECT_EQ(accessor->get(obj, 1), Value::from_string("c"));
  EXPECT_EQ(accessor->index_of(obj, Value::from_string("c")), 1);
  EXPECT_EQ(accessor->index_of(obj, Value::from_string("z")), -1);
  // The end position is exclusive, so slice(1, 2) of b, c holds c alone.
  auto slice = accessor->slice(obj, 1, 2);
  EXPECT_EQ(accessor->get_values(slice), text_values({"c"}));
  EXPECT_EQ(accessor->remove_at(obj, 0), Value::from_string("b"));
  EXPECT_EQ(list->size(), 1);
  // The container from empty() refuses additions, so it cannot be used as a new list to fill.
  auto empty = accessor->empty();
  EXPECT_EQ(accessor->size(empty), 0);
  EXPECT_FALSE(accessor->add(empty, Value::from_string("x")));
}

// The pointers are compared, so equal means the same instance. The lookup depends on the accessor
// class as well as the types: the list accessor for strings is a different object from the
// collection accessor for strings. For maps the value type counts too.
TEST(CollectionAccessTest, TheSameTypesShareOneAccessor) {
  auto a = Helper::Containers::Collection::indirect(string_type());
  EXPECT_EQ(a, Helper::Containers::Collection::indirect(string_type()));
  EXPECT_NE(a, Helper::Containers::Collection::indirect(type_of<int>()));
  EXPECT_EQ(Helper::Containers::List::indirect(string_type()),
            Helper::Containers::List::indirect(string_type()));
  EXPECT_NE(std::static_pointer_cast<Gee::IndirectCollection>(
                Helper::Containers::List::indirect(string_type())),
            a);
  EXPECT_NE(Helper::Containers::Map::indirect(string_type(), string_type()),
            Helper::Containers::Map::indirect(string_type(), type_of<int>()));
}

// The least the factory needs to build an accessor of three types: a constructor that hands them
// on to the base.
class Triple : public IndirectTri {
 public:
  Triple(Type a, Type b, Type c) : IndirectTri(a, b, c) {}
};

TEST(CollectionAccessTest, FactoryInstancesKeepTheirTypesInOrder) {
  auto t = IndirectFactory::get_tri<Triple>(string_type(), type_of<int>(), type_of<double>());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->a_type(), string_type());
  EXPECT_EQ(t->b_type(), type_of<int>());
  EXPECT_EQ(t->c_type(), type_of<double>());
  EXPECT_EQ(t, IndirectFactory::get_tri<Triple>(string_type(), type_of<int>(), type_of<double>()));
  // Triple takes three types, so asking for it with one gives null instead of an instance.
  EXPECT_EQ(IndirectFactory::get_uni<Triple>(string_type()), nullptr);
}

// The enumerable is built over an empty list, so Item must come from the list's type and not from
// an item.
TEST(CollectionAccessTest, AnEnumerableReportsItsElementType) {
  auto list = std::make_shared<Gee::ArrayList<std::shared_ptr<Item>>>();
  std::shared_ptr<Object> e = std::make_shared<Enumerable>(list);
  EXPECT_EQ(Helper::Containers::Collection::element_type(e), Item::static_type());
}

}  // namespace
