/*
 * Checks when views do their work and what they hold on to. Filtering and mapping are expected to
 * run during iteration, again on each pass, while sorting takes a copy at once. Call counters,
 * changes to the source after a view is built, and a source that counts its iterators make this
 * timing visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EnumerableTestSupport.h"
#include "libquillory/Enumerable.h"

namespace {

using namespace Quillory;
using namespace EnumerableTesting;

// Counts the iterations it starts, to show when a concatenation reaches its second part.
class CountingIterable : public Gee::Iterable {
 public:
  explicit CountingIterable(std::shared_ptr<StringList> list) : list_(std::move(list)) {}
  // Delegates to the list so that joining with a plain string list sees matching items.
  const Gee::ItemKind& item_kind() const override { return list_->item_kind(); }
  std::unique_ptr<Gee::Iterator> iterator() const override {
    ++started;
    return list_->iterator();
  }
  // Public so that a test can read it between two steps, and mutable because iterator() is const.
  mutable int started = 0;

 private:
  std::shared_ptr<StringList> list_;
};

TEST(EnumerableTest, WhereRunsItsPredicateOnlyWhenIteratedOncePerItem) {
  auto list = list_of({"a", "bb", "c"});
  int calls = 0;
  // Runs during to_vector() and not here, so the captured counter must still exist then.
  Strings view = Strings(list).where([&calls](const std::string& s) {
    ++calls;
    return s.size() == 1;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(view.to_vector(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(view.to_vector(), (std::vector<std::string>{"a", "c"}));
  // Three items on each of two passes: nothing is remembered from the first.
  EXPECT_EQ(calls, 6);
}

TEST(EnumerableTest, RunTimeViewsAreLazyToo) {
  auto list = list_of({"a", "bb"});
  int calls = 0;
  auto e = std::make_shared<Enumerable>(list);
  // The result type is given by hand, since the function's signature shows only Value.
  auto selected = e->select(type_of<int>(), [&calls](const Value& v) {
    ++calls;
    return Value::from_int(static_cast<int>(v.get_string_or_empty().size()));
  });
  auto filtered = selected->where([](const Value& v) { return v.get_int() > 1; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(filtered->element_type(), type_of<int>());
  std::vector<Value> values = filtered->to_array();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], Value::from_int(2));
  // The filter pulls each item through the mapping once, which makes two calls although a single
  // item survives.
  EXPECT_EQ(calls, 2);
}

TEST(EnumerableTest, ViewsShowLaterChangesOfTheirSource) {
  auto list = list_of({"a"});
  Strings view = Strings(list).where([](const std::string&) { return true; });
  // Changes the list between building and reading the view; the new item is seen because the view
  // holds no copy.
  list->add("b");
  EXPECT_EQ(view.to_vector(), (std::vector<std::string>{"a", "b"}));
}

TEST(EnumerableTest, IteratorOutlivesTheViewItCameFrom) {
  auto list = list_of({"a", "bb", "c"});
  std::unique_ptr<Gee::Iterator> it;
  {
    Strings view = Strings(list).where([](const std::string& s) { return s.size() == 1; });
    it = view.enumerable()->iterator();
  }
  // View and local list reference are both gone now. The iterator must share ownership of what it
  // reads for the loop below to work.
  list.reset();
  std::vector<std::string> seen;
  while (it->next()) seen.push_back(*it->get_if<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
}

TEST(EnumerableTest, SortIsStableAndDetachedFromItsSource) {
  auto list = list_of({"b2", "a1", "b1", "a2"});
  // Ignores the digit, which then serves to show the order of equal items.
  auto by_letter = [](const std::string& x, const std::string& y) { return int(x[0]) - int(y[0]); };
  Strings sorted = Strings(list).sort(by_letter);
  // Comes too late for the sorted sequence, which copied its items in sort(), but in time for the
  // second sort below.
  list->add("a0");
  EXPECT_EQ(sorted.to_vector(), (std::vector<std::string>{"a1", "a2", "b2", "b1"}));

  auto run_time = std::make_shared<Enumerable>(list)->sort([](const Value& x, const Value& y) {
    return int(x.get_string_or_empty()[0]) - int(y.get_string_or_empty()[0]);
  });
  EXPECT_EQ(strings(run_time->to_list()), (std::vector<std::string>{"a1", "a2", "a0", "b2", "b1"}));
}

TEST(EnumerableTest, ConcatStartsTheSecondPartOnlyAfterTheFirst) {
  auto list = list_of({"a", "b"});
  // Two parts over one list do not disturb each other, as each is iterated separately.
  Strings twice = Strings(list).concat(Strings(list));
  EXPECT_EQ(twice.to_vector(), (std::vector<std::string>{"a", "b", "a", "b"}));

  auto other = std::make_shared<CountingIterable>(list_of({"c"}));
  Strings joined = Strings(list).concat(other);
  auto it = joined.begin();
  EXPECT_EQ(*it, "a");
  ++it;
  EXPECT_EQ(*it, "b");
  // Standing on "b" does not yet start the other source. That happens on the next increment, when
  // the first part has run out.
  EXPECT_EQ(other->started, 0);
  ++it;
  EXPECT_EQ(*it, "c");
  EXPECT_EQ(other->started, 1);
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
  EXPECT_TRUE(lengths.for_all([&sum](int n) {
    sum += n;
    return true;
  }));
  EXPECT_EQ(sum, 3);
  // A single false is enough to make the whole answer false.
  EXPECT_FALSE(lengths.for_all([](int) { return false; }));
}

TEST(EnumerableTest, UnfoldYieldsUntilTheFunctionEnds) {
  int n = 0;
  // Called until it returns an empty optional: 0, 1 and 2 are items, and the fourth call ends the
  // sequence.
  auto counting = TypedEnumerable<int>::unfold([&n]() -> std::optional<int> {
    if (n >= 3) return std::nullopt;
    return n++;
  });
  EXPECT_EQ(counting.to_vector(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(counting.element_type(), type_of<int>());
}

}  // namespace
