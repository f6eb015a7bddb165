#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Enumerable.h"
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
#include "libquillory/Helpers/IndirectGenerics/IndirectFactory.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;
using Quillory::Helpers::IndirectGenerics::Helper;
using Quillory::Helpers::IndirectGenerics::IndirectFactory;
using Quillory::Helpers::IndirectGenerics::IndirectTri;
using Nullable = std::optional<std::string>;

Type string_type() { return type_of<std::string>(); }

class Item : public Object {
 public:
  static Type static_type() {
    static const Type type = ClassBuilder<Item>("CollectionAccessTestItem").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

std::vector<Value> text_values(std::initializer_list<const char*> texts) {
  std::vector<Value> values;
  for (const char* text : texts) values.push_back(Value::from_string(text));
  return values;
}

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
  EXPECT_EQ(accessor->element_type(), Item::static_type());
  {
    std::vector<Value> values = accessor->get_values(obj);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].get_object(), item);
    EXPECT_EQ(values[0].type(), Item::static_type());
  }
  EXPECT_EQ(list->get(0), item);
  EXPECT_EQ(item.use_count(), 2);
}

TEST(CollectionAccessTest, AddedValuesAreTheContainersOwnCopies) {
  std::shared_ptr<Object> obj = std::make_shared<Gee::ArrayList<std::string>>();
  auto accessor = Helper::Containers::Collection::indirect(string_type());
  {
    Value value = Value::from_string("kept");
    EXPECT_TRUE(accessor->add(obj, value));
    value.set_string("changed");
  }
  EXPECT_EQ(std::dynamic_pointer_cast<Gee::ArrayList<std::string>>(obj)->get(0), "kept");
  EXPECT_TRUE(accessor->contains(obj, Value::from_string("kept")));
  EXPECT_EQ(accessor->size(obj), 1);
  EXPECT_TRUE(accessor->remove(obj, Value::from_string("kept")));
  EXPECT_TRUE(accessor->is_empty(obj));
}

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

TEST(CollectionAccessTest, MapKeysComeInTheMapsKeyOrder) {
  auto hash = std::make_shared<Gee::HashMap<std::string, int>>();
  auto tree = std::make_shared<Gee::TreeMap<std::string, int>>();
  for (const char* key : {"pear", "apple", "fig"}) {
    hash->set(key, 1);
    tree->set(key, 1);
  }
  std::shared_ptr<Object> h = hash;
  std::shared_ptr<Object> t = tree;
  auto accessor = Helper::Containers::Map::indirect(Helper::Containers::Map::key_type(h),
                                                    Helper::Containers::Map::value_type(h));
  EXPECT_EQ(accessor, Helper::Containers::Map::indirect(Helper::Containers::Map::key_type(t),
                                                        Helper::Containers::Map::value_type(t)));
  EXPECT_EQ(accessor->get_keys(h), text_values({"pear", "apple", "fig"}));
  EXPECT_EQ(accessor->get_keys(t), text_values({"apple", "fig", "pear"}));
}

TEST(CollectionAccessTest, MapGetOfAMissingKeyGivesTheValueTypesDefault) {
  std::shared_ptr<Object> texts = std::make_shared<Gee::HashMap<std::string, Nullable>>();
  std::shared_ptr<Object> numbers = std::make_shared<Gee::HashMap<std::string, int>>();
  std::shared_ptr<Object> items =
      std::make_shared<Gee::TreeMap<std::string, std::shared_ptr<Item>>>();
  for (const auto& map : {texts, numbers, items}) {
    auto accessor = Helper::Containers::Map::indirect(Helper::Containers::Map::key_type(map),
                                                      Helper::Containers::Map::value_type(map));
    Value missing = accessor->get(map, Value::from_string("none"));
    EXPECT_EQ(missing.type(), Helper::Containers::Map::value_type(map));
    EXPECT_EQ(missing, Value(Helper::Containers::Map::value_type(map)));
    EXPECT_FALSE(accessor->has_key(map, Value::from_string("none")));
  }
}

TEST(CollectionAccessTest, MapSetReplacesTheValueOfAnEqualKeyInPlace) {
  auto map = std::make_shared<Gee::HashMap<std::string, std::string>>();
  std::shared_ptr<Object> obj = map;
  auto accessor = Helper::Containers::Map::indirect(string_type(), string_type());
  EXPECT_TRUE(accessor->set(obj, Value::from_string("a"), Value::from_string("1")));
  EXPECT_TRUE(accessor->set(obj, Value::from_string("b"), Value::from_string("2")));
  EXPECT_TRUE(accessor->set(obj, Value::from_string("a"), Value::from_string("3")));
  EXPECT_EQ(accessor->get_keys(obj), text_values({"a", "b"}));
  EXPECT_EQ(accessor->get(obj, Value::from_string("a")), Value::from_string("3"));
  EXPECT_FALSE(accessor->set(obj, Value::from_int(1), Value::from_string("x")));
  EXPECT_TRUE(accessor->unset(obj, Value::from_string("b")));
  EXPECT_EQ(accessor->size(obj), 1);
}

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
  EXPECT_EQ(IndirectFactory::get_uni<Triple>(string_type()), nullptr);
}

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
  auto accessor = Helper::Containers::Collection::indirect(string_type());
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.requested().name());
    LogCapture log;
    std::shared_ptr<Object> made = accessor->create(c.requested());
    if (c.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(log.messages().size(), 1u);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_type().name(), c.made);
    EXPECT_EQ(Helper::Containers::Collection::element_type(made), string_type());
    for (const char* text : {"b", "a", "b"}) accessor->add(made, Value::from_string(text));
    std::vector<Value> expected;
    for (const std::string& text : c.iterated) expected.push_back(Value::from_string(text));
    EXPECT_EQ(accessor->get_values(made), expected);
  }
}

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

TEST(CollectionAccessTest, ListAccessorWorksWithTheListsElementType) {
  auto list = std::make_shared<Gee::LinkedList<std::string>>();
  std::shared_ptr<Object> obj = list;
  auto accessor = Helper::Containers::List::indirect(Helper::Containers::List::element_type(obj));
  EXPECT_TRUE(accessor->add(obj, Value::from_string("a")));
  EXPECT_TRUE(accessor->insert(obj, 0, Value::from_string("b")));
  EXPECT_TRUE(accessor->set(obj, 1, Value::from_string("c")));
  EXPECT_EQ(accessor->get_values(obj), text_values({"b", "c"}));
  EXPECT_EQ(accessor->first(obj), Value::from_string("b"));
  EXPECT_EQ(accessor->last(obj), Value::from_string("c"));
  EXPECT_EQ(accessor->get(obj, 1), Value::from_string("c"));
  EXPECT_EQ(accessor->index_of(obj, Value::from_string("c")), 1);
  EXPECT_EQ(accessor->index_of(obj, Value::from_string("z")), -1);
  auto slice = accessor->slice(obj, 1, 2);
  EXPECT_EQ(accessor->get_values(slice), text_values({"c"}));
  EXPECT_EQ(accessor->remove_at(obj, 0), Value::from_string("b"));
  EXPECT_EQ(list->size(), 1);
  auto empty = accessor->empty();
  EXPECT_EQ(accessor->size(empty), 0);
  EXPECT_FALSE(accessor->add(empty, Value::from_string("x")));
}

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
    EXPECT_EQ(log.messages(), std::vector<std::string>{c.message});
  }
}

TEST(CollectionAccessTest, AnEnumerableReportsItsElementType) {
  auto list = std::make_shared<Gee::ArrayList<std::shared_ptr<Item>>>();
  std::shared_ptr<Object> e = std::make_shared<Enumerable>(list);
  EXPECT_EQ(Helper::Containers::Collection::element_type(e), Item::static_type());
}

}  // namespace
