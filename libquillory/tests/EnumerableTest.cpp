/*
 * Exercises the lazy sequence type from source to result: filtering, mapping, sorting, joining,
 * type selection and conversion to lists. Each test wraps a small list, builds a view on it and
 * then reads the view, often counting calls or changing the source in between to show when work is
 * done. The same behaviour is checked through Enumerable, which passes each item as a Value, and
 * through TypedEnumerable, which passes C++ types. A few local classes provide a type hierarchy
 * and a source that counts its iterations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/Enumerable.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashSet.h"
#include "libquillory/TypedEnumerable.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;
using Strings = TypedEnumerable<std::string>;
using StringList = Gee::ArrayList<std::string>;

// Takes the items by value and moves them into the list, so a braced list at the call site is
// copied no more than needed.
std::shared_ptr<StringList> list_of(std::vector<std::string> items) {
  return std::make_shared<StringList>(std::move(items));
}

// Copies the items out for comparison. The object must be a StringList, since the result of the
// cast is used directly.
std::vector<std::string> strings(const std::shared_ptr<Object>& list) {
  return std::dynamic_pointer_cast<StringList>(list)->items();
}

// Root of a small registered hierarchy for the of_type() test. Each class overrides get_type(),
// because the run-time type of an item is asked through that virtual method.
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
    // Animal is named as the parent here as well as in the C++ base list; the registered type
    // learns its ancestor from this argument.
    static const Type type = ClassBuilder<Dog, Animal>("EnumerableTestDog").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

class Rock : public Object {
 public:
  static Type static_type() {
    // Shares no ancestor with Animal below Object, so no Animal can be a Rock.
    static const Type type = ClassBuilder<Rock>("EnumerableTestRock").build();
    return type;
  }
  Type get_type() const override { return static_type(); }
};

TEST(EnumerableTest, WhereRunsItsPredicateOnlyWhenIteratedOncePerItem) {
  auto list = list_of({"a", "bb", "c"});
  int calls = 0;
  // The counter is captured by reference and has to outlive the view, which runs this predicate
  // later and not in where().
  Strings view = Strings(list).where([&calls](const std::string& s) {
    ++calls;
    return s.size() == 1;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(view.to_vector(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(view.to_vector(), (std::vector<std::string>{"a", "c"}));
  // The second pass calls the predicate for all three items again, 3 + 3 = 6, so results are not
  // cached. A predicate with side effects repeats them on each pass.
  EXPECT_EQ(calls, 6);
}

TEST(EnumerableTest, RunTimeViewsAreLazyToo) {
  auto list = list_of({"a", "bb"});
  int calls = 0;
  auto e = std::make_shared<Enumerable>(list);
  // The element type is passed explicitly because a function from Value to Value does not reveal
  // what it produces.
  auto selected = e->select(type_of<int>(), [&calls](const Value& v) {
    ++calls;
    return Value::from_int(static_cast<int>(v.get_string_or_empty().size()));
  });
  auto filtered = selected->where([](const Value& v) { return v.get_int() > 1; });
  EXPECT_EQ(calls, 0);
  // Filtering keeps the element type of its source, here the int that select() announced.
  EXPECT_EQ(filtered->element_type(), type_of<int>());
  std::vector<Value> values = filtered->to_array();
  // Must hold before values[0] is read. Lengths 1 and 2 go in and only 2 passes the filter.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], Value::from_int(2));
  // Both items were mapped once each, including the one the filter then dropped.
  EXPECT_EQ(calls, 2);
}

TEST(EnumerableTest, ViewsShowLaterChangesOfTheirSource) {
  auto list = list_of({"a"});
  Strings view = Strings(list).where([](const std::string&) { return true; });
  // The view is already built at this point, yet "b" appears in it, because items are fetched from
  // the list on each pass.
  list->add("b");
  EXPECT_EQ(view.to_vector(), (std::vector<std::string>{"a", "b"}));
}

TEST(EnumerableTest, IteratorOutlivesTheViewItCameFrom) {
  auto list = list_of({"a", "bb", "c"});
  std::unique_ptr<Gee::Iterator> it;
  {
    // The inner block destroys the view before its iterator is used.
    Strings view = Strings(list).where([](const std::string& s) { return s.size() == 1; });
    it = view.enumerable()->iterator();
  }
  // Drops the test's own reference too, so from here on the iterator alone has to keep both the
  // list and the predicate alive. An iterator holding plain pointers to either would read freed
  // memory.
  list.reset();
  std::vector<std::string> seen;
  while (it->next()) seen.push_back(*it->get_if<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
}

TEST(EnumerableTest, ToListSharesOnlyAWrappedList) {
  auto list = list_of({"b", "a"});
  auto plain = std::make_shared<Enumerable>(list);
  // Pointer equality: an Enumerable placed directly on a list returns that list.
  EXPECT_EQ(plain->to_list(), list);
  std::dynamic_pointer_cast<StringList>(plain->to_list())->add("c");
  EXPECT_EQ(list->size(), 3);

  // Even a filter that lets everything through breaks the link to the source list, so the caller
  // receives a separate copy.
  auto all = plain->where([](const Value&) { return true; });
  EXPECT_NE(all->to_list(), list);
  EXPECT_EQ(strings(all->to_list()), (std::vector<std::string>{"b", "a", "c"}));

  Strings sorted = Strings(list).sort([](const auto& x, const auto& y) { return x.compare(y); });
  // Both calls give one list, because the sorted items are stored once and shared.
  EXPECT_EQ(sorted.to_list(), sorted.to_list());
  EXPECT_EQ(sorted.to_list()->to_vector(), (std::vector<std::string>{"a", "b", "c"}));

  auto set = std::make_shared<Gee::HashSet<std::string>>();
  set->add("z");
  set->add("y");
  auto over_set = std::make_shared<Enumerable>(set);
  EXPECT_EQ(over_set->to_collection(), set);
  // The set cannot serve as a list, so an array list is filled from it, in the order in which the
  // set yields its items.
  EXPECT_EQ(over_set->to_list()->get_type().name(), "GeeArrayList");
  EXPECT_EQ(strings(over_set->to_list()), (std::vector<std::string>{"z", "y"}));
}

TEST(EnumerableTest, EmptySequenceIsSharedPerElementType) {
  auto a = Enumerable::empty(type_of<std::string>());
  auto b = Strings::empty().enumerable();
  // There is one empty object per element type, whichever interface asks for it.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Enumerable::empty(type_of<int>()));
  // The sequence is shared but its lists are not, since a list can be changed by whoever receives
  // it.
  EXPECT_NE(a->to_list(), a->to_list());
  EXPECT_EQ(a->to_list()->get_type().name(), "GeeArrayList");
  EXPECT_EQ(a->to_collection(), a->to_collection());
  EXPECT_FALSE(a->any());
  EXPECT_EQ(a->size(), 0);
}

TEST(EnumerableTest, EmptyListGivesNeutralResults) {
  auto list = list_of({});
  auto e = std::make_shared<Enumerable>(list);
  // An empty source yields null values, the caller's default or an empty array, and none of these
  // calls throws.
  EXPECT_FALSE(e->any());
  EXPECT_EQ(e->size(), 0);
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
  // The default replaces the leading null. It is not passed over in favour of "x", which is the
  // second item.
  EXPECT_EQ(e->first_or_default(Value::from_string("d")), Value::from_string("d"));
  EXPECT_EQ(e->last_or_default(Value::from_string("d")), Value::from_string("x"));
  EXPECT_EQ(TypedEnumerable<Nullable>(list).first_or_default("d"), Nullable("d"));
  EXPECT_EQ(e->first(), Value::null_string());
  EXPECT_EQ(e->last(), Value::from_string("x"));
}

TEST(EnumerableTest, SortIsStableAndDetachedFromItsSource) {
  auto list = list_of({"b2", "a1", "b1", "a2"});
  // Compares first letters alone, so "a1" and "a2" are equal to the sort and their order can show
  // whether it is stable. As with compare(), the sign of the result gives the order.
  auto by_letter = [](const std::string& x, const std::string& y) { return int(x[0]) - int(y[0]); };
  Strings sorted = Strings(list).sort(by_letter);
  // Added after sort() but before the first read. Its absence below shows that sort() takes its
  // own copy at the call, unlike a filtered view.
  list->add("a0");
  // The equal pairs keep their source order: a1 before a2, and b2 before b1.
  EXPECT_EQ(sorted.to_vector(), (std::vector<std::string>{"a1", "a2", "b2", "b1"}));

  auto run_time = std::make_shared<Enumerable>(list)->sort([](const Value& x, const Value& y) {
    return int(x.get_string_or_empty()[0]) - int(y.get_string_or_empty()[0]);
  });
  // This sort began after the addition, so "a0" is present, and it follows a1 and a2 because it
  // came last in the source.
  EXPECT_EQ(strings(run_time->to_list()), (std::vector<std::string>{"a1", "a2", "a0", "b2", "b1"}));
}

// Counts the iterations it starts, to show when a concatenation reaches its second part.
class CountingIterable : public Gee::Iterable {
 public:
  explicit CountingIterable(std::shared_ptr<StringList> list) : list_(std::move(list)) {}
  // Passes on the list's item kind, so the wrapper presents itself as a sequence of the same
  // strings.
  const Gee::ItemKind& item_kind() const override { return list_->item_kind(); }
  std::unique_ptr<Gee::Iterator> iterator() const override {
    ++started;
    return list_->iterator();
  }
  // Mutable because iterator() is const but still has to count.
  mutable int started = 0;

 private:
  std::shared_ptr<StringList> list_;
};

TEST(EnumerableTest, ConcatStartsTheSecondPartOnlyAfterTheFirst) {
  auto list = list_of({"a", "b"});
  // The same list serves as both parts, which works because each part gets an iterator of its own.
  Strings twice = Strings(list).concat(Strings(list));
  EXPECT_EQ(twice.to_vector(), (std::vector<std::string>{"a", "b", "a", "b"}));

  auto other = std::make_shared<CountingIterable>(list_of({"c"}));
  Strings joined = Strings(list).concat(other);
  auto it = joined.begin();
  EXPECT_EQ(*it, "a");
  ++it;
  EXPECT_EQ(*it, "b");
  // The joined sequence stands on the last item of the first part, and the second has not been
  // started. The next step finds the first part exhausted and starts it exactly once.
  EXPECT_EQ(other->started, 0);
  ++it;
  EXPECT_EQ(*it, "c");
  EXPECT_EQ(other->started, 1);
}

TEST(EnumerableTest, OfTypeKeepsItemsOfTheTypeInOrder) {
  auto dog1 = std::make_shared<Dog>();
  auto dog2 = std::make_shared<Dog>();
  using Animals = Gee::ArrayList<std::shared_ptr<Animal>>;
  // Holds two dogs, a plain animal and a null, so the filter has to deal with a wrong type and
  // with no object at all.
  auto animals = std::make_shared<Animals>(
      std::vector<std::shared_ptr<Animal>>{dog1, std::make_shared<Animal>(), nullptr, dog2});
  auto e = std::make_shared<Enumerable>(animals);

  // Asking for the element type or one of its ancestors returns the same sequence, nulls included,
  // because there is nothing to sort out.
  EXPECT_EQ(e->of_type(Animal::static_type()), e);
  EXPECT_EQ(e->of_type(Object::static_type()), e);
  auto rocks = e->of_type(Rock::static_type());
  // The two types are unrelated, so no item could match and the shared empty sequence for Rock is
  // returned instead of a filtering view.
  EXPECT_EQ(rocks, Enumerable::empty(Rock::static_type()));
  EXPECT_EQ(rocks, e->of_type(Rock::static_type()));

  auto dogs = TypedEnumerable<std::shared_ptr<Animal>>(animals).of_type<std::shared_ptr<Dog>>();
  EXPECT_EQ(dogs.to_vector(), (std::vector<std::shared_ptr<Dog>>{dog1, dog2}));
  // The sequence still reports Animal although its items are handed out as Dog pointers, so code
  // must not read the filter type from element_type().
  EXPECT_EQ(dogs.element_type(), Animal::static_type());

  auto names = std::make_shared<Enumerable>(list_of({"x"}));
  EXPECT_EQ(names->of_type(type_of<std::string>()), names);
  EXPECT_FALSE(names->of_type(type_of<int>())->any());
}

TEST(EnumerableTest, SelectMapsEachItemInOrder) {
  Strings names = Strings::from_vector({"ab", "c"});
  TypedEnumerable<int> lengths =
      names.select<int>([](const std::string& s) { return static_cast<int>(s.size()); });
  EXPECT_EQ(lengths.element_type(), type_of<int>());
  EXPECT_EQ(lengths.to_vector(), (std::vector<int>{2, 1}));
  EXPECT_EQ(lengths.first(), 2);
  EXPECT_EQ(lengths.last(), 1);
  EXPECT_EQ(lengths.size(), 2);
  int sum = 0;
  // Returning true asks for the next item, so both are visited and the sum is 2 + 1 = 3.
  EXPECT_TRUE(lengths.for_all([&sum](int n) {
    sum += n;
    return true;
  }));
  EXPECT_EQ(sum, 3);
  EXPECT_FALSE(lengths.for_all([](int) { return false; }));
}

TEST(EnumerableTest, UnfoldYieldsUntilTheFunctionEnds) {
  int n = 0;
  // An empty optional ends the sequence and is not itself an item. The counter lives outside the
  // function, so after 0, 1 and 2 it stays at 3.
  auto counting = TypedEnumerable<int>::unfold([&n]() -> std::optional<int> {
    if (n >= 3) return std::nullopt;
    return n++;
  });
  EXPECT_EQ(counting.to_vector(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(counting.element_type(), type_of<int>());
}

TEST(EnumerableTest, RegisteredWithItsElementTypeProperty) {
  auto e = std::make_shared<Enumerable>(list_of({}));
  EXPECT_EQ(e->get_type().name(), "QuilloryEnumerable");
  EXPECT_TRUE(e->get_type().is_a(Gee::Iterable::static_type()));
  // The element type comes from the list's declared kind and not from its items, so an empty list
  // reports it as well.
  EXPECT_EQ(e->get_property("element-type"), Value::from_gtype(type_of<std::string>()));
}

}  // namespace
