/*
 * Builds node trees, writes them with DocumentWriter and compares the text byte for byte, in
 * places reading it back to check that nothing is lost. Small helpers make the nodes, and write
 * wraps a root in an implicit Document and returns its text. Output order follows the creation of
 * nodes, not their insertion, so the order in which a test makes them is part of what it checks.
 * Tests that write through a DocumentWriter of their own flush it before they take the text.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"
#include "libquillory/YamlError.h"

using namespace Quillory;
using namespace Quillory::Yaml;

namespace {

// The scalars the node builder makes.
std::shared_ptr<ScalarNode> value(const std::string& text,
                                  const char* tag = Constants::Tag::get_STR()) {
  // The implicit flags and the style are left to the constructor's defaults. With them, text that
  // can stand plain is written bare, and text that needs quotes gets a ! before it.
  return std::make_shared<ScalarNode>(std::nullopt, tag, text);
}

std::shared_ptr<ScalarNode> null_value() {
  // Both implicit flags are false, so the tag has to be written out and the value appears as
  // !!null.
  return std::make_shared<ScalarNode>(std::nullopt, Constants::Tag::get_NULL(), "", false, false,
                                      ScalarStyle::PLAIN);
}

// Each key is made just before its value, as the builder does.
template <class MakeValue>
void add(MappingNode& mapping, const std::string& key, MakeValue make_value) {
  // The key must exist before make_value runs. A finished value passed as an argument would be
  // created before the key, and the writer's order depends on creation; hence the callable.
  auto key_node = value(key);
  mapping.set(key_node, make_value());
}

std::shared_ptr<MappingNode> demo_game() {
  auto root = std::make_shared<MappingNode>();
  add(*root, "name", [] { return value("Demo Game"); });
  add(*root, "note", [] { return value("Note: needs a keyboard"); });
  add(*root, "city", [] { return value("Caf\xc3\xa9"); });
  add(*root, "clock", [] { return value("600", Constants::Tag::get_INT()); });
  add(*root, "enabled", [] { return value("true", Constants::Tag::get_BOOL()); });
  add(*root, "missing", [] { return null_value(); });
  add(*root, "extensions", [] {
    auto sequence = std::make_shared<SequenceNode>();
    sequence->add(value("smc"));
    sequence->add(value("sfc"));
    return sequence;
  });
  add(*root, "nested", [] {
    auto nested = std::make_shared<MappingNode>();
    add(*nested, "depth", [] { return value("2", Constants::Tag::get_INT()); });
    return nested;
  });
  add(*root, "none", [] { return std::make_shared<SequenceNode>(); });
  return root;
}

// note is quoted because a plain scalar cannot hold a colon followed by a space. city is in double
// quotes because the character U+00E9 is written as the escape \xE9, and that escape works in
// double quotes alone. The int and bool values carry their tags in the nodes but are written
// without them. List items stand at the same indentation as their key.
const char* const demo_game_text =
    "name: Demo Game\n"
    "note: ! 'Note: needs a keyboard'\n"
    "city: ! \"Caf\\xE9\"\n"
    "clock: 600\n"
    "enabled: true\n"
    "missing: !!null\n"
    "extensions:\n"
    "- smc\n"
    "- sfc\n"
    "nested:\n"
    "  depth: 2\n"
    "none: []\n";

std::string write(const std::shared_ptr<Node>& root) {
  // true makes the document implicit, so the text does not begin with a --- marker.
  return DocumentWriter::write_to_string(Document(root, true));
}

}  // namespace

TEST(YamlDocumentWriter, WritesTheGameExampleByteForByte) {
  EXPECT_EQ(write(demo_game()), demo_game_text);
}

TEST(YamlDocumentWriter, ReadingAndWritingAgainGivesTheSameText) {
  const std::string text = demo_game_text;
  DocumentReader reader(text);
  // This holds only if the reader keeps the ! tags, the quoting styles and the empty !!null for
  // the writer to repeat.
  EXPECT_EQ(write(reader.read_document()->get_root()), text);
}

TEST(YamlDocumentWriter, EmptyStringIsAnEmptyPlainValue) {
  auto root = std::make_shared<MappingNode>();
  add(*root, "empty", [] { return value(""); });
  add(*root, "after", [] { return value("x"); });
  // An empty string leaves nothing after the colon, not even a space, unlike null_value(), which
  // shows its tag.
  EXPECT_EQ(write(root), "empty:\nafter: x\n");
}

TEST(YamlDocumentWriter, MappingWithoutEntriesIsWrittenInFlowStyle) {
  // Block style has no way to show a mapping without entries.
  EXPECT_EQ(write(std::make_shared<MappingNode>()), "{}\n");
}

TEST(YamlDocumentWriter, KeyOrderFollowsKeyCreationNotSetOrder) {
  auto first = value("first");
  auto second = value("second");
  auto root = std::make_shared<MappingNode>();
  // The value "2" is created before "1", against the order of the keys, so the result shows that
  // the key decides the place of a pair.
  root->set(second, value("2"));
  root->set(first, value("1"));
  EXPECT_EQ(write(root), "first: 1\nsecond: 2\n");
}

TEST(YamlDocumentWriter, ItemCreatedEarlierButAddedLaterComesFirst) {
  auto early = value("early");
  auto late = value("late");
  auto sequence = std::make_shared<SequenceNode>();
  sequence->add(late);
  sequence->add(early);
  EXPECT_EQ(write(sequence), "- early\n- late\n");
}

TEST(YamlDocumentWriter, ImplicitMappingIsWrittenWithoutItsTag) {
  // With true as the third argument the tag counts as implicit and stays out of the text, so
  // reading the text back would not restore it.
  auto root = std::make_shared<MappingNode>(std::nullopt, std::string("!Program"), true);
  add(*root, "name", [] { return value("x"); });
  EXPECT_EQ(write(root), "name: x\n");
}

TEST(YamlDocumentWriter, PairWhoseValueWritesNothingIsLeftOutWhole) {
  auto root = std::make_shared<MappingNode>();
  add(*root, "a", [] { return value("1"); });
  // A key written without a value would put the mapping out of step, with the next key taken as
  // the value. Key and value are therefore dropped together: three pairs go in, two come out.
  add(*root, "hole", [] { return Node::get_empty(); });
  add(*root, "b", [] { return value("2"); });
  EXPECT_EQ(write(root), "a: 1\nb: 2\n");
}

TEST(YamlDocumentWriter, SecondDocumentGetsAMarkerAndTheStreamStartsOnce) {
  std::string sb;
  std::string text;
  {
    DocumentWriter writer(sb);
    auto one = std::make_shared<MappingNode>();
    add(*one, "a", [] { return value("1"); });
    auto two = std::make_shared<MappingNode>();
    add(*two, "b", [] { return value("2"); });
    writer.write_document(Document(one, true));
    // This document is implicit too, but without the marker its key would run on in the first
    // mapping.
    writer.write_document(Document(two, true));
    writer.flush();
    // Taken before the writer is released, so that whatever the release adds does not count.
    text = sb;
  }
  EXPECT_EQ(text, "a: 1\n---\nb: 2\n");
}

TEST(YamlDocumentWriter, WriterThatNeverWroteLeavesTheOutputUntouched) {
  std::string sb;
  { DocumentWriter writer(sb); }
  EXPECT_EQ(sb, "");
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  { DocumentWriter writer(file); }
  // A position of 0 shows that the release wrote nothing to the file.
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

TEST(YamlDocumentWriter, FlushOfAWriterThatNeverWroteIsHarmless) {
  std::string sb;
  {
    DocumentWriter writer(sb);
    writer.flush();
  }
  EXPECT_EQ(sb, "");
}

TEST(YamlDocumentWriter, TextTakenAfterFlushIsComplete) {
  std::string sb;
  std::string taken;
  {
    DocumentWriter writer(sb);
    writer.write_document(Document(demo_game(), true));
    writer.flush();
    taken = sb;
  }
  EXPECT_EQ(taken, demo_game_text);
  // The release may add to the text but must not change what was already taken, so only the
  // beginning is compared.
  EXPECT_EQ(sb.substr(0, taken.size()), taken);
}

TEST(YamlDocumentWriter, WritesToAFile) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    DocumentWriter writer(file);
    writer.write_document(Document(demo_game(), true));
    writer.flush();
  }
  std::rewind(file);
  std::string text(4096, '\0');
  // The buffer is larger than the example; fread's count cuts it to what was read.
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  EXPECT_EQ(text, demo_game_text);
}

TEST(YamlDocumentWriter, AnEventLibyamlRefusesFailsTheWriteWithEmitCode) {
  // Values of any bytes are written; a tag is the program's own and must be UTF-8.
  auto root = std::make_shared<MappingNode>();
  add(*root, "bad", [] { return value("x", "!\xff"); });
  std::string sb;
  DocumentWriter writer(sb);
  try {
    writer.write_document(Document(root, true));
    // The refusal may surface at the write or at the flush, so both are inside the try.
    writer.flush();
    FAIL() << "write succeeded";
  } catch (const YamlError& error) {
    EXPECT_EQ(error.code(), YamlError::EMIT);
    EXPECT_EQ(std::string(error.what()).rfind("EventEmitter error: ", 0), 0u);
  }
}

namespace {

std::string all_bytes() {
  std::string bytes;
  // c is an int because an unsigned char could not reach 256 and the loop would not end. The
  // string holds the bytes 1 to 255, without zero.
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// Byte strings that are not UTF-8, and the base64 they are written as where it is short.
struct BytesCase {
  const char* name;
  std::string bytes;
  // Null where the text is too long to spell out: 255 bytes give 340 characters. Such a case is
  // checked by reading back alone.
  const char* base64;
};

// GoogleTest finds this through the namespace of BytesCase and prints the name instead of the raw
// contents of the struct.
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class YamlDocumentWriterBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(YamlDocumentWriterBytes, AreWrittenAsBinaryAndReadBackAsTheSameBytes) {
  const std::string& bytes = GetParam().bytes;
  auto root = std::make_shared<MappingNode>();
  // The same bytes go in as a value, as a key and as a list item, because each of these places
  // must switch to !!binary.
  add(*root, "name", [&] { return value(bytes); });
  add(*root, bytes, [] { return value("key"); });
  add(*root, "list", [&] {
    auto sequence = std::make_shared<SequenceNode>();
    sequence->add(value(bytes));
    sequence->add(value("plain"));
    return sequence;
  });
  const std::string text = write(root);
  if (GetParam().base64 != nullptr) {
    const std::string binary = std::string("!!binary ") + GetParam().base64;
    EXPECT_EQ(text,
              "name: " + binary + "\n" + binary + ": key\nlist:\n- " + binary + "\n- plain\n");
  }

  DocumentReader reader(text);
  const auto document = reader.read_document();
  const auto& pairs = document->get_root()->as_mapping()->pairs();
  // Guards the indexing below, where the pairs are expected in written order: name, the byte key,
  // list.
  ASSERT_EQ(pairs.size(), 3u) << text;
  const auto* read = pairs[0].value->as_scalar();
  EXPECT_EQ(read->get_value(), bytes);
  // Read back as the string scalar it was built as, so writing it again gives the same text.
  EXPECT_EQ(read->get_tag(), Constants::Tag::get_STR());
  EXPECT_TRUE(read->get_is_plain_implicit());
  EXPECT_FALSE(read->get_is_quoted_implicit());
  EXPECT_EQ(pairs[1].key->as_scalar()->get_value(), bytes);
  EXPECT_EQ(pairs[2].value->as_sequence()->items()[0]->as_scalar()->get_value(), bytes);
  // The key is found by its raw bytes, so a program can look it up without knowing that the file
  // holds base64.
  EXPECT_EQ(document->get_root()->as_mapping()->get_scalar(bytes)->as_scalar()->get_value(), "key");
  EXPECT_EQ(write(document->get_root()), text);
}

// "ab\xc3" ends after the lead byte of a two-byte sequence, and "\xc0\xaf" spends two bytes on a
// slash, which needs one. The surrogate would be U+D800, and the case above Unicode U+110000, one
// past the last code point. The final argument turns the case names into test names, so they must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, YamlDocumentWriterBytes,
    ::testing::Values(BytesCase{"Latin1Name", "Jeux \xe9t\xe9", "SmV1eCDpdOk="},
                      BytesCase{"LoneContinuationByte", "\x80", "gA=="},
                      BytesCase{"CutSequence", "ab\xc3", "YWLD"},
                      BytesCase{"Overlong", "\xc0\xaf", "wK8="},
                      // libyaml takes these two as UTF-8 but its reader refuses the file.
                      BytesCase{"Surrogate", "\xed\xa0\x80", "7aCA"},
                      BytesCase{"AboveUnicode", "\xf4\x90\x80\x80", "9JCAgA=="},
                      BytesCase{"EveryByte", all_bytes(), nullptr}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return info.param.name; });

TEST(YamlDocumentWriter, LongScalarsAreFoldedAndReadBackJoined) {
  std::string words;
  // Gives word0 to word29 with single spaces between, 199 characters, well over libyaml's default
  // line width of 80.
  for (int i = 0; i < 30; ++i) words += (i ? " word" : "word") + std::to_string(i);
  auto root = std::make_shared<MappingNode>();
  add(*root, "long", [&] { return value(words); });
  const std::string text = write(root);
  // A break followed by two spaces is a fold with an indented continuation line. Reading turns it
  // back into one space, so the value comes out unchanged.
  EXPECT_NE(text.find("\n  "), std::string::npos) << text;
  DocumentReader reader(text);
  EXPECT_EQ(reader.read_document()
                ->get_root()
                ->as_mapping()
                ->get_scalar("long")
                ->as_scalar()
                ->get_value(),
            words);
}
