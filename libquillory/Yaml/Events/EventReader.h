#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "libquillory/Yaml/Events/Event.h"

namespace Quillory::Yaml::Events {

class EventParser;

// A pull parser over libyaml presenting the text as event objects, one current event at a time.
class EventReader {
 public:
  // The stream stays the caller's.
  explicit EventReader(FILE* input);
  // The reader keeps the text: a view of the caller's would dangle once a temporary is gone.
  explicit EventReader(std::string yaml);
  ~EventReader();
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  // An empty event before the first move; never null.
  const std::shared_ptr<Event>& get_current() const { return current_; }

  // True when it moved. False past the stream end, and on every move after a failure; the
  // failing move itself throws YamlError PARSE and leaves the current event as it was.
  bool move_next();

  void ensure_stream_start();
  // Throws YamlError PARSE when the stream holds no further document.
  void ensure_document_start();
  // Onto the first content event of the current document.
  void ensure_document_context();
  // Passes one whole node, or whatever the current event opens.
  void skip();

  // The current event as T, then moves on. A current event that is no T throws
  // YamlError UNEXPECTED_EVENT without moving. T may be a base class of the current event's.
  template <class T>
  std::shared_ptr<T> get() {
    ensure_stream_start();
    auto result = std::dynamic_pointer_cast<T>(current_);
    if (!result) throw_unexpected(T::type_name());
    move_next();
    return result;
  }

 private:
  [[noreturn]] void throw_unexpected(const char* expected) const;

  // Before the parser, which reads it until it is destroyed.
  std::string text_;
  std::unique_ptr<EventParser> parser_;
  std::shared_ptr<Event> current_;
};

}  // namespace Quillory::Yaml::Events
