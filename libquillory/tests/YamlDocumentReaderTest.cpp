/*
 * Feeds YAML text to DocumentReader and checks the node trees, messages and error codes that come
 * back. A typical test builds a reader on a local string and calls read_document, which hands out
 * one document per call; read_all_documents drains the stream instead. Failures arrive as
 * YamlError, and parse_failure turns them into a string so that messages can be compared. A reader
 * carries its position and its failure from one call to the next, so the order of reads within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"
#include "libquillory/YamlError.h"

using namespace Quillory;
using namespace Quillory::Yaml;

namespace {

// Gives the message of the first read's failure, or the marker "<no failure>" when the read
// succeeds, so a test can compare with either. The code check is an EXPECT: a wrong code is
// reported and the message still comes back. An exception of another type passes through to the
// calling test.
std::string parse_failure(const std::string& yaml) {
  DocumentReader reader(yaml);
  try {
    reader.read_document();
  } catch (const YamlError& error) {
    EXPECT_EQ(error.code(), YamlError::PARSE);
    return error.what();
  }
  return "<no failure>";
}

// nested(2) gives "[[x]]" and a line break. levels must not be negative, since the cast would turn
// it into a huge count.
std::string nested(int levels) {
  return std::string(static_cast<std::size_t>(levels), '[') + "x" +
         std::string(static_cast<std::size_t>(levels), ']') + "\n";
}

std::vector<std::string> scalar_keys(const Node& node) {
  std::vector<std::string> keys;
  for (const auto& key : node.as_mapping()->scalar_keys()) keys.push_back(key->get_value());
  return keys;
}

}  // namespace

TEST(YamlDocumentReader, ReadsMappingKeysInFileOrder) {
  const std::string yaml = "a: 1\nb: [x, y]\n";
  DocumentReader reader(yaml);
  auto document = reader.read_document();
  EXPECT_TRUE(document->get_is_implicit());
  const auto& root = *document->get_root();
  ASSERT_EQ(root.get_node_type(), NodeType::MAPPING);
  EXPECT_EQ(scalar_keys(root), (std::vector<std::string>{"a", "b"}));
  auto b = root.as_mapping()->get_scalar("b");
  // Stops the test before the lines below dereference a missing key or a value of another kind.
  ASSERT_TRUE(b && b->as_sequence());
  EXPECT_EQ(b->as_sequence()->get_style(), SequenceStyle::FLOW);
  ASSERT_EQ(b->as_sequence()->item_count(), 2u);
  EXPECT_EQ(b->as_sequence()->items()[0]->as_scalar()->get_value(), "x");
  EXPECT_EQ(b->as_sequence()->items()[1]->as_scalar()->get_value(), "y");
}

// A temporary's text is gone at the end of the statement that makes the reader: short text lies
// in the string object itself, long text on the heap.
TEST(YamlDocumentReader, AReaderMadeFromATemporaryStringReadsThatText) {
  // The whole text is 7 bytes in the first round and 4004 in the second.
  for (const std::size_t length : {std::size_t{3}, std::size_t{4000}}) {
    const std::string value(length, 'v');
    DocumentReader reader(std::string("k: ") + value + "\n");
    auto document = reader.read_document();
    auto k = document->get_root()->as_mapping()->get_scalar("k");
    ASSERT_TRUE(k && k->as_scalar()) << length;
    EXPECT_EQ(k->as_scalar()->get_value(), value);
  }
}

TEST(YamlDocumentReader, ADocumentMarkerMakesTheDocumentExplicit) {
  const std::string yaml = "---\na: 1\nb: [x, y]\n";
  DocumentReader reader(yaml);
  EXPECT_FALSE(reader.read_document()->get_is_implicit());
}

TEST(YamlDocumentReader, KeepsTagsAndStylesAsParsed) {
  const std::string yaml = "a: ! 'x: y'\nb: !!null\n";
  DocumentReader reader(yaml);
  // The document is a temporary that goes away at the end of this statement; root keeps the tree
  // for the lines below.
  auto root = reader.read_document()->get_root();
  const auto* a = root->as_mapping()->get_scalar("a")->as_scalar();
  EXPECT_EQ(a->get_tag(), "!");
  EXPECT_EQ(a->get_value(), "x: y");
  EXPECT_EQ(a->get_style(), ScalarStyle::SINGLE_QUOTED);
  const auto* b = root->as_mapping()->get_scalar("b")->as_scalar();
  // The shorthand !!null reaches the node as the full tag. With no text after it, the value is
  // empty.
  EXPECT_EQ(b->get_tag(), Constants::Tag::get_NULL());
  EXPECT_EQ(b->get_value(), "");
}

// Every form a YAML text may give a !!binary scalar reads as its bytes; one that is not base64
// is kept as it stands.
struct BinaryCase {
  const char* yaml;
  std::string value;
  std::optional<std::string> tag;
};

TEST(YamlDocumentReader, BinaryScalarsReadAsTheirBytes) {
  const std::string latin1 = "Jeux \xe9t\xe9";
  // A text that decodes becomes an ordinary string with the string tag; one that does not keeps
  // both its text and the binary tag. "SmV1eCDpdOk" has 11 characters, not a multiple of four, and
  // "SmV1=CDpdOk=" has padding in its middle. The block form shows that line breaks inside the
  // base64 are skipped. !binary with one mark is a different, local tag, so its text is left
  // alone.
  const BinaryCase cases[] = {
      {"a: !!binary SmV1eCDpdOk=\n", latin1, Constants::Tag::get_STR()},
      {"a: !!binary |\n  SmV1eCDp\n  dOk=\n", latin1, Constants::Tag::get_STR()},
      {"a: !!binary \"SmV1eCDpdOk=\"\n", latin1, Constants::Tag::get_STR()},
      {"a: !<tag:yaml.org,2002:binary> SmV1eCDpdOk=\n", latin1, Constants::Tag::get_STR()},
      {"a: !!binary Q2Fmw6k=\n", "Caf\xc3\xa9", Constants::Tag::get_STR()},
      {"a: !!binary\n", "", Constants::Tag::get_STR()},
      {"a: !!binary not base64!\n", "not base64!", Constants::Tag::get_BINARY()},
      {"a: !!binary SmV1eCDpdOk\n", "SmV1eCDpdOk", Constants::Tag::get_BINARY()},
      {"a: !!binary SmV1=CDpdOk=\n", "SmV1=CDpdOk=", Constants::Tag::get_BINARY()},
      {"a: !binary SmV1eCDpdOk=\n", "SmV1eCDpdOk=", "!binary"},
  };
  for (const BinaryCase& c : cases) {
    DocumentReader reader(c.yaml);
    const auto document = reader.read_document();
    const auto a = document->get_root()->as_mapping()->get_scalar("a");
    EXPECT_EQ(a->as_scalar()->get_value(), c.value) << c.yaml;
    EXPECT_EQ(a->get_tag(), c.tag) << c.yaml;
  }
}

TEST(YamlDocumentReader, AnchorsAreKeptButAliasesAreRefused) {
  const std::string anchored = "a: &x 1\n";
  DocumentReader reader(anchored);
  auto value = reader.read_document()->get_root()->as_mapping()->get_scalar("a");
  EXPECT_EQ(value->get_anchor(), "x");
  // The alias is refused although its anchor is defined just before it; the message lists what the
  // reader accepts in that place.
  EXPECT_EQ(parse_failure("a: &x 1\nb: *x\n"), "Expected scalar, mapping start, or sequence start");
}

TEST(YamlDocumentReader, ParserFailureNamesProblemOffsetMarkAndContext) {
  EXPECT_EQ(parse_failure("a: 1\n  b: 2\n"),
            "EventParser error: mapping values are not allowed in this context at "
            "0(index:8 line:1 column:3)\nError Context: '(null)'");
}

TEST(YamlDocumentReader, InvalidUtf8InAFileIsAReaderProblemAtItsByteOffset) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("a: b\xff\n", file);
  // Reading starts at the current position, and C requires a reposition between writing and
  // reading the same stream.
  std::rewind(file);
  std::string message;
  {
    // The reader has its own block so that it is gone before the file it reads is closed.
    DocumentReader reader(file);
    try {
      reader.read_document();
    } catch (const YamlError& error) {
      message = error.what();
    }
  }
  std::fclose(file);
  EXPECT_EQ(message.rfind("EventParser error: ", 0), 0u) << message;
  // Here the offset before the bracket carries the position: "a: b" is four bytes, so the bad one
  // is at 4, while the mark stays at zero.
  EXPECT_NE(message.find(" at 4(index:0 line:0 column:0)"), std::string::npos) << message;
}

TEST(YamlDocumentReader, ReadsDocumentsOneAfterAnother) {
  const std::string yaml = "a: 1\n---\nb: 2\n";
  DocumentReader reader(yaml);
  EXPECT_EQ(scalar_keys(*reader.read_document()->get_root()), std::vector<std::string>{"a"});
  EXPECT_EQ(scalar_keys(*reader.read_document()->get_root()), std::vector<std::string>{"b"});
  // A third read finds the end of the stream, which read_document reports as an error and
  // read_all_documents takes as the normal end.
  EXPECT_THROW(reader.read_document(), YamlError);
  DocumentReader all(yaml);
  EXPECT_EQ(all.read_all_documents().size(), 2u);
}

TEST(YamlDocumentReader, AFailureRightAfterTheDocumentFailsTheRead) {
  // The stray bracket comes after the document has ended, yet the first read fails, so
  // read_document looks past the end of the document it returns.
  EXPECT_NE(parse_failure("a: 1\n...\n]\n"), "<no failure>");
}

TEST(YamlDocumentReader, AFailureInsideTheSecondDocumentSparesTheFirst) {
  // The flow sequence of the second document is not closed. Its start marker is sound, so the
  // first document is still delivered and the failure waits for the second read.
  const std::string yaml = "a: 1\n---\nb: [1, 2\n";
  DocumentReader reader(yaml);
  EXPECT_EQ(scalar_keys(*reader.read_document()->get_root()), std::vector<std::string>{"a"});
  EXPECT_THROW(reader.read_document(), YamlError);
}

class YamlDocumentReaderFailure : public ::testing::TestWithParam<std::string> {};

TEST_P(YamlDocumentReaderFailure, EveryReadAfterAFailureFailsWithTheSameMessage) {
  const std::string yaml = GetParam();
  DocumentReader reader(yaml);
  std::string first;
  try {
    reader.read_document();
  } catch (const YamlError& error) {
    first = error.what();
  }
  // first stays empty when the read succeeds, which would leave nothing to compare below.
  ASSERT_FALSE(first.empty());
  for (int i = 0; i < 2; ++i) {
    try {
      reader.read_document();
      FAIL() << "read succeeded";
    } catch (const YamlError& error) {
      EXPECT_EQ(error.code(), YamlError::PARSE);
      EXPECT_EQ(std::string(error.what()), first);
    }
  }
  EXPECT_THROW(reader.read_all_documents(), YamlError);
}

// The texts fail in different places: in libyaml, on an alias, and at the depth limit. The last
// two have a sound document after the broken one, which shows that the reader does not skip ahead
// to it.
INSTANTIATE_TEST_SUITE_P(Texts, YamlDocumentReaderFailure,
                         ::testing::Values("a: 1\n  b: 2\n", "a: &x 1\nb: *x\n---\nc: 3\n",
                                           nested(300) + "---\na: 1\n"));

class YamlDocumentReaderEmpty : public ::testing::TestWithParam<const char*> {};

TEST_P(YamlDocumentReaderEmpty, AStreamWithoutADocumentIsAParseError) {
  EXPECT_NE(parse_failure(GetParam()), "<no failure>");
}

// The first three hold no document; the last two begin one and break off inside a flow sequence or
// a quoted string.
INSTANTIATE_TEST_SUITE_P(Texts, YamlDocumentReaderEmpty,
                         ::testing::Values("", "\n\n", "# only a comment\n", "a: [1,", "a: 'x"));

TEST(YamlDocumentReader, AllDocumentsOfAnEmptyStreamAreNone) {
  const std::string yaml = "# nothing\n";
  DocumentReader reader(yaml);
  EXPECT_TRUE(reader.read_all_documents().empty());
}

TEST(YamlDocumentReader, ReadsNestingUpToTheLimit) {
  const std::string yaml = nested(DocumentReader::MAX_DEPTH);
  DocumentReader reader(yaml);
  auto node = reader.read_document()->get_root();
  int depth = 0;
  // Goes down one bracket per step until it meets the scalar, whose as_sequence() is null.
  while (node->as_sequence()) {
    node = node->as_sequence()->items().front();
    ++depth;
  }
  EXPECT_EQ(depth, DocumentReader::MAX_DEPTH);
}

TEST(YamlDocumentReader, RefusesNestingBeyondTheLimitInsteadOfOverflowingTheStack) {
  // 257 levels is the first depth refused, as the test above reads 256. The far deeper text must
  // give the same message.
  EXPECT_EQ(parse_failure(nested(DocumentReader::MAX_DEPTH + 1)), "Nesting deeper than 256 levels");
  EXPECT_EQ(parse_failure(nested(200000)), "Nesting deeper than 256 levels");
}
