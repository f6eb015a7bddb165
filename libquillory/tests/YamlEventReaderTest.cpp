/*
 * Drives EventReader over short literal YAML texts and pins down where it stands after each call.
 * A reader starts before the first event; move_next steps through the stream, while
 * ensure_document_context goes straight to the root node's first event, the starting point for the
 * tests of get and skip. The later tests cover the edges: an alias, a parse failure part way
 * through, and a text that holds no document.
 */
#include <gtest/gtest.h>

#include "libquillory/Yaml/Events/AnchorAlias.h"
#include "libquillory/Yaml/Events/EventReader.h"
#include "libquillory/Yaml/Events/MappingStart.h"
#include "libquillory/Yaml/Events/Scalar.h"
#include "libquillory/YamlError.h"

using namespace Quillory;
using namespace Quillory::Yaml::Events;

TEST(YamlEventReader, MovesThroughEveryEventOfAOneLineMapping) {
  const std::string yaml = "a: 1\n";
  EventReader reader(yaml);
  // Before the first move the current event is a NO_EVENT placeholder rather than null, so
  // get_current() can be dereferenced at once.
  EXPECT_EQ(reader.get_current()->get_event_type(), EventType::NO_EVENT);
  std::vector<std::string> seen;
  while (reader.move_next()) seen.push_back(reader.get_current()->to_string());
  EXPECT_EQ(seen, (std::vector<std::string>{"[StreamStart]", "[DocumentStart]", "[MappingStart]",
                                            "[Scalar, value: a]", "[Scalar, value: 1]",
                                            "[MappingEnd]", "[DocumentEnd]", "[StreamEnd]"}));
  // Moving past the end returns false and leaves the reader on StreamEnd.
  EXPECT_FALSE(reader.move_next());
  EXPECT_EQ(reader.get_current()->get_event_type(), EventType::STREAM_END);
}

// As for the document reader: short text lies in the temporary itself, long text on the heap.
TEST(YamlEventReader, AReaderMadeFromATemporaryStringReadsThatText) {
  for (const std::size_t length : {std::size_t{3}, std::size_t{4000}}) {
    const std::string value(length, 'v');
    // The temporary is destroyed at the end of this statement, before any event is asked for, so
    // the reads below work only if the reader keeps the text alive itself.
    EventReader reader(value + "\n");
    reader.ensure_document_context();
    auto scalar = reader.get<Scalar>();
    ASSERT_TRUE(scalar) << length;
    EXPECT_EQ(scalar->get_value(), value);
  }
}

TEST(YamlEventReader, GetTakesTheRightKindAndMovesOn) {
  const std::string yaml = "a: 1\n";
  EventReader reader(yaml);
  reader.ensure_document_context();
  ASSERT_TRUE(reader.get<MappingStart>());
  // The get above returned the mapping start and moved on, so the current event is now the key.
  auto key = reader.get<Scalar>();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->get_value(), "a");
  // A base class of the current event's class is accepted as well.
  EXPECT_TRUE(reader.get<NodeEvent>());
}

TEST(YamlEventReader, GetOfTheWrongKindFailsWithoutMoving) {
  const std::string yaml = "a: 1\n";
  EventReader reader(yaml);
  reader.ensure_document_context();
  // Steps from the mapping start to the scalar a, which makes a request for a MappingStart the
  // wrong one.
  reader.move_next();
  try {
    reader.get<MappingStart>();
    FAIL() << "get succeeded";
  } catch (const YamlError& error) {
    EXPECT_EQ(error.code(), YamlError::UNEXPECTED_EVENT);
    const std::string message = error.what();
    // rfind with position 0 can match only at the very start, so this checks the message's prefix
    // and leaves the index after it open.
    EXPECT_EQ(message.rfind("Expected 'QuilloryYamlEventsMappingStart' got "
                            "'QuilloryYamlEventsScalar' (index:",
                            0),
              0u)
        << message;
    EXPECT_NE(message.find("\nContext: '"), std::string::npos) << message;
  }
  EXPECT_EQ(reader.get_current()->to_string(), "[Scalar, value: a]");
}

TEST(YamlEventReader, SkipPassesAWholeNode) {
  const std::string yaml = "a: [1, 2]\nb: 3\n";
  EventReader reader(yaml);
  reader.ensure_document_context();
  ASSERT_EQ(reader.get_current()->get_event_type(), EventType::MAPPING_START);
  // The nested sequence must be passed along with its parent: depth runs 1 at the mapping, 2
  // inside the list, back to 1, then 0, and the reader stops on the event after that.
  reader.skip();
  EXPECT_EQ(reader.get_current()->get_event_type(), EventType::DOCUMENT_END);
}

TEST(YamlEventReader, SkipOnAScalarPassesOneEvent) {
  const std::string yaml = "a: [1, 2]\n";
  EventReader reader(yaml);
  reader.ensure_document_context();
  // Moves onto the key a. Skipping it passes that one event, while the next skip passes the list
  // with both its items.
  reader.move_next();
  reader.skip();
  EXPECT_EQ(reader.get_current()->get_event_type(), EventType::SEQUENCE_START);
  reader.skip();
  EXPECT_EQ(reader.get_current()->get_event_type(), EventType::MAPPING_END);
}

TEST(YamlEventReader, DocumentContextOfAOneWordTextIsItsScalar) {
  const std::string yaml = "x";
  EventReader reader(yaml);
  reader.ensure_document_context();
  EXPECT_EQ(reader.get_current()->to_string(), "[Scalar, value: x]");
}

TEST(YamlEventReader, AliasCarriesTheParsedAnchor) {
  const std::string yaml = "a: &x 1\nb: *x\n";
  EventReader reader(yaml);
  std::shared_ptr<AnchorAlias> alias;
  // Testing alias first stops the loop while the reader is still on the alias; move_next ends it
  // if none turns up.
  while (!alias && reader.move_next()) {
    alias = std::dynamic_pointer_cast<AnchorAlias>(reader.get_current());
  }
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->get_anchor(), "x");
}

TEST(YamlEventReader, AReadLoopEndsAfterAParseFailure) {
  const std::string yaml = "a: 1\n  b: 2\n";
  EventReader reader(yaml);
  int moves = 0;
  bool failed = false;
  try {
    while (reader.move_next()) ++moves;
  } catch (const YamlError& error) {
    failed = true;
    EXPECT_EQ(error.code(), YamlError::PARSE);
  }
  EXPECT_TRUE(failed);
  // Once parsing has failed, further moves return false instead of throwing again, and skip
  // returns rather than waiting for an end event that cannot come.
  EXPECT_FALSE(reader.move_next());
  EXPECT_FALSE(reader.move_next());
  reader.skip();
  EXPECT_LT(moves, 10);
}

TEST(YamlEventReader, EnsureDocumentStartOnAStreamWithoutDocumentFails) {
  const std::string yaml = "# nothing here\n";
  EventReader reader(yaml);
  // A text of comments alone parses to a stream start and a stream end, so there is no document
  // start to reach.
  EXPECT_THROW(reader.ensure_document_start(), YamlError);
}
