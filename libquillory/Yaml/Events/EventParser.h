#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "libquillory/Yaml/Events/Mark.h"
#include "libquillory/Yaml/Events/RawEvent.h"

namespace Quillory::Yaml::Events {

// The parsing core of the event and document readers: one libyaml parser, its current raw
// event, and whether the current document has been entered.
class EventParser {
 public:
  explicit EventParser(FILE* input);
  // Not copied: the caller keeps the text alive and unchanged.
  explicit EventParser(std::string_view yaml);
  ~EventParser();
  EventParser(const EventParser&) = delete;
  EventParser& operator=(const EventParser&) = delete;

  // Moves to the next raw event. False past the stream end and after a failure; the failure
  // itself throws YamlError PARSE. libyaml would go on producing empty events after a failure,
  // which keeps a read loop running for ever.
  bool move_next();
  void ensure_stream_start();

  const yaml_event_t& get_current() const { return current_.get(); }
  yaml_event_t& get_current() { return current_.get(); }
  bool get_in_document() const { return in_document_; }
  bool get_stream_start_produced() const;
  bool get_stream_end_produced() const;

  bool get_failed() const { return failed_; }
  // The message of the failure, for readers that report it again on every later call.
  const std::string& get_failure() const { return failure_; }

  Mark get_context_mark() const;
  const char* get_context() const;

 private:
  struct ParserDeleter {
    void operator()(yaml_parser_t* parser) const;
  };

  EventParser();
  std::string failure_message() const;

  std::unique_ptr<yaml_parser_t, ParserDeleter> parser_;
  RawEvent current_;
  bool in_document_ = false;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace Quillory::Yaml::Events
