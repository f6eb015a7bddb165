/*
 * Checks how containers decide that two items are equal and which comes first. The cases run from
 * object identity, through an item class with its own compare_to, to comparison functions handed
 * to sort() or to a list's constructor. Array and linked lists go through the same loops by way of
 * their common List base, so both must give the same answers.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/LinkedList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeSet.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;

// Ordered by name through compare_to, so two separate objects with the same name count as equal in
// a sorted set.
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
  // The same pointer again is a duplicate, while b is kept although it is just as empty as a: the
  // size is 2.
  objects.add(a);
  EXPECT_EQ(objects.size(), 2);

  Gee::TreeSet<std::shared_ptr<Named>> named;
  named.add(std::make_shared<Named>("b"));
  named.add(std::make_shared<Named>("a"));
  // A new object, but its name equals one already in the set, so it is refused.
  EXPECT_FALSE(named.add(std::make_shared<Named>("a")));
  EXPECT_EQ(named.first()->name, "a");
  EXPECT_EQ(named.last()->name, "b");
}

TEST(CollectionsTest, ListSortIsStable) {
  using Pair = std::shared_ptr<Named>;
  auto make = [](const char* key) { return std::make_shared<Named>(key); };
  std::vector<Pair> items = {make("b1"), make("a1"), make("b2"), make("a2")};
  // Looks at the first letter only, so a1 and a2 tie. The digit records the order in which they
  // were added, and a stable sort must keep a1 before a2 and b1 before b2.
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
      // True asks for the next item; false would end the walk early.
      return true;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
  }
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
    // Positions 1 and 2 are copied, Fig and Apple, so Apple moves from position 2 to 1. Finding it
    // as "APPLE" shows that the slice took over the caseless comparison.
    auto slice = list->slice(1, 3);
    EXPECT_EQ(slice->index_of("APPLE"), 1);
    EXPECT_TRUE(list->remove("pear"));
    EXPECT_FALSE(list->contains("Pear"));
    EXPECT_EQ(list->index_of("Kiwi"), -1);
  }
}

}  // namespace
