/*
 * Checks which class create() makes for a requested type, and what the collection, list and map
 * accessors do with an object that is not their kind of container. A table of types runs through
 * one string accessor, with a new LogCapture per row so that messages are counted row by row. The
 * remaining tests pass maps, plain items and null to the accessors, then compare the neutral
 * results and the exact text of the criticals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CollectionAccessTesting.h"
#include "LogCapture.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/PriorityQueue.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeSet.h"
#include "libquillory/Helpers/IndirectGenerics/Helper.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;
using namespace CollectionAccessTesting;
using Quillory::Helpers::IndirectGenerics::Helper;

// One row: the type asked for, the class name expected and the order the items come back in. The
// type is held as a function, so it is fetched when the row runs, after the containers at the top
// of the test have been constructed.
struct CreateCase {
  Type (*requested)();
  const char* made;                   // nullptr: refused
  std::vector<std::string> iterated;  // after adding "b", "a", "b"
};

TEST(CollectionAccessTest, CreateMakesTheKindTheRequestedTypeNames) {
  // Every kind must exist for strings, as in a program that uses them.
  Gee::LinkedList<std::string> linked;
  Gee::PriorityQueue<std::string> queue;
  Gee::HashSet<std::string> hash_set;
  Gee::TreeSet<std::string> tree_set;
  Gee::HashMultiSet<std::string> hash_bag;
  Gee::TreeMultiSet<std::string> tree_bag;

  // Adding b, a, b tells the kinds apart. Lists give b, a, b; the priority queue and the tree bag
  // sort to a, b, b; the hash set drops the repeat and gives b, a; the sorted set gives a, b; the
  // hash bag puts equal items together at the first one's place, b, b, a. Interfaces map to a
  // default kind, such as deque to GeeLinkedList and queue to GeePriorityQueue.
  const CreateCase cases[] = {
      {&Gee::ArrayList<int>::static_type, "GeeArrayList", {"b", "a", "b"}},
      {&Gee::List<std::string>::static_type, "GeeArrayList", {"b", "a", "b"}},
      {&Gee::Collection<std::string>::static_type, "GeeArrayList", {"b", "a", "b"}},
      {&Gee::GeeTypes::list, "GeeArrayList", {"b", "a", "b"}},
      {&Gee::GeeTypes::collection, "GeeArrayList", {"b", "a", "b"}},
      {&Gee::LinkedList<std::string>::static_type, "GeeLinkedList", {"b", "a", "b"}},
      {&Gee::GeeTypes::deque, "GeeLinkedList", {"b", "a", "b"}},
      {&Gee::GeeTypes::queue, "GeePriorityQueue", {"a", "b", "b"}},
      {&Gee::GeeTypes::abstract_queue, "GeePriorityQueue", {"a", "b", "b"}},
      {&Gee::GeeTypes::set, "GeeHashSet", {"b", "a"}},
      {&Gee::GeeTypes::abstract_set, "GeeHashSet", {"b", "a"}},
      {&Gee::GeeTypes::sorted_set, "GeeTreeSet", {"a", "b"}},
      {&Gee::GeeTypes::multi_set, "GeeHashMultiSet", {"b", "b", "a"}},
      {&Gee::TreeMultiSet<std::string>::static_type, "GeeTreeMultiSet", {"a", "b", "b"}},
      {&Gee::GeeTypes::map, nullptr, {}},
      {&Gee::GeeTypes::iterable, nullptr, {}},
      {&Item::static_type, nullptr, {}},
  };
  // The accessor's type decides the elements and the requested type just the kind: the first row
  // asks for ArrayList<int>, yet the object made must report strings as its element type and take
  // strings.
  auto accessor = Helper::Containers::Collection::indirect(string_type());
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.requested().name());
    LogCapture log;
    std::shared_ptr<Object> made = accessor->create(c.requested());
    if (c.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      // A refusal is a null result together with exactly one logged message.
      EXPECT_EQ(log.messages().size(), 1u);
      continue;
    }
    // The lines after this dereference the object, so a null must stop the test here.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_type().name(), c.made);
    EXPECT_EQ(Helper::Containers::Collection::element_type(made), string_type());
    for (const char* text : {"b", "a", "b"}) accessor->add(made, Value::from_string(text));
    std::vector<Value> expected;
    for (const std::string& text : c.iterated) expected.push_back(Value::from_string(text));
    EXPECT_EQ(accessor->get_values(made), expected);
  }
}

// The list and map interfaces give GeeArrayList and GeeHashMap. Asking for LinkedList<int> or
// TreeMap<int, int> still works through accessors of other types, as the request picks the kind
// alone. A set asked of the list accessor and a list asked of the map accessor are refused, which
// accounts for the two messages counted at the end.
TEST(CollectionAccessTest, ListAndMapCreateMakeTheirKinds) {
  LogCapture log;
  Gee::LinkedList<std::string> linked;
  Gee::HashMap<std::string, int> hash;
  Gee::TreeMap<std::string, int> tree;
  auto lists = Helper::Containers::List::indirect(string_type());
  EXPECT_EQ(lists->create(Gee::GeeTypes::list())->get_type().name(), "GeeArrayList");
  EXPECT_EQ(lists->create(Gee::LinkedList<int>::static_type())->get_type().name(), "GeeLinkedList");
  EXPECT_EQ(lists->create(Gee::GeeTypes::set()), nullptr);

  auto maps = Helper::Containers::Map::indirect(string_type(), type_of<int>());
  EXPECT_EQ(maps->create(Gee::GeeTypes::map())->get_type().name(), "GeeHashMap");
  EXPECT_EQ(maps->create(Gee::TreeMap<int, int>::static_type())->get_type().name(), "GeeTreeMap");
  EXPECT_EQ(maps->create(Gee::GeeTypes::list()), nullptr);
  EXPECT_EQ(log.messages().size(), 2u);
}

// The neutral result follows the return type: an empty vector, false, 0, a null string, an int
// value of 0 or an invalid type. The seven calls must log at least six messages, so the count
// leaves open whether element_type() logs one.
TEST(CollectionAccessTest, WhatIsNoContainerGetsACriticalAndANeutralResult) {
  LogCapture log;
  std::shared_ptr<Object> map = std::make_shared<Gee::HashMap<std::string, int>>();
  std::shared_ptr<Object> item = std::make_shared<Item>();
  auto collections = Helper::Containers::Collection::indirect(string_type());
  auto lists = Helper::Containers::List::indirect(string_type());
  auto maps = Helper::Containers::Map::indirect(string_type(), type_of<int>());
  EXPECT_TRUE(collections->get_values(map).empty());
  EXPECT_FALSE(collections->add(item, Value::from_string("x")));
  EXPECT_EQ(collections->size(nullptr), 0);
  EXPECT_EQ(lists->get(map, 0), Value::null_string());
  EXPECT_TRUE(maps->get_keys(item).empty());
  EXPECT_EQ(maps->get(nullptr, Value::from_string("k")), Value::from_int(0));
  EXPECT_FALSE(Helper::Containers::Collection::element_type(item).is_valid());
  EXPECT_GE(log.messages().size(), 6u);
}

// An object of the wrong kind fails the GEE_IS_ check, and its type name follows in parentheses;
// null fails the check against NULL and has no type name to show.
TEST(CollectionAccessTest, EachAccessorNamesTheFaceTheObjectLacks) {
  std::shared_ptr<Object> map = std::make_shared<Gee::HashMap<std::string, int>>();
  std::shared_ptr<Object> item = std::make_shared<Item>();
  auto collections = Helper::Containers::Collection::indirect(string_type());
  auto lists = Helper::Containers::List::indirect(string_type());
  auto maps = Helper::Containers::Map::indirect(string_type(), type_of<int>());
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[&] { collections->contains(item, Value::from_string("x")); },
       "IndirectCollection::contains: assertion 'GEE_IS_COLLECTION (obj)' failed "
       "(CollectionAccessTestItem)"},
      {[&] { collections->clear(nullptr); },
       "IndirectCollection::clear: assertion 'obj != NULL' failed"},
      {[&] { lists->index_of(map, Value::from_string("x")); },
       "IndirectList::index_of: assertion 'GEE_IS_LIST (obj)' failed (GeeHashMap)"},
      {[&] { lists->first(nullptr); }, "IndirectList::first: assertion 'obj != NULL' failed"},
      {[&] { maps->has_key(item, Value::from_string("k")); },
       "IndirectMap::has_key: assertion 'GEE_IS_MAP (obj)' failed (CollectionAccessTestItem)"},
      {[&] { maps->size(nullptr); }, "IndirectMap::size: assertion 'obj != NULL' failed"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    c.call();
    // Comparing the whole list also proves that a failed call logs once and no second check adds a
    // message.
    EXPECT_EQ(log.messages(), std::vector<std::string>{c.message});
  }
}

}  // namespace
