/*
 * Drives libyaml's parser one raw event at a time and remembers where it stands. Each move parses
 * into a local event, hands it to current_, which frees the one before, and then updates the
 * document flag. The first parse error is stored as text and thrown; from then on the failed flag
 * stops further moves.
 */
#include "libquillory/Yaml/Events/EventParser.h"

#include <glib.h>

#include "libquillory/YamlError.h"

namespace Quillory::Yaml::Events {

namespace {

const char* or_null(const char* text) { return text ? text : "(null)"; }

}  // namespace

void EventParser::ParserDeleter::operator()(yaml_parser_t* parser) const {
  yaml_parser_delete(parser);
  g_free(parser);
}

EventParser::EventParser() : parser_(g_new0(yaml_parser_t, 1)) {
  // g_error ends the program, so no constructor goes on with a parser that failed to initialize.
  if (!yaml_parser_initialize(parser_.get())) g_error("EventParser: out of memory");
}

EventParser::EventParser(FILE* input) : EventParser() {
  if (input == nullptr) {
    g_critical("EventParser::EventParser: assertion 'input != NULL' failed");
    // libyaml needs some input before it can parse. With length 0, a refused stream reads as one
    // that holds no documents.
    yaml_parser_set_input_string(parser_.get(), reinterpret_cast<const unsigned char*>(""), 0);
    return;
  }
  yaml_parser_set_input_file(parser_.get(), input);
}

EventParser::EventParser(std::string_view yaml) : EventParser() {
  yaml_parser_set_input_string(parser_.get(), reinterpret_cast<const unsigned char*>(yaml.data()),
                               yaml.size());
}

EventParser::~EventParser() = default;

bool EventParser::get_stream_start_produced() const { return parser_->stream_start_produced != 0; }

bool EventParser::get_stream_end_produced() const { return parser_->stream_end_produced != 0; }

bool EventParser::move_next() {
  // The move that delivers the stream end still returns true; the one after it returns false.
  if (failed_ || parser_->stream_end_produced) return false;
  yaml_event_t next;
  if (!yaml_parser_parse(parser_.get(), &next)) {
    failed_ = true;
    // The message is built and kept before the throw, so later callers can fetch it through
    // get_failure().
    failure_ = failure_message();
    // Frees the event from before the failure, so get_current() no longer shows it.
    current_.take(next);
    throw YamlError(YamlError::PARSE, failure_);
  }
  current_.take(next);
  const auto type = current_.get().type;
  // The flag is already true while the document start is current, and already false while the
  // document end is. EventReader relies on this to tell whether it must move on to reach a
  // document.
  if (type == YAML_DOCUMENT_START_EVENT && !in_document_) {
    in_document_ = true;
  } else if (type == YAML_DOCUMENT_END_EVENT && in_document_) {
    in_document_ = false;
  }
  return true;
}

void EventParser::ensure_stream_start() {
  if (!parser_->stream_start_produced) move_next();
}

std::string EventParser::failure_message() const {
  const auto& mark = parser_->problem_mark;
  // %u expects an unsigned int, so the size_t positions are narrowed first. Both buffers come from
  // GLib and are freed once the text is copied into result.
  char* where =
      g_strdup_printf("index:%u line:%u column:%u", static_cast<unsigned>(mark.index),
                      static_cast<unsigned>(mark.line), static_cast<unsigned>(mark.column));
  char* text = g_strdup_printf(
      "EventParser error: %s at %u(%s)\nError Context: '%s'", or_null(parser_->problem),
      static_cast<unsigned>(parser_->problem_offset), where, or_null(parser_->context));
  std::string result(text);
  g_free(text);
  g_free(where);
  return result;
}

Mark EventParser::get_context_mark() const { return Mark::from_raw(parser_->context_mark); }

const char* EventParser::get_context() const { return parser_->context; }

}  // namespace Quillory::Yaml::Events
