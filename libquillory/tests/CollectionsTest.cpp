#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/PriorityQueue.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeSet.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;

std::vector<std::string> strings_of(const Gee::Collection<std::string>& c) {
  std::vector<std::string> result;
  auto it = c.iterator();
  while (it->next()) result.push_back(*it->get_if<std::string>());
  return result;
}

template <class C>
std::shared_ptr<Gee::Collection<std::string>> filled(std::vector<std::string> items) {
  auto c = std::make_shared<C>();
  for (const auto& item : items) c->add(item);
  return c;
}

struct KindCase {
  const char* name;
  std::shared_ptr<Gee::Collection<std::string>> (*make)(std::vector<std::string>);
  std::vector<std::string> iterated;
};

TEST(CollectionsTest, EachKindIteratesInItsDocumentedOrder) {
  const std::vector<std::string> added = {"pear", "apple", "pear", "fig"};
  const KindCase cases[] = {
      {"GeeArrayList", &filled<Gee::ArrayList<std::string>>, {"pear", "apple", "pear", "fig"}},
      {"GeeLinkedList", &filled<Gee::LinkedList<std::string>>, {"pear", "apple", "pear", "fig"}},
      {"GeePriorityQueue",
       &filled<Gee::PriorityQueue<std::string>>,
       {"apple", "fig", "pear", "pear"}},
      {"GeeHashSet", &filled<Gee::HashSet<std::string>>, {"pear", "apple", "fig"}},
      {"GeeTreeSet", &filled<Gee::TreeSet<std::string>>, {"apple", "fig", "pear"}},
      {"GeeHashMultiSet",
       &filled<Gee::HashMultiSet<std::string>>,
       {"pear", "pear", "apple", "fig"}},
      {"GeeTreeMultiSet",
       &filled<Gee::TreeMultiSet<std::string>>,
       {"apple", "fig", "pear", "pear"}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto collection = c.make(added);
    EXPECT_EQ(collection->get_type().name(), c.name);
    EXPECT_EQ(strings_of(*collection), c.iterated);
    EXPECT_EQ(collection->to_vector(), c.iterated);
    EXPECT_EQ(collection->size(), static_cast<int>(c.iterated.size()));
    EXPECT_TRUE(collection->contains("fig"));
    EXPECT_TRUE(collection->remove("fig"));
    EXPECT_FALSE(collection->contains("fig"));
  }
}

TEST(CollectionsTest, HashSetKeepsInsertionOrderThroughRemovalsAndReadding) {
  Gee::HashSet<std::string> set;
  for (int i = 0; i < 200; ++i) set.add("item" + std::to_string(i));
  for (int i = 0; i < 200; i += 2) set.remove("item" + std::to_string(i));
  EXPECT_FALSE(set.add("item1"));
  set.add("item0");
  std::vector<std::string> expected;
  for (int i = 1; i < 200; i += 2) expected.push_back("item" + std::to_string(i));
  expected.push_back("item0");
  EXPECT_EQ(set.to_vector(), expected);
  EXPECT_EQ(set.size(), 101);
}

TEST(CollectionsTest, HashMapSetOnPresentKeyKeepsItsPlace) {
  Gee::HashMap<std::string, int> map;
  map.set("zeta", 1);
  map.set("alpha", 2);
  map.set("mid", 3);
  map.set("zeta", 4);
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& [key, value] : map) entries.emplace_back(key, value);
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, int>>{{"zeta", 4}, {"alpha", 2}, {"mid", 3}}));
  EXPECT_TRUE(map.unset("zeta"));
  map.set("zeta", 5);
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"alpha", "mid", "zeta"}));
  EXPECT_EQ(map.get("missing"), 0);
  EXPECT_EQ(map.lookup("missing"), nullptr);
}

TEST(CollectionsTest, TreeMapIteratesInKeyOrder) {
  Gee::TreeMap<std::string, int> map;
  map.set("pear", 1);
  map.set("apple", 2);
  map.set("pear", 3);
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"apple", "pear"}));
  EXPECT_EQ(map.values(), (std::vector<int>{2, 3}));
}

struct Named : Object {
  explicit Named(std::string n = "") : name(std::move(n)) {}
  static Type static_type() {
    static const Type type = ClassBuilder<Named>("CollectionsTestNamed").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  int compare_to(const Named& other) const { return name.compare(other.name); }
  std::string name;
};

TEST(CollectionsTest, ObjectsCompareByIdentityUnlessComparable) {
  auto a = std::make_shared<Object>();
  auto b = std::make_shared<Object>();
  Gee::HashSet<std::shared_ptr<Object>> objects;
  objects.add(a);
  objects.add(b);
  objects.add(a);
  EXPECT_EQ(objects.size(), 2);

  Gee::TreeSet<std::shared_ptr<Named>> named;
  named.add(std::make_shared<Named>("b"));
  named.add(std::make_shared<Named>("a"));
  EXPECT_FALSE(named.add(std::make_shared<Named>("a")));
  EXPECT_EQ(named.first()->name, "a");
  EXPECT_EQ(named.last()->name, "b");
}

TEST(CollectionsTest, ListSortIsStable) {
  using Pair = std::shared_ptr<Named>;
  auto make = [](const char* key) { return std::make_shared<Named>(key); };
  std::vector<Pair> items = {make("b1"), make("a1"), make("b2"), make("a2")};
  auto by_letter = [](const Pair& x, const Pair& y) { return int(x->name[0]) - int(y->name[0]); };
  Gee::ArrayList<Pair> array(items);
  Gee::LinkedList<Pair> linked;
  for (const auto& item : items) linked.add(item);
  array.sort(by_letter);
  linked.sort(by_letter);
  for (Gee::List<Pair>* list : std::vector<Gee::List<Pair>*>{&array, &linked}) {
    std::vector<std::string> names;
    list->for_each([&](const Pair& p) {
      names.push_back(p->name);
      return true;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
  }
}

TEST(CollectionsTest, AddingACollectionToItselfDoublesItOnce) {
  Gee::ArrayList<std::string> list{"a", "b"};
  EXPECT_TRUE(list.add_all(list));
  EXPECT_EQ(list.items(), (std::vector<std::string>{"a", "b", "a", "b"}));
  Gee::HashMap<std::string, int> map;
  map.set("k", 1);
  map.set_all(map);
  EXPECT_EQ(map.size(), 1);
  EXPECT_EQ(map.get("k"), 1);
}

TEST(CollectionsTest, PositionOutsideTheListIsRefusedWithACritical) {
  LogCapture log;
  Gee::ArrayList<std::string> list{"a"};
  EXPECT_EQ(list.get(3), "");
  list.set(-1, "x");
  list.insert(5, "x");
  EXPECT_EQ(list.remove_at(1), "");
  EXPECT_EQ(list.items(), std::vector<std::string>{"a"});
  EXPECT_EQ(log.messages().size(), 4u);
  list.insert(1, "b");
  EXPECT_EQ(list.last(), "b");
}

TEST(CollectionsTest, ReadOnlyViewShowsChangesAndRefusesItsOwn) {
  LogCapture log;
  auto list = std::make_shared<Gee::ArrayList<std::string>>();
  auto view = list->read_only_view();
  list->add("a");
  EXPECT_EQ(view->size(), 1);
  EXPECT_EQ(view->get(0), "a");
  EXPECT_FALSE(view->add("b"));
  view->clear();
  EXPECT_FALSE(view->add_value(Value::from_string("c")));
  EXPECT_EQ(list->size(), 1);
  EXPECT_TRUE(view->read_only());
  EXPECT_FALSE(log.messages().empty());
}

TEST(CollectionsTest, IteratorKeepsItsCollectionAlive) {
  auto list = std::make_shared<Gee::ArrayList<std::string>>(std::vector<std::string>{"x", "y"});
  std::weak_ptr<Gee::ArrayList<std::string>> weak = list;
  auto it = list->iterator();
  list.reset();
  EXPECT_FALSE(weak.expired());
  std::vector<std::string> seen;
  while (it->next()) seen.push_back(*it->get_if<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "y"}));
  it.reset();
  EXPECT_TRUE(weak.expired());
}

TEST(CollectionsTest, EachKindsIteratorKeepsItsCollectionAliveAndStartsAtItsFirstMove) {
  const KindCase cases[] = {
      {"GeeArrayList", &filled<Gee::ArrayList<std::string>>, {"pear", "apple", "pear"}},
      {"GeeLinkedList", &filled<Gee::LinkedList<std::string>>, {"pear", "apple", "pear"}},
      {"GeePriorityQueue", &filled<Gee::PriorityQueue<std::string>>, {"apple", "pear", "pear"}},
      {"GeeHashSet", &filled<Gee::HashSet<std::string>>, {"pear", "apple"}},
      {"GeeTreeSet", &filled<Gee::TreeSet<std::string>>, {"apple", "pear"}},
      {"GeeHashMultiSet", &filled<Gee::HashMultiSet<std::string>>, {"pear", "pear", "apple"}},
      {"GeeTreeMultiSet", &filled<Gee::TreeMultiSet<std::string>>, {"apple", "pear", "pear"}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto collection = c.make({});
    std::weak_ptr<Gee::Collection<std::string>> weak = collection;
    auto it = collection->iterator();
    for (const char* item : {"pear", "apple", "pear"}) collection->add(item);
    collection.reset();
    EXPECT_FALSE(weak.expired());
    std::vector<std::string> seen;
    while (it->next()) seen.push_back(*it->get_if<std::string>());
    EXPECT_EQ(seen, c.iterated) << "the items added before the first move are reached";
    EXPECT_FALSE(it->next()) << "the end stays the end";
    it.reset();
    EXPECT_TRUE(weak.expired());
  }
}

TEST(CollectionsTest, AnEmptyComparisonGivesTheDefaultOrdering) {
  const Gee::CompareFunc<int> none;
  Gee::PriorityQueue<int> queue(none);
  Gee::TreeSet<int> set(none);
  Gee::TreeMultiSet<int> bag(none);
  Gee::TreeMap<int, int> map(none);
  for (int x : {3, 1, 2}) {
    queue.add(x);
    set.add(x);
    bag.add(x);
    map.set(x, -x);
  }
  const std::vector<int> sorted = {1, 2, 3};
  EXPECT_EQ(queue.to_vector(), sorted);
  EXPECT_EQ(set.to_vector(), sorted);
  EXPECT_EQ(bag.to_vector(), sorted);
  EXPECT_EQ(map.keys(), sorted);
  EXPECT_EQ(queue.poll(), 1);
}

TEST(CollectionsTest, ListsFindItemsByTheirOwnEqualityAndSlicesKeepIt) {
  const Gee::EqualFunc<std::string> caseless = [](const std::string& a, const std::string& b) {
    return g_ascii_strcasecmp(a.c_str(), b.c_str()) == 0;
  };
  auto array = std::make_shared<Gee::ArrayList<std::string>>(caseless);
  auto linked = std::make_shared<Gee::LinkedList<std::string>>(caseless);
  for (Gee::List<std::string>* list :
       std::vector<Gee::List<std::string>*>{array.get(), linked.get()}) {
    SCOPED_TRACE(list->get_type().name());
    for (const char* item : {"Pear", "Fig", "Apple"}) list->add(item);
    EXPECT_TRUE(list->contains("FIG"));
    EXPECT_EQ(list->index_of("apple"), 2);
    auto slice = list->slice(1, 3);
    EXPECT_EQ(slice->index_of("APPLE"), 1);
    EXPECT_TRUE(list->remove("pear"));
    EXPECT_FALSE(list->contains("Pear"));
    EXPECT_EQ(list->index_of("Kiwi"), -1);
  }
}

TEST(CollectionsTest, QueuesHandOutInTheirOrder) {
  Gee::PriorityQueue<int> queue;
  for (int x : {5, 1, 3}) queue.offer(x);
  EXPECT_EQ(queue.peek(), 1);
  EXPECT_EQ(queue.poll(), 1);
  EXPECT_EQ(queue.poll(), 3);
  Gee::LinkedList<int> deque;
  deque.offer_tail(2);
  deque.offer_head(1);
  EXPECT_EQ(deque.poll_tail(), 2);
  EXPECT_EQ(deque.poll(), 1);
  EXPECT_EQ(deque.poll(), 0);
}

TEST(CollectionsTest, MultiSetsCountOccurrences) {
  Gee::HashMultiSet<std::string> hash;
  Gee::TreeMultiSet<std::string> tree;
  for (Gee::Collection<std::string>* bag :
       std::vector<Gee::Collection<std::string>*>{&hash, &tree}) {
    bag->add("a");
    bag->add("a");
    bag->add("b");
    bag->remove("a");
    EXPECT_EQ(bag->size(), 2);
  }
  EXPECT_EQ(hash.count("a"), 1);
  EXPECT_EQ(tree.count("b"), 1);
  EXPECT_EQ(tree.count("c"), 0);
}

TEST(CollectionsTest, InstantiationsShareTheirNameAndKnowTheirItemTypes) {
  Type strings = Gee::ArrayList<std::string>::static_type();
  Type ints = Gee::ArrayList<int>::static_type();
  EXPECT_NE(strings, ints);
  EXPECT_EQ(strings.name(), ints.name());
  EXPECT_EQ(strings.element_type(), type_of<std::string>());
  EXPECT_EQ(ints.element_type(), type_of<int>());
  EXPECT_TRUE(strings.is_a(Gee::CollectionAccess::static_type()));
  EXPECT_TRUE(strings.is_a(Gee::ListAccess::static_type()));
  EXPECT_TRUE(strings.is_a(Gee::List<std::string>::static_type()));
  EXPECT_FALSE(strings.is_a(Gee::MapAccess::static_type()));
  EXPECT_FALSE(Gee::HashSet<int>::static_type().is_a(Gee::ListAccess::static_type()));

  Type map = Gee::HashMap<std::string, int>::static_type();
  EXPECT_TRUE(map.is_a(Gee::MapAccess::static_type()));
  EXPECT_EQ(map.key_type(), type_of<std::string>());
  EXPECT_EQ(map.value_type(), type_of<int>());

  std::shared_ptr<Object> made = strings.create();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Gee::ArrayList<std::string>>(made), nullptr);
}

// A settings class that is a map with a property of its own.
class Settings : public Gee::HashMap<std::string, std::string> {
 public:
  static Type static_type() {
    static const Type type =
        ClassBuilder<Settings, Gee::HashMap<std::string, std::string>>("CollectionsTestSettings")
            .property("clock", &Settings::get_clock, &Settings::set_clock)
            .build();
    return type;
  }
  Type get_type() const override { return static_type(); }
  int get_clock() const { return clock_; }
  void set_clock(int clock) { clock_ = clock; }

 private:
  int clock_ = 0;
};

TEST(CollectionsTest, DataClassesDeriveFromContainers) {
  auto settings = std::make_shared<Settings>();
  settings->set("a", "1");
  EXPECT_TRUE(settings->set_property("clock", Value::from_int(600)));
  EXPECT_EQ(settings->get_clock(), 600);
  Type type = settings->get_type();
  EXPECT_EQ(type.name(), "CollectionsTestSettings");
  EXPECT_TRUE(type.is_a(Gee::MapAccess::static_type()));
  EXPECT_EQ(type.key_type(), type_of<std::string>());
  EXPECT_EQ(type.value_type(), type_of<std::string>());
  Gee::MapAccess& access = *settings;
  EXPECT_EQ(access.get_value(Value::from_string("a")), Value::from_string("1"));
}

}  // namespace
