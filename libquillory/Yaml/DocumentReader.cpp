/*
 * Turns the parser's event stream into node trees by recursive descent. The current event of
 * parser_ is the shared state, and each step leaves it on the first event not yet consumed: a
 * document's read begins at its start event and ends on the next document's start or the stream
 * end. The first YamlError is stored in failure_ and its message is thrown again by later calls.
 */
#include "libquillory/Yaml/DocumentReader.h"

#include <string>
#include <utility>

#include "libquillory/Yaml/Events/EventParser.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"
#include "libquillory/YamlError.h"

namespace Quillory::Yaml {

DocumentReader::DocumentReader(FILE* input)
    : parser_(std::make_unique<Events::EventParser>(input)) {}

// text_ is filled before parser_ because members are initialised in declaration order; the parser
// is given the member, not the moved-from argument.
DocumentReader::DocumentReader(std::string yaml)
    : text_(std::move(yaml)), parser_(std::make_unique<Events::EventParser>(text_)) {}

DocumentReader::~DocumentReader() = default;

void DocumentReader::check_not_failed() const {
  if (failure_) throw YamlError(YamlError::PARSE, *failure_);
}

// libyaml's parser only produces well-formed streams, so running out of events inside a
// document cannot happen; it is refused rather than looped on.
void DocumentReader::advance() {
  if (!parser_->move_next()) throw YamlError(YamlError::PARSE, "Unexpected end of stream");
}

// Expects the node's first event to be current and leaves the event after its last one current.
// Collections recurse with depth + 1 and the root has depth 0, so a node at depth 256 is still
// read and one at 257 throws.
std::shared_ptr<Node> DocumentReader::read_node(int depth) {
  if (depth > MAX_DEPTH) {
    throw YamlError(YamlError::PARSE,
                    "Nesting deeper than " + std::to_string(MAX_DEPTH) + " levels");
  }
  auto& raw = parser_->get_current();
  switch (raw.type) {
    case YAML_SCALAR_EVENT: {
      // raw refers to the parser's current event, so the node is built before advance() moves on.
      auto scalar = ScalarNode::from_raw(raw);
      advance();
      return scalar;
    }
    case YAML_SEQUENCE_START_EVENT: {
      auto sequence = SequenceNode::from_raw(raw);
      advance();
      while (parser_->get_current().type != YAML_SEQUENCE_END_EVENT) {
        sequence->add(read_node(depth + 1));
      }
      advance();
      return sequence;
    }
    case YAML_MAPPING_START_EVENT: {
      auto mapping = MappingNode::from_raw(raw);
      advance();
      while (parser_->get_current().type != YAML_MAPPING_END_EVENT) {
        // Separate statements fix the order: the key's events come before the value's.
        auto key = read_node(depth + 1);
        auto value = read_node(depth + 1);
        mapping->set(std::move(key), std::move(value));
      }
      advance();
      return mapping;
    }
    // An alias event ends up here too, so a document that uses aliases is refused.
    default:
      throw YamlError(YamlError::PARSE, "Expected scalar, mapping start, or sequence start");
  }
}

std::shared_ptr<Document> DocumentReader::read_document() {
  check_not_failed();
  try {
    return read_next_document();
  } catch (const YamlError& error) {
    failure_ = error.what();
    throw;
  }
}

std::shared_ptr<Document> DocumentReader::read_next_document() {
  parser_->ensure_stream_start();
  if (!parser_->get_in_document()) parser_->move_next();
  if (parser_->get_current().type != YAML_DOCUMENT_START_EVENT) {
    throw YamlError(YamlError::PARSE, "Expected document start, got end of stream");
  }
  const bool is_implicit = parser_->get_current().data.document_start.implicit != 0;
  advance();
  auto root = read_node(0);
  auto document = std::make_shared<Document>(std::move(root), is_implicit);
  // Onto the next document's start or the stream end; a failure there fails this read too.
  advance();
  return document;
}

std::vector<std::shared_ptr<Document>> DocumentReader::read_all_documents() {
  check_not_failed();
  // read_document() records its own failures; this block covers the steps before the first
  // document.
  try {
    parser_->ensure_stream_start();
    if (!parser_->get_in_document()) parser_->move_next();
  } catch (const YamlError& error) {
    failure_ = error.what();
    throw;
  }
  std::vector<std::shared_ptr<Document>> documents;
  while (parser_->get_current().type != YAML_STREAM_END_EVENT) {
    // If a later document fails, the exception discards those already collected.
    documents.push_back(read_document());
  }
  return documents;
}

}  // namespace Quillory::Yaml
