/*
 * Checks the event classes against libyaml's own yaml_event_t in both directions: from_raw builds
 * an event object from a raw event, and create_raw_event fills a raw event from an object. Raw
 * events live in a small holder that frees them when the test ends. The remaining tests cover
 * rules of the objects themselves, such as canonical form, marks, nesting and accepted anchors,
 * and two death tests show that a bad anchor ends the process.
 */
#include <gtest/gtest.h>
#include <yaml.h>

#include <numeric>

#include "libquillory/Yaml/Events/AnchorAlias.h"
#include "libquillory/Yaml/Events/DocumentEnd.h"
#include "libquillory/Yaml/Events/DocumentStart.h"
#include "libquillory/Yaml/Events/EmptyEvent.h"
#include "libquillory/Yaml/Events/EventReader.h"
#include "libquillory/Yaml/Events/MappingEnd.h"
#include "libquillory/Yaml/Events/MappingStart.h"
#include "libquillory/Yaml/Events/Scalar.h"
#include "libquillory/Yaml/Events/SequenceEnd.h"
#include "libquillory/Yaml/Events/SequenceStart.h"
#include "libquillory/Yaml/Events/StreamEnd.h"
#include "libquillory/Yaml/Events/StreamStart.h"

using namespace Quillory::Yaml;
using namespace Quillory::Yaml::Events;

namespace {

// Deletes a raw event a test made.
struct Raw {
  // Zeroed, which makes its type YAML_NO_EVENT, so the delete in the destructor has nothing to
  // free if no initialiser filled it.
  yaml_event_t event{};
  ~Raw() { yaml_event_delete(&event); }
};

// libyaml's strings are unsigned and its directive fields are not const, hence both casts. Its
// event initialisers copy the text, so the literals are only read and deleting the event frees the
// copies.
yaml_char_t* text(const char* value) {
  return reinterpret_cast<yaml_char_t*>(const_cast<char*>(value));
}

}  // namespace

TEST(YamlEvents, ScalarFromRawKeepsTheTextBeforeANul) {
  Raw raw;
  // The length 5 counts a, b, the NUL, c and d, so libyaml stores all five bytes; the conversion
  // then reads up to the NUL and yields "ab". The 1 and 0 are the plain and quoted implicit flags.
  ASSERT_TRUE(yaml_scalar_event_initialize(&raw.event, nullptr, nullptr, text("ab\0cd"), 5, 1, 0,
                                           YAML_ANY_SCALAR_STYLE));
  auto scalar = Scalar::from_raw(raw.event);
  ASSERT_TRUE(scalar);
  EXPECT_EQ(scalar->get_value(), "ab");
  EXPECT_TRUE(scalar->get_is_plain_implicit());
  EXPECT_FALSE(scalar->get_tag());
}

TEST(YamlEvents, FromRawOfTheWrongTypeIsNull) {
  Raw raw;
  yaml_stream_end_event_initialize(&raw.event);
  EXPECT_EQ(Scalar::from_raw(raw.event), nullptr);
  EXPECT_EQ(MappingStart::from_raw(raw.event), nullptr);
  EXPECT_EQ(DocumentStart::from_raw(raw.event), nullptr);
  // The matching class does accept the event, so the nulls above come from the type mismatch and
  // not from an unusable raw event.
  EXPECT_NE(StreamEnd::from_raw(raw.event), nullptr);
}

TEST(YamlEvents, CanonicalRules) {
  // A scalar is canonical only if neither implicit flag is set; sequences and mappings have a
  // single flag to check.
  EXPECT_TRUE(Scalar(std::nullopt, std::nullopt, "x", false, false).get_is_canonical());
  EXPECT_FALSE(Scalar(std::nullopt, std::nullopt, "x", true, false).get_is_canonical());
  EXPECT_FALSE(Scalar(std::nullopt, std::nullopt, "x", false, true).get_is_canonical());
  EXPECT_TRUE(SequenceStart(std::nullopt, std::nullopt, false).get_is_canonical());
  EXPECT_FALSE(SequenceStart(std::nullopt, std::nullopt, true).get_is_canonical());
  EXPECT_TRUE(MappingStart(std::nullopt, std::nullopt, false).get_is_canonical());
  EXPECT_FALSE(MappingStart(std::nullopt, std::nullopt, true).get_is_canonical());
}

TEST(YamlEvents, DocumentStartCarriesItsVersionIntoTheRawForm) {
  DocumentStart start(DocumentStart::VersionDirective(1, 1), {}, true);
  Raw raw;
  start.create_raw_event(raw.event);
  ASSERT_EQ(raw.event.type, YAML_DOCUMENT_START_EVENT);
  // An assertion that stops the test, because the next two lines dereference this pointer.
  ASSERT_NE(raw.event.data.document_start.version_directive, nullptr);
  EXPECT_EQ(raw.event.data.document_start.version_directive->major, 1);
  EXPECT_EQ(raw.event.data.document_start.version_directive->minor, 1);
  EXPECT_TRUE(raw.event.data.document_start.implicit);
}

TEST(YamlEvents, DocumentStartFromRawListsTagDirectivesInOrder) {
  yaml_tag_directive_t directives[] = {{text("!a!"), text("tag:a,1:")},
                                       {text("!b!"), text("tag:b,2:")}};
  Raw raw;
  ASSERT_TRUE(
      yaml_document_start_event_initialize(&raw.event, nullptr, directives, directives + 2, 0));
  auto start = DocumentStart::from_raw(raw.event);
  ASSERT_TRUE(start);
  // Stops the test on a wrong count, before the indexing below could run past the list.
  ASSERT_EQ(start->get_tag_directives().size(), 2u);
  EXPECT_EQ(start->get_tag_directives()[0].get_handle(), "!a!");
  EXPECT_EQ(start->get_tag_directives()[1].get_prefix(), "tag:b,2:");
  EXPECT_FALSE(start->get_version());
  EXPECT_FALSE(start->get_is_implicit());
}

TEST(YamlEvents, PlainEventsHaveZeroMarksAndParsedEventsReportTheirs) {
  Raw raw;
  Scalar(std::nullopt, std::nullopt, "x", true, false).create_raw_event(raw.event);
  EXPECT_EQ(raw.event.start_mark.index, 0u);
  EXPECT_EQ(raw.event.end_mark.index, 0u);
  // The object reports no start at all, although its raw form has zeros; a zero raw mark therefore
  // does not tell a made event from one at the start of a text.
  EXPECT_FALSE(Scalar(std::nullopt, std::nullopt, "x", true, false).get_start());

  const std::string yaml = "a: 1\n";
  EventReader reader(yaml);
  reader.ensure_document_context();
  reader.move_next();  // onto the scalar a
  reader.move_next();  // onto the scalar 1
  ASSERT_TRUE(reader.get_current()->get_start());
  // Marks hold index, line and column, all counted from 0. In "a: 1" the characters a, colon and
  // space take 0 to 2, so the 1 starts at 3, and its end mark is one past it at 4.
  EXPECT_EQ(*reader.get_current()->get_start(), Mark(3, 0, 3));
  EXPECT_EQ(*reader.get_current()->get_end(), Mark(4, 0, 4));
}

TEST(YamlEvents, ToStringNamesTheKind) {
  EXPECT_EQ(MappingStart(std::nullopt, std::nullopt, true).to_string(), "[MappingStart]");
  EXPECT_EQ(StreamEnd().to_string(), "[StreamEnd]");
  EXPECT_EQ(Scalar(std::nullopt, std::nullopt, "abc", true, false).to_string(),
            "[Scalar, value: abc]");
}

TEST(YamlEvents, NestingOfAOneKeyMappingBalances) {
  std::vector<std::shared_ptr<Event>> events = {
      std::make_shared<MappingStart>(std::nullopt, std::nullopt, true),
      std::make_shared<Scalar>(std::nullopt, std::nullopt, "k", true, false),
      std::make_shared<Scalar>(std::nullopt, std::nullopt, "v", true, false),
      std::make_shared<MappingEnd>()};
  // The running sum should read 1, 1, 1, 0: the start opens a level, the two scalars leave it
  // alone and the end closes it.
  int depth = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    depth += events[i]->get_nesting_increase();
    // The last event is left out because only there may the depth fall to 0; reaching 0 earlier
    // would make a reader that counts nesting stop inside the node.
    if (i + 1 < events.size()) {
      EXPECT_GE(depth, 1);
    }
  }
  EXPECT_EQ(depth, 0);
}

TEST(YamlEvents, EventTypesAreLibyamls) {
  EXPECT_EQ(StreamStart().get_event_type(), EventType::STREAM_START);
  // The casts compare the numbers themselves, so this fails if an enumerator of EventType drifts
  // from libyaml's value.
  EXPECT_EQ(static_cast<int>(DocumentEnd(true).get_event_type()), YAML_DOCUMENT_END_EVENT);
  EXPECT_EQ(static_cast<int>(AnchorAlias("a").get_event_type()), YAML_ALIAS_EVENT);
  EXPECT_EQ(static_cast<int>(SequenceEnd().get_event_type()), YAML_SEQUENCE_END_EVENT);
  EXPECT_EQ(EmptyEvent().get_event_type(), EventType::NO_EVENT);
  Raw raw;
  EmptyEvent().create_raw_event(raw.event);
  EXPECT_EQ(raw.event.type, YAML_NO_EVENT);
}

TEST(YamlEvents, EmptyValueAndConformingAnchorsAreAccepted) {
  EXPECT_EQ(Scalar(std::nullopt, std::nullopt, "", true, false).get_value(), "");
  // Letters, digits, underscore and hyphen are all allowed in an anchor.
  EXPECT_EQ(Scalar(std::string("a_1-B"), std::nullopt, "x", true, false).get_anchor(), "a_1-B");
}

TEST(YamlEventsDeathTest, NodeEventWithABadAnchorStopsTheProgram) {
  // This style starts the test binary afresh for the child process instead of just forking, which
  // matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Scalar(std::string("a b"), std::nullopt, "x", true, false),
               "NodeEvent:12: Anchor value must contain alphanumerical characters only: a b.");
  // An anchor that is present but empty is refused, unlike std::nullopt, which means no anchor.
  EXPECT_DEATH(MappingStart(std::string(""), std::nullopt, true),
               "NodeEvent:12: Anchor value must contain");
}
