#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "libquillory/Yaml/PlainScalar.h"
#include "libquillory/Yaml/StreamWriter.h"

using Quillory::Yaml::PlainScalar;
using Quillory::Yaml::StreamWriter;

namespace {

// Where a block value stands: what precedes it in the emitter's text, the column its indicator
// ends at and the indent of its folded lines.
struct Place {
  const char* name;
  std::string before;
  std::size_t column;
  std::size_t indent;
};

const std::vector<Place>& places() {
  static const std::vector<Place> all = {
      {"sequence entry", "k:\n-", 1, 2},
      {"first key of an entry", "k:\n- id:", 5, 4},
      {"later key of an entry", "k:\n- id: x\n  full-name:", 12, 4},
  };
  return all;
}

// The emitter's whole text for value at place.
std::string emitted(const Place& place, const std::string& value) {
  StreamWriter writer;
  writer.start_document();
  writer.start_mapping();
  writer.write_string("k");
  writer.start_sequence();
  if (place.column == 1) {
    writer.write_string(value);
  } else {
    writer.start_mapping();
    if (place.column == 12) {
      writer.write_key("id");
      writer.write_string("x");
      writer.write_key("full-name");
    } else {
      writer.write_key("id");
    }
    writer.write_string(value);
    writer.end_mapping();
  }
  writer.end_sequence();
  writer.end_mapping();
  return writer.end_document();
}

// Holds the quick form against the emitter's: the same verdict on plainness, and for a plain
// value the same bytes and the column it ends at.
void expect_as_emitted(const Place& place, const std::string& value) {
  const std::string text = emitted(place, value);
  // The emitter marks every value it does not write plain with the non-specific tag.
  const bool emitted_plain = text.compare(place.before.size(), 2, " !") != 0;
  ASSERT_EQ(PlainScalar::is_block_value(value), emitted_plain)
      << place.name << ": '" << value << "' -> " << text;
  if (!emitted_plain) return;
  std::string quick = place.before;
  const std::size_t column =
      PlainScalar::append_block_value(quick, value, place.column, place.indent);
  EXPECT_EQ(column, quick.size() - (quick.rfind('\n') + 1)) << place.name << ": '" << value << "'";
  quick += '\n';
  EXPECT_EQ(quick, text) << place.name << ": '" << value << "'";
}

TEST(YamlPlainScalar, WritesWhatTheEmitterWritesForATableOfValues) {
  const std::string words =
      "The Legend of a Very Long Title That Goes On And On Past The Width Of One Line";
  const std::vector<std::string> values = {
      "",
      "a",
      "Tetris (USA).gb",
      "null",
      "true",
      "yes",
      "~",
      "123",
      "-1.5e3",
      "0x1F",
      " lead",
      "trail ",
      "two  spaces",
      "a: b",
      "a:b",
      "a:",
      ":a",
      ":",
      "a #b",
      "a#b",
      "#a",
      "- a",
      "-a",
      "-",
      "? a",
      "?a",
      "?",
      "--- a",
      "--a",
      "...",
      "..a",
      "[a]",
      "a[b]",
      "{a}",
      "a, b",
      ",a",
      "&a",
      "*a",
      "!a",
      "a!b",
      "|a",
      ">a",
      "'a'",
      "it's",
      "\"a\"",
      "say \"hi\"",
      "%a",
      "@a",
      "`a",
      "back\\slash",
      "tab\there",
      "line\nbreak",
      "cr\rhere",
      "Pok\xc3\xa9mon",
      "Caf\xe9",
      "\xe2\x98\x85 Star",
      "\x7f",
      words,
      words + " (USA) (Rev 1) (Beta) [!]",
      words + words + words,
      std::string(300, 'x'),
      std::string(79, 'x') + " y",
      std::string(80, 'x') + " y",
      std::string(81, 'x') + " y",
      std::string(85, 'x') + "  y",
      std::string(85, 'x') + " y  z",
      std::string(85, 'x') + " " + std::string(85, 'y') + " z",
  };
  for (const auto& place : places())
    for (const auto& value : values) expect_as_emitted(place, value);
}

// Names made of the characters the emitter's rules turn on, and long runs of words, which the
// emitter folds.
TEST(YamlPlainScalar, WritesWhatTheEmitterWritesForMadeUpValues) {
  std::mt19937 random(25);
  const std::string alphabet = "ab :#-?.,'\"!&[]{}|>%@`~0\t\xc3\xa9";
  for (int i = 0; i < 4000; ++i) {
    std::string value;
    const std::size_t length = random() % 9;
    for (std::size_t j = 0; j < length; ++j) value += alphabet[random() % alphabet.size()];
    for (const auto& place : places()) expect_as_emitted(place, value);
  }
  for (int i = 0; i < 1000; ++i) {
    std::string value(1 + random() % 12, 'w');
    while (value.size() < 260) {
      value += std::string(1 + random() % 3, ' ');
      value += std::string(1 + random() % 12, static_cast<char>('a' + random() % 26));
    }
    for (const auto& place : places()) expect_as_emitted(place, value);
  }
}

}  // namespace
