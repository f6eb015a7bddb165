/*
 * Presents libyaml's raw events as shared event objects. move_next advances the EventParser and
 * then converts its raw event into a new object, so the parser and current_ stay in step as long
 * as each move goes through it. The ensure methods build on one another, from stream start to
 * document start to the first content event, and move only when the reader is not there yet. An
 * event handed out earlier stays valid after later moves, because the caller shares its ownership.
 */
#include "libquillory/Yaml/Events/EventReader.h"

#include <glib.h>

#include <utility>

#include "libquillory/Yaml/Events/AnchorAlias.h"
#include "libquillory/Yaml/Events/DocumentEnd.h"
#include "libquillory/Yaml/Events/DocumentStart.h"
#include "libquillory/Yaml/Events/EmptyEvent.h"
#include "libquillory/Yaml/Events/EventParser.h"
#include "libquillory/Yaml/Events/MappingEnd.h"
#include "libquillory/Yaml/Events/MappingStart.h"
#include "libquillory/Yaml/Events/Scalar.h"
#include "libquillory/Yaml/Events/SequenceEnd.h"
#include "libquillory/Yaml/Events/SequenceStart.h"
#include "libquillory/Yaml/Events/StreamEnd.h"
#include "libquillory/Yaml/Events/StreamStart.h"
#include "libquillory/YamlError.h"

namespace Quillory::Yaml::Events {

namespace {

// Picks the class by raw type, so each from_raw factory gets the type it checks for and does not
// return null here. A type without a case falls through to an EmptyEvent, which keeps current_
// non-null.
std::shared_ptr<Event> event_from_raw(const yaml_event_t& raw) {
  switch (raw.type) {
    case YAML_STREAM_START_EVENT:
      return StreamStart::from_raw(raw);
    case YAML_STREAM_END_EVENT:
      return StreamEnd::from_raw(raw);
    case YAML_DOCUMENT_START_EVENT:
      return DocumentStart::from_raw(raw);
    case YAML_DOCUMENT_END_EVENT:
      return DocumentEnd::from_raw(raw);
    case YAML_ALIAS_EVENT:
      return AnchorAlias::from_raw(raw);
    case YAML_SCALAR_EVENT:
      return Scalar::from_raw(raw);
    case YAML_SEQUENCE_START_EVENT:
      return SequenceStart::from_raw(raw);
    case YAML_SEQUENCE_END_EVENT:
      return SequenceEnd::from_raw(raw);
    case YAML_MAPPING_START_EVENT:
      return MappingStart::from_raw(raw);
    case YAML_MAPPING_END_EVENT:
      return MappingEnd::from_raw(raw);
    case YAML_NO_EVENT:
      break;
  }
  return std::make_shared<EmptyEvent>();
}

}  // namespace

EventReader::EventReader(FILE* input)
    : parser_(std::make_unique<EventParser>(input)), current_(std::make_shared<EmptyEvent>()) {}

EventReader::EventReader(std::string yaml)
    : text_(std::move(yaml)),
      parser_(std::make_unique<EventParser>(text_)),
      current_(std::make_shared<EmptyEvent>()) {}

EventReader::~EventReader() = default;

bool EventReader::move_next() {
  // The parser throws before current_ is assigned, so a failed move leaves the previous event
  // object in place.
  if (!parser_->move_next()) return false;
  current_ = event_from_raw(parser_->get_current());
  return true;
}

void EventReader::ensure_stream_start() {
  // Goes through the reader's own move_next, not the parser's ensure_stream_start, which would
  // advance the parser and leave current_ behind.
  if (!parser_->get_stream_start_produced()) move_next();
}

void EventReader::ensure_document_start() {
  ensure_stream_start();
  // On a new reader this goes from stream start to document start. On a document end it reaches
  // the next document start or the stream end, and the latter throws below. Inside a document
  // nothing moves.
  if (!parser_->get_in_document()) move_next();
  if (parser_->get_current().type != YAML_DOCUMENT_START_EVENT && !parser_->get_in_document()) {
    throw YamlError(YamlError::PARSE, "Expected document start, got end of stream");
  }
}

void EventReader::ensure_document_context() {
  ensure_document_start();
  // Only a document start is stepped over; a reader already deeper in the document stays where it
  // is.
  if (parser_->get_current().type == YAML_DOCUMENT_START_EVENT) move_next();
}

void EventReader::skip() {
  ensure_stream_start();
  int depth = 0;
  do {
    // Read before the move, which replaces current_. For the sequence [a, b] the increases are 1,
    // 0, 0 and -1, so depth runs 1, 1, 1, 0 and the reader stops on the event after the sequence
    // end. A lone scalar adds 0 and takes a single move.
    const int increase = current_->get_nesting_increase();
    const bool moved = move_next();
    depth += increase;
    // Past the stream end, or after a failure, nothing moves any more.
    if (!moved) break;
  } while (depth >= 1);
}

void EventReader::throw_unexpected(const char* expected) const {
  const Mark mark = parser_->get_context_mark();
  char* where = g_strdup_printf(
      "index:%u line:%u column:%u", static_cast<unsigned>(mark.get_index()),
      static_cast<unsigned>(mark.get_line()), static_cast<unsigned>(mark.get_column()));
  const char* context = parser_->get_context();
  char* text = g_strdup_printf("Expected '%s' got '%s' (%s)\nContext: '%s'", expected,
                               current_->get_type_name(), where, context ? context : "(null)");
  // Copies the text so that both GLib buffers can be freed before the throw leaves the function.
  Glib::ustring message(text);
  g_free(text);
  g_free(where);
  throw YamlError(YamlError::UNEXPECTED_EVENT, message);
}

}  // namespace Quillory::Yaml::Events
