/*
 * Turns event objects into YAML text through one libyaml emitter. The public constructors first
 * run the private one, which allocates and initializes the emitter, and then attach the output.
 * emit converts an event to its raw form and passes it to emit_raw, which hands it to libyaml and
 * notes when the stream has started. That flag decides whether flush and the destructor may touch
 * libyaml's buffer.
 */
#include "libquillory/Yaml/Events/EventEmitter.h"

#include <glib.h>
#include <yaml.h>

#include "libquillory/Yaml/Events/Event.h"
#include "libquillory/YamlError.h"

namespace Quillory::Yaml::Events {

namespace {

// libyaml calls this with each buffer it writes out; data is the caller's string, and returning 1
// reports success.
int append_to_string(void* data, unsigned char* buffer, size_t size) {
  static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), size);
  return 1;
}

int discard(void*, unsigned char*, size_t) { return 1; }

}  // namespace

// yaml_emitter_delete frees only what the emitter holds. The struct itself came from g_new0, so
// g_free has to follow.
void EventEmitter::EmitterDeleter::operator()(yaml_emitter_s* emitter) const {
  yaml_emitter_delete(emitter);
  g_free(emitter);
}

EventEmitter::EventEmitter() : emitter_(g_new0(yaml_emitter_t, 1)) {
  if (!yaml_emitter_initialize(emitter_.get())) g_error("EventEmitter: out of memory");
}

EventEmitter::EventEmitter(FILE* output) : EventEmitter() {
  if (output == nullptr) {
    g_critical("EventEmitter::EventEmitter: assertion 'output != NULL' failed");
    // libyaml needs a write handler before it can emit, so a refused stream gets one that accepts
    // the text and drops it.
    yaml_emitter_set_output(emitter_.get(), discard, nullptr);
    return;
  }
  yaml_emitter_set_output_file(emitter_.get(), output);
}

EventEmitter::EventEmitter(std::string& sb) : EventEmitter() {
  sb_ = &sb;
  yaml_emitter_set_output(emitter_.get(), append_to_string, sb_);
}

EventEmitter::~EventEmitter() {
  // The result is ignored because a destructor must not throw. Call flush() beforehand to learn of
  // a failed write.
  if (stream_started_) yaml_emitter_flush(emitter_.get());
  sb_ = nullptr;
}

void EventEmitter::emit(const Event& event) {
  yaml_event_t raw;
  event.create_raw_event(raw);
  emit_raw(raw);
}

void EventEmitter::emit_raw(yaml_event_s& raw) {
  // Read before the emit, because raw belongs to libyaml afterwards. The flag itself is set only
  // once libyaml has accepted the event.
  const bool is_stream_start = raw.type == YAML_STREAM_START_EVENT;
  if (!yaml_emitter_emit(emitter_.get(), &raw)) fail();
  if (is_stream_start) stream_started_ = true;
}

void EventEmitter::flush() {
  if (!stream_started_) return;
  if (!yaml_emitter_flush(emitter_.get())) fail();
}

void EventEmitter::fail() const {
  const char* problem = emitter_->problem ? emitter_->problem : "(null)";
  throw YamlError(YamlError::EMIT, Glib::ustring("EventEmitter error: ") + problem);
}

void EventEmitter::set_canonical(bool canonical) {
  yaml_emitter_set_canonical(emitter_.get(), canonical);
}

void EventEmitter::set_indent(int indent) { yaml_emitter_set_indent(emitter_.get(), indent); }

void EventEmitter::set_width(int width) { yaml_emitter_set_width(emitter_.get(), width); }

void EventEmitter::set_unicode(bool unicode) { yaml_emitter_set_unicode(emitter_.get(), unicode); }

void EventEmitter::set_break(BreakType line_break) {
  yaml_emitter_set_break(emitter_.get(), static_cast<yaml_break_t>(line_break));
}

void EventEmitter::set_encoding(EncodingType encoding) {
  yaml_emitter_set_encoding(emitter_.get(), static_cast<yaml_encoding_t>(encoding));
}

}  // namespace Quillory::Yaml::Events
