/*
 * Runs maps through the accessor made for their key and value types, with keys and values passed
 * as Value objects. The tests cover the order of the keys, the result for a missing key, and what
 * happens when a key is set twice or has the wrong type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CollectionAccessTesting.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/TreeMap.h"
#include "libquillory/Helpers/IndirectGenerics/Helper.h"
#include "libquillory/testing/ContainerKinds.h"

namespace {

using namespace Quillory;
using namespace CollectionAccessTesting;
using Quillory::Helpers::IndirectGenerics::Helper;

// Both maps get pear, apple, fig. The hash map gives them back as inserted, the tree map sorted.
// One accessor serves both, since it is chosen by the key and value types and not by the kind of
// map.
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

// The three value types have different defaults: a null string, 0 and a null object. The result
// must still carry the map's value type, so a caller can read it without first asking whether the
// key exists.
TEST(CollectionAccessTest, MapGetOfAMissingKeyGivesTheValueTypesDefault) {
  std::shared_ptr<Object> texts = std::make_shared<Gee::HashMap<std::string, Nullable>>();
  std::shared_ptr<Object> numbers = std::make_shared<Gee::HashMap<std::string, int>>();
  std::shared_ptr<Object> items =
      std::make_shared<Gee::TreeMap<std::string, std::shared_ptr<Item>>>();
  // The maps are all held as pointers to Object, which lets one braced list hold the three.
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
  // Setting a again replaces 1 with 3 but leaves the key in first place, so the keys stay a, b.
  EXPECT_TRUE(accessor->set(obj, Value::from_string("a"), Value::from_string("3")));
  EXPECT_EQ(accessor->get_keys(obj), text_values({"a", "b"}));
  EXPECT_EQ(accessor->get(obj, Value::from_string("a")), Value::from_string("3"));
  // An int is not taken as a string key. The failed call adds nothing: after b is unset, a alone
  // is left and the size is 1.
  EXPECT_FALSE(accessor->set(obj, Value::from_int(1), Value::from_string("x")));
  EXPECT_TRUE(accessor->unset(obj, Value::from_string("b")));
  EXPECT_EQ(accessor->size(obj), 1);
}

}  // namespace
