/*
 * Checks the typed collections: the order each kind iterates in, the lifetime of iterators, queue
 * and bag operations, and refused changes. Two tests are driven by tables in which a function
 * pointer builds the kind, and the checks then go through the common Collection interface. A
 * collection has to be held by a shared pointer where its iterator is to keep it alive, which is
 * why those tests build it with make_shared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/PriorityQueue.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeSet.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;

// A new iterator stands before the first item, so next() has to be called before the first read.
// The pointer from get_if is used unchecked, which relies on the items being strings.
std::vector<std::string> strings_of(const Gee::Collection<std::string>& c) {
  std::vector<std::string> result;
  auto it = c.iterator();
  while (it->next()) result.push_back(*it->get_if<std::string>());
  return result;
}

// Returning the base type gives the instantiations one signature, so their addresses fit the make
// field of the table.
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
  // Four items with pear twice. Lists keep all four as added; the sets drop the second pear; the
  // hash bag moves it up beside the first; the queue and the tree kinds sort.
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
    // The iterator and to_vector() are separate ways to read the items and must agree on the
    // order.
    EXPECT_EQ(strings_of(*collection), c.iterated);
    EXPECT_EQ(collection->to_vector(), c.iterated);
    EXPECT_EQ(collection->size(), static_cast<int>(c.iterated.size()));
    EXPECT_TRUE(collection->contains("fig"));
    // Fig was added once, so one removal makes it absent in all kinds; pear would still be found
    // in the lists, the queue and the bags.
    EXPECT_TRUE(collection->remove("fig"));
    EXPECT_FALSE(collection->contains("fig"));
  }
}

// Removing the even numbers leaves 100 of 200 items. Item1 is still there, so adding it is refused
// and does not move it. Item0 was removed and counts as new, so it goes to the end, which makes
// 101.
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

TEST(CollectionsTest, IteratorKeepsItsCollectionAlive) {
  auto list = std::make_shared<Gee::ArrayList<std::string>>(std::vector<std::string>{"x", "y"});
  std::weak_ptr<Gee::ArrayList<std::string>> weak = list;
  auto it = list->iterator();
  list.reset();
  // The test has let go of its pointer, so the iterator is now the list's one owner; dropping it
  // below must free the list.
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
    // The iterator is made while the collection is empty. It must not fix its start or end yet,
    // because the items added next have to be reached.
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

// The queue hands out the smallest number first, 1 and then 3, whatever the order of the offers.
// The linked list works from both ends, so the tail gives 2 and the head 1. Polling it once more,
// when empty, gives the int default 0.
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
    // One occurrence goes, not all: a, a, b becomes a, b, so the size is 2 and a is counted once.
    bag->remove("a");
    EXPECT_EQ(bag->size(), 2);
  }
  EXPECT_EQ(hash.count("a"), 1);
  EXPECT_EQ(tree.count("b"), 1);
  EXPECT_EQ(tree.count("c"), 0);
}

// With one item, position 0 is the only one to read, set or remove. The four calls outside the
// range leave the list as it was and log one message each; the reads return an empty string.
TEST(CollectionsTest, PositionOutsideTheListIsRefusedWithACritical) {
  LogCapture log;
  Gee::ArrayList<std::string> list{"a"};
  EXPECT_EQ(list.get(3), "");
  list.set(-1, "x");
  list.insert(5, "x");
  EXPECT_EQ(list.remove_at(1), "");
  EXPECT_EQ(list.items(), std::vector<std::string>{"a"});
  EXPECT_EQ(log.messages().size(), 4u);
  // Inserting at the size itself is allowed and appends, while 5 was refused above.
  list.insert(1, "b");
  EXPECT_EQ(list.last(), "b");
}

// The view is no copy: an item added to the list afterwards shows in it. Its own changes are
// refused on the typed path and on the Value path alike, so the list still has one item after add,
// clear and add_value.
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

}  // namespace
