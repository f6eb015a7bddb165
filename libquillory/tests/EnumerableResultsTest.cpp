/*
 * Checks what an Enumerable hands out when it is turned into a list, a collection, an array or a
 * single item. The main question is identity: when the caller gets the very object the view wraps,
 * and when a new one. Shared pointers are compared directly for that, while contents are compared
 * as vectors. Empty and null input is covered for both the run-time Enumerable and its typed
 * wrapper.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EnumerableTestSupport.h"
#include "libquillory/Enumerable.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;
using namespace EnumerableTesting;

TEST(EnumerableTest, ToListSharesOnlyAWrappedList) {
  auto list = list_of({"b", "a"});
  auto plain = std::make_shared<Enumerable>(list);
  EXPECT_EQ(plain->to_list(), list);
  // Adding through the returned list changes the source, which proves that no copy was made.
  // Callers that want to modify the result freely need their own copy.
  std::dynamic_pointer_cast<StringList>(plain->to_list())->add("c");
  EXPECT_EQ(list->size(), 3);

  // The predicate keeps every item, yet the result is a new list: a filtered view has no list of
  // its own to share. It includes "c" because that was added before the view was read.
  auto all = plain->where([](const Value&) { return true; });
  EXPECT_NE(all->to_list(), list);
  EXPECT_EQ(strings(all->to_list()), (std::vector<std::string>{"b", "a", "c"}));

  Strings sorted = Strings(list).sort([](const auto& x, const auto& y) { return x.compare(y); });
  // A sorted sequence already holds its items in a list, so asking twice gives the same one.
  EXPECT_EQ(sorted.to_list(), sorted.to_list());
  EXPECT_EQ(sorted.to_list()->to_vector(), (std::vector<std::string>{"a", "b", "c"}));

  auto set = std::make_shared<Gee::HashSet<std::string>>();
  set->add("z");
  set->add("y");
  auto over_set = std::make_shared<Enumerable>(set);
  // A set is a collection and is returned as it is, but it is not a list, so to_list() copies it
  // into an array list in the set's iteration order.
  EXPECT_EQ(over_set->to_collection(), set);
  EXPECT_EQ(over_set->to_list()->get_type().name(), "GeeArrayList");
  EXPECT_EQ(strings(over_set->to_list()), (std::vector<std::string>{"z", "y"}));
}

TEST(EnumerableTest, EmptySequenceIsSharedPerElementType) {
  auto a = Enumerable::empty(type_of<std::string>());
  auto b = Strings::empty().enumerable();
  // The run-time and the typed call reach the same object for strings, while int has another one.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Enumerable::empty(type_of<int>()));
  // Lists made from the shared empty sequence must be new each time, or an item added by one
  // caller would show up for all the others.
  EXPECT_NE(a->to_list(), a->to_list());
  EXPECT_EQ(a->to_list()->get_type().name(), "GeeArrayList");
  EXPECT_EQ(a->to_collection(), a->to_collection());
  EXPECT_FALSE(a->any());
  EXPECT_EQ(a->size(), 0);
}

TEST(EnumerableTest, EmptyListGivesNeutralResults) {
  auto list = list_of({});
  auto e = std::make_shared<Enumerable>(list);
  EXPECT_FALSE(e->any());
  EXPECT_EQ(e->size(), 0);
  // With no items, first() and last() return a null Value and do not fail.
  EXPECT_TRUE(e->first().is_null());
  EXPECT_TRUE(e->last().is_null());
  EXPECT_EQ(e->to_list(), list);
  EXPECT_EQ(e->first_or_default(Value::from_string("d")), Value::from_string("d"));
  EXPECT_EQ(Strings(list).first_or_default("d"), "d");
  EXPECT_TRUE(e->to_array().empty());
}

TEST(EnumerableTest, FirstOrDefaultSkipsANullFirstItem) {
  using Nullable = std::optional<std::string>;
  auto list = std::make_shared<Gee::ArrayList<Nullable>>(std::vector<Nullable>{std::nullopt, "x"});
  auto e = std::make_shared<Enumerable>(list);
  // A null item counts as missing, so the default takes its place; the search does not move on to
  // "x". first() below still reports the null string itself.
  EXPECT_EQ(e->first_or_default(Value::from_string("d")), Value::from_string("d"));
  EXPECT_EQ(e->last_or_default(Value::from_string("d")), Value::from_string("x"));
  EXPECT_EQ(TypedEnumerable<Nullable>(list).first_or_default("d"), Nullable("d"));
  EXPECT_EQ(e->first(), Value::null_string());
  EXPECT_EQ(e->last(), Value::from_string("x"));
}

}  // namespace
