/*
 * Checks the typed maps and the type information that containers carry at run time. The first
 * tests cover the order of entries, the default ordering and a container added to itself. The
 * later ones look at static_type(): how instantiations differ, which interfaces they have and
 * which item types they report. The last test does the same for a class derived from a map.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/PriorityQueue.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMultiSet.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeSet.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;

// Setting zeta again changes its value to 4 but not its place at the front. Removing it gives up
// that place, so the next set puts it at the end: alpha, mid, zeta.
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
  // get() gives the value type's default for a missing key, which looks like a stored 0; lookup()
  // gives a null pointer and so tells the two apart.
  EXPECT_EQ(map.get("missing"), 0);
  EXPECT_EQ(map.lookup("missing"), nullptr);
}

TEST(CollectionsTest, TreeMapIteratesInKeyOrder) {
  Gee::TreeMap<std::string, int> map;
  map.set("pear", 1);
  map.set("apple", 2);
  map.set("pear", 3);
  EXPECT_EQ(map.keys(), (std::vector<std::string>{"apple", "pear"}));
  // Values follow the order of their keys: apple has 2, and pear has the 3 of its second set.
  EXPECT_EQ(map.values(), (std::vector<int>{2, 3}));
}

TEST(CollectionsTest, AnEmptyComparisonGivesTheDefaultOrdering) {
  // A comparison that holds no function must count as none given; the containers fall back to the
  // items' own order.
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
  // The full contents were read above, yet the least item is still there to poll: to_vector() does
  // not use up the queue.
  EXPECT_EQ(queue.poll(), 1);
}

// The list grows while it is also the source, so the copying must stop at the items it held at the
// start: a, b becomes a, b, a, b. For the map the same key is set to the same value, and nothing
// changes.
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

// ArrayList<std::string> and ArrayList<int> are different types under one name, so code must not
// tell instantiations apart by name; element_type() does that.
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

  // The type alone is enough to create an instance. The cast then shows that the object is the
  // list of strings, not another instantiation with the same name.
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
  // The clock is set by its property name and goes through set_clock; it is separate from the
  // map's entries.
  EXPECT_TRUE(settings->set_property("clock", Value::from_int(600)));
  EXPECT_EQ(settings->get_clock(), 600);
  Type type = settings->get_type();
  EXPECT_EQ(type.name(), "CollectionsTestSettings");
  EXPECT_TRUE(type.is_a(Gee::MapAccess::static_type()));
  EXPECT_EQ(type.key_type(), type_of<std::string>());
  EXPECT_EQ(type.value_type(), type_of<std::string>());
  // Through this interface the entry is read with Value objects, without naming the C++ key and
  // value types.
  Gee::MapAccess& access = *settings;
  EXPECT_EQ(access.get_value(Value::from_string("a")), Value::from_string("1"));
}

}  // namespace
