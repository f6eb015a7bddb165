#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "libquillory/Yaml/Events/BreakType.h"
#include "libquillory/Yaml/Events/EncodingType.h"

struct yaml_emitter_s;
struct yaml_event_s;

namespace Quillory::Yaml::Events {

class Event;

// One libyaml emitter writing to an open stream or appending to a string. Its settings are
// libyaml's defaults unless a setter changes them before the first event; those defaults are
// the file format.
class EventEmitter {
 public:
  // The stream stays the caller's. A null stream is refused with a critical message; the text
  // is then dropped.
  explicit EventEmitter(FILE* output);
  // The caller keeps sb alive until the emitter is destroyed, which may still append to it.
  explicit EventEmitter(std::string& sb);
  // Flushes what libyaml holds, but only once a stream has been started: libyaml cannot flush
  // before it knows the encoding.
  ~EventEmitter();
  EventEmitter(const EventEmitter&) = delete;
  EventEmitter& operator=(const EventEmitter&) = delete;

  // Throws YamlError EMIT ("EventEmitter error: ...") when libyaml refuses the event, at this
  // emit or, because libyaml looks ahead, at a later one. After a failure every emit fails.
  void emit(const Event& event);
  // The same for an event already in libyaml's form; libyaml owns raw afterwards, whatever the
  // outcome.
  void emit_raw(yaml_event_s& raw);
  // Writes out everything libyaml holds; does nothing before a stream start.
  void flush();

  bool get_stream_started() const { return stream_started_; }

  void set_canonical(bool canonical);
  void set_indent(int indent);
  void set_width(int width);
  void set_unicode(bool unicode);
  void set_break(BreakType line_break);
  void set_encoding(EncodingType encoding);

 private:
  struct EmitterDeleter {
    void operator()(yaml_emitter_s* emitter) const;
  };

  EventEmitter();
  [[noreturn]] void fail() const;

  std::unique_ptr<yaml_emitter_s, EmitterDeleter> emitter_;
  std::string* sb_ = nullptr;
  bool stream_started_ = false;
};

}  // namespace Quillory::Yaml::Events
