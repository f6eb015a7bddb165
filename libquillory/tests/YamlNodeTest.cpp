/*
 * Exercises the node tree that sits above the events: scalars, sequences and mappings built in
 * memory. Nodes take rising ids as they are created, and that order, not the order of adding,
 * decides how items and keys are listed and which of two equal keys is found. Further tests cover
 * ownership of children, refusal of incomplete pairs, and the shared empty objects. The last ones
 * turn nodes into events and back, and check which anchors are accepted.
 */
#include <gtest/gtest.h>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentWriter.h"
#include "libquillory/Yaml/EmptyNode.h"
#include "libquillory/Yaml/Events/Scalar.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"

using namespace Quillory::Yaml;

namespace {

// Every call makes a new node with its own id, so two calls with equal text give two distinct keys
// or items.
std::shared_ptr<ScalarNode> scalar(const std::string& text) {
  return std::make_shared<ScalarNode>(std::nullopt, Constants::Tag::get_STR(), text);
}

std::string text_of(const std::shared_ptr<Node>& node) {
  return node && node->as_scalar() ? node->as_scalar()->get_value() : "<none>";
}

}  // namespace

TEST(YamlNode, IdsRiseInCreationOrderWhateverTheKind) {
  auto first = scalar("a");
  auto second = std::make_shared<MappingNode>();
  auto third = std::make_shared<SequenceNode>();
  // Exactly one apart, so the kinds share one counter and building a mapping or sequence uses up
  // no extra id.
  EXPECT_EQ(second->get_id(), first->get_id() + 1);
  EXPECT_EQ(third->get_id(), second->get_id() + 1);
}

TEST(YamlNode, ItemsFollowCreationOrderNotAddOrder) {
  auto earlier = scalar("earlier");
  auto later = scalar("later");
  SequenceNode sequence;
  // Added in reverse on purpose: the lower id of the earlier node puts it first in items().
  sequence.add(later);
  sequence.add(earlier);
  ASSERT_EQ(sequence.item_count(), 2u);
  EXPECT_EQ(text_of(sequence.items()[0]), "earlier");
  EXPECT_EQ(text_of(sequence.items()[1]), "later");
}

TEST(YamlNode, AddingTheSameNodeTwiceKeepsOneItem) {
  auto item = scalar("x");
  SequenceNode sequence;
  sequence.add(item);
  sequence.add(scalar("y"));
  // Repeats are recognised by node, so this third add changes nothing and the count stays at 2.
  sequence.add(item);
  EXPECT_EQ(sequence.item_count(), 2u);
}

TEST(YamlNode, EmptySequenceHasNoItems) {
  SequenceNode sequence;
  EXPECT_TRUE(sequence.items().empty());
  EXPECT_EQ(sequence.item_count(), 0u);
}

TEST(YamlNode, SequenceFiltersItemsByKind) {
  SequenceNode sequence;
  sequence.add(scalar("a"));
  sequence.add(std::make_shared<MappingNode>());
  sequence.add(std::make_shared<SequenceNode>());
  sequence.add(scalar("b"));
  // The three filters split the four items 2, 1 and 1, with none counted twice.
  EXPECT_EQ(sequence.scalars().size(), 2u);
  EXPECT_EQ(sequence.mappings().size(), 1u);
  EXPECT_EQ(sequence.sequences().size(), 1u);
}

TEST(YamlNode, PairsFollowCreationOrderOfTheKeys) {
  auto first_key = scalar("first");
  auto second_key = scalar("second");
  MappingNode mapping;
  // The second key goes in first, so a listing in order of insertion would fail here.
  mapping.set(second_key, scalar("2"));
  mapping.set(first_key, scalar("1"));
  ASSERT_EQ(mapping.pair_count(), 2u);
  EXPECT_EQ(text_of(mapping.pairs()[0].key), "first");
  EXPECT_EQ(text_of(mapping.pairs()[1].key), "second");
  std::vector<std::string> keys;
  for (const auto& key : mapping.keys()) keys.push_back(text_of(key));
  EXPECT_EQ(keys, (std::vector<std::string>{"first", "second"}));
}

TEST(YamlNode, SettingTheSameKeyTwiceKeepsOneKeyAndTheSecondValue) {
  auto key = scalar("k");
  MappingNode mapping;
  mapping.set(key, scalar("old"));
  // The same key node is used again, so its value is replaced and no second pair appears.
  mapping.set(key, scalar("new"));
  EXPECT_EQ(mapping.pair_count(), 1u);
  EXPECT_EQ(text_of(mapping.get(*key)), "new");
}

TEST(YamlNode, SetScalarTwiceMakesTwoKeysAndGetScalarAnswersTheEarlier) {
  MappingNode mapping;
  mapping.set_scalar("k", scalar("earlier"));
  // set_scalar makes a new key node on each call, so equal text does not overwrite. Both pairs
  // stay, and the lookup by text answers with the key that was created first.
  mapping.set_scalar("k", scalar("later"));
  EXPECT_EQ(mapping.pair_count(), 2u);
  EXPECT_EQ(text_of(mapping.get_scalar("k")), "earlier");
}

TEST(YamlNode, GetScalarWithoutMatchingKeyIsNull) {
  MappingNode mapping;
  mapping.set_scalar("a", scalar("1"));
  EXPECT_EQ(mapping.get_scalar("b"), nullptr);
  // "1" is present only as a value; the lookup compares keys alone.
  EXPECT_EQ(mapping.get_scalar("1"), nullptr);
}

TEST(YamlNode, KeysOfAnotherMappingAreNotFound) {
  auto key = scalar("k");
  MappingNode one;
  MappingNode other;
  one.set(key, scalar("v"));
  EXPECT_TRUE(one.has_key(*key));
  // The key belongs to a pair in one mapping only. Being used as a key elsewhere must not make it
  // visible here.
  EXPECT_FALSE(other.has_key(*key));
  EXPECT_EQ(other.get(*key), nullptr);
}

TEST(YamlNode, SameKeyNodeInTwoMappingsKeepsOneValueEach) {
  auto key = scalar("k");
  MappingNode one;
  MappingNode other;
  one.set(key, scalar("1"));
  // The value has to be stored per mapping; if it were tied to the key node alone, this second set
  // would replace the "1" of the first mapping.
  other.set(key, scalar("2"));
  EXPECT_EQ(text_of(one.get(*key)), "1");
  EXPECT_EQ(text_of(other.get(*key)), "2");
}

TEST(YamlNode, PairWithoutValueIsRefusedWhole) {
  MappingNode mapping;
  // A key without a value is dropped entirely and not kept as half a pair, so code that walks the
  // pairs meets no null from these calls.
  mapping.set(scalar("orphan"), nullptr);
  mapping.set(nullptr, scalar("orphan value"));
  mapping.set_scalar("orphan", nullptr);
  EXPECT_EQ(mapping.pair_count(), 0u);
  EXPECT_FALSE(mapping.get_scalar("orphan"));
}

TEST(YamlNode, ChildrenLiveAsLongAsTheirParent) {
  std::weak_ptr<Node> watch;
  {
    auto mapping = std::make_shared<MappingNode>();
    auto value = scalar("v");
    watch = value;
    mapping->set_scalar("k", value);
    // After this the mapping holds the only strong reference, since watch is weak. The value must
    // outlive this line and go when the mapping does at the end of the block, which a reference
    // cycle would prevent.
    value.reset();
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

TEST(YamlNode, CanonicalRules) {
  struct Case {
    bool plain;
    bool quoted;
    bool canonical;
  };
  // Goes through all four flag combinations; only the one with both flags off is canonical.
  for (const Case& c : {Case{false, false, true}, Case{true, false, false},
                        Case{false, true, false}, Case{true, true, false}}) {
    ScalarNode node(std::nullopt, std::nullopt, "x", c.plain, c.quoted);
    EXPECT_EQ(node.get_is_canonical(), c.canonical) << c.plain << c.quoted;
  }
  EXPECT_TRUE(SequenceNode(std::nullopt, std::nullopt, false).get_is_canonical());
  EXPECT_FALSE(SequenceNode(std::nullopt, std::nullopt, true).get_is_canonical());
  EXPECT_TRUE(MappingNode(std::nullopt, std::nullopt, false).get_is_canonical());
  EXPECT_FALSE(MappingNode(std::nullopt, std::nullopt, true).get_is_canonical());
  EXPECT_FALSE(Node::get_empty()->get_is_canonical());
  EXPECT_FALSE(ScalarNode::get_empty()->get_is_canonical());
}

TEST(YamlNode, KindsAndCasts) {
  auto node = std::shared_ptr<Node>(scalar("x"));
  EXPECT_EQ(node->get_node_type(), NodeType::SCALAR);
  EXPECT_NE(node->as_scalar(), nullptr);
  EXPECT_EQ(node->as_mapping(), nullptr);
  EXPECT_EQ(node->as_sequence(), nullptr);
  EXPECT_EQ(Node::get_empty()->get_node_type(), NodeType::NONE);
}

TEST(YamlNode, SingletonsAreShared) {
  // Compares addresses, so an equal but separate object would not pass.
  EXPECT_EQ(Node::get_empty().get(), Node::get_empty().get());
  EXPECT_EQ(ScalarNode::get_empty().get(), ScalarNode::get_empty().get());
  EXPECT_EQ(Document::get_empty().get(), Document::get_empty().get());
}

TEST(YamlNode, EmptyScalarWritesAsEmptyPlainScalarAndEmptyDocumentIsImplicit) {
  const auto& empty = ScalarNode::get_empty();
  EXPECT_EQ(empty->get_value(), "");
  EXPECT_FALSE(empty->get_tag());
  EXPECT_FALSE(empty->get_anchor());
  EXPECT_TRUE(Document::get_empty()->get_is_implicit());
  EXPECT_EQ(Document::get_empty()->get_root(), std::shared_ptr<Node>(empty));
  auto mapping = std::make_shared<MappingNode>();
  mapping->set_scalar("k", empty);
  // The empty plain scalar adds nothing after the colon, and the implicit document start adds no
  // marker line, which leaves just "k:" and a newline.
  EXPECT_EQ(DocumentWriter::write_to_string(Document(mapping, true)), "k:\n");
}

TEST(YamlNode, EventDescribesTheNode) {
  // The two implicit flags differ, so swapping them on the way into the event would be noticed.
  ScalarNode node(std::string("a1"), std::string("!t"), "v", false, true,
                  ScalarStyle::DOUBLE_QUOTED);
  auto event = std::dynamic_pointer_cast<Events::Scalar>(node.get_event());
  ASSERT_TRUE(event);
  EXPECT_EQ(event->get_anchor(), "a1");
  EXPECT_EQ(event->get_tag(), "!t");
  EXPECT_EQ(event->get_value(), "v");
  EXPECT_FALSE(event->get_is_plain_implicit());
  EXPECT_TRUE(event->get_is_quoted_implicit());
  EXPECT_EQ(event->get_style(), ScalarStyle::DOUBLE_QUOTED);
  auto back = ScalarNode::from_event(*event);
  EXPECT_EQ(back->get_value(), "v");
  EXPECT_EQ(back->get_anchor(), "a1");
}

TEST(YamlNode, TheEventOfBytesThatAreNotUtf8IsTheirBinaryForm) {
  // The byte e9 opens a multi-byte UTF-8 sequence that is never completed, so the text is not
  // valid UTF-8 although its tag says string.
  ScalarNode node(std::nullopt, std::string(Constants::Tag::get_STR()), "Caf\xe9");
  auto event = std::dynamic_pointer_cast<Events::Scalar>(node.get_event());
  ASSERT_TRUE(event);
  EXPECT_EQ(event->get_tag(), Constants::Tag::get_BINARY());
  // Base64 of the four bytes: 43 61 66 gives "Q2Fm", and the single e9 left over gives "6Q==".
  EXPECT_EQ(event->get_value(), "Q2Fm6Q==");
  // With both implicit flags off the binary tag has to be written out; without it a reader would
  // take the base64 for ordinary text.
  EXPECT_TRUE(event->get_is_canonical());
  auto back = ScalarNode::from_event(*event);
  EXPECT_EQ(back->get_value(), "Caf\xe9");
  // Reading the event back undoes both changes: the original bytes return, and the tag is the
  // string tag again, not the binary one.
  EXPECT_EQ(back->get_tag(), Constants::Tag::get_STR());
}

TEST(YamlNode, ConformingAnchorsAreAccepted) {
  EXPECT_EQ(ScalarNode(std::string("abc_1-2"), std::nullopt, "x").get_anchor(), "abc_1-2");
  EXPECT_FALSE(MappingNode(std::nullopt).get_anchor());
}

class YamlNodeDeathTest : public ::testing::TestWithParam<const char*> {};

TEST_P(YamlNodeDeathTest, NonConformingAnchorStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SequenceNode(std::string(GetParam())),
               "Node:22: Anchor value must contain alphanumerical characters only");
}

// A space, a dot and an empty text: each breaks the anchor rule in a different way.
INSTANTIATE_TEST_SUITE_P(Anchors, YamlNodeDeathTest, ::testing::Values("a b", "a.b", ""));
