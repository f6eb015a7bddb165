/*
 * Keeps a cursor on the parser's current event: advance() fetches an event and sorts it into
 * kind_, and the other methods work from that kind. depth_ is changed in next() before advance()
 * runs, so the depth check there already sees the new event's level. A caller starts the document,
 * walks the root with next() or skip() until END, then ends the document.
 */
#include "libquillory/Yaml/StreamReader.h"

#include <yaml.h>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/Events/EventParser.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/YamlError.h"

namespace Quillory::Yaml {

StreamReader::StreamReader(std::string_view yaml)
    : parser_(std::make_unique<Events::EventParser>(yaml)) {}

// Defined here because unique_ptr needs the complete EventParser, which the header only
// forward-declares.
StreamReader::~StreamReader() = default;

void StreamReader::start_document() {
  parser_->ensure_stream_start();
  if (!parser_->get_in_document()) parser_->move_next();
  if (parser_->get_current().type != YAML_DOCUMENT_START_EVENT) {
    throw YamlError(YamlError::PARSE, "Expected document start, got end of stream");
  }
  depth_ = 0;
  advance();
}

void StreamReader::end_document() { advance(); }

// libyaml's parser only produces well-formed streams, so running out of events inside a
// document cannot happen; it is refused rather than looped on.
void StreamReader::advance() {
  if (!parser_->move_next()) throw YamlError(YamlError::PARSE, "Unexpected end of stream");
  switch (parser_->get_current().type) {
    case YAML_SCALAR_EVENT:
      kind_ = Kind::SCALAR;
      break;
    case YAML_SEQUENCE_START_EVENT:
      kind_ = Kind::SEQUENCE;
      break;
    case YAML_MAPPING_START_EVENT:
      kind_ = Kind::MAPPING;
      break;
    case YAML_SEQUENCE_END_EVENT:
    case YAML_MAPPING_END_EVENT:
    case YAML_DOCUMENT_END_EVENT:
    case YAML_DOCUMENT_START_EVENT:
    case YAML_STREAM_END_EVENT:
      // Returns before the depth check, since an END still counts its own collection: an empty one
      // inside MAX_DEPTH others is accepted, though its END sits at MAX_DEPTH + 1.
      kind_ = Kind::END;
      return;
    default:
      throw YamlError(YamlError::PARSE, "Expected scalar, mapping start, or sequence start");
  }
  if (depth_ > DocumentReader::MAX_DEPTH) {
    throw YamlError(YamlError::PARSE,
                    "Nesting deeper than " + std::to_string(DocumentReader::MAX_DEPTH) + " levels");
  }
}

// Valid only on a SCALAR, since the event's data is a union.
std::string StreamReader::get_scalar() const {
  const auto& scalar = parser_->get_current().data.scalar;
  if (scalar.tag != nullptr &&
      std::string_view(reinterpret_cast<const char*>(scalar.tag)) == Constants::Tag::get_BINARY()) {
    return ScalarNode::from_raw(parser_->get_current())->get_value();
  }
  return std::string(scalar.value ? reinterpret_cast<const char*>(scalar.value) : "");
}

bool StreamReader::is_null() const {
  const auto& scalar = parser_->get_current().data.scalar;
  return scalar.tag != nullptr &&
         std::string_view(reinterpret_cast<const char*>(scalar.tag)) == Constants::Tag::get_NULL();
}

void StreamReader::next() {
  if (kind_ == Kind::SEQUENCE || kind_ == Kind::MAPPING) {
    ++depth_;
  } else if (kind_ == Kind::END) {
    --depth_;
  }
  advance();
}

// Does nothing at END, so it cannot leave the enclosing collection. For [a, [b]] at depth 0 the
// events stand at depths 1, 1, 2, 2, 1, and the loop stops at 0, on whatever follows.
void StreamReader::skip() {
  if (kind_ == Kind::END) return;
  const int depth = depth_;
  do {
    next();
  } while (depth_ > depth);
}

}  // namespace Quillory::Yaml
