/*
 * Feeds libyaml events to an emitter that appends to text_, one event for each call, so the caller
 * must nest the start and end calls properly. In a mapping, each key is followed by its value: a
 * string, a mapping or a sequence. The text is complete only once end_document() has flushed the
 * emitter.
 */
#include "libquillory/Yaml/StreamWriter.h"

#include <yaml.h>

#include <optional>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/Events/DocumentEnd.h"
#include "libquillory/Yaml/Events/DocumentStart.h"
#include "libquillory/Yaml/Events/EventEmitter.h"
#include "libquillory/Yaml/Events/StreamStart.h"
#include "libquillory/Yaml/ScalarNode.h"

namespace Quillory::Yaml {

StreamWriter::StreamWriter() : emitter_(std::make_unique<Events::EventEmitter>(text_)) {}

StreamWriter::~StreamWriter() = default;

void StreamWriter::start_document() {
  emitter_->emit(Events::StreamStart(Events::EncodingType::ANY_ENCODING));
  emitter_->emit(Events::DocumentStart(std::nullopt, {}, true));
}

std::string StreamWriter::end_document() {
  emitter_->emit(Events::DocumentEnd(true));
  // Flushed before the move, so that nothing the emitter still buffers misses text_. The move is
  // spelled out because a member is not moved by a plain return.
  emitter_->flush();
  return std::move(text_);
}

void StreamWriter::start_mapping() {
  yaml_event_t raw;
  // No anchor and no tag; the 1 marks the tag as implicit.
  yaml_mapping_start_event_initialize(&raw, nullptr, nullptr, 1, YAML_ANY_MAPPING_STYLE);
  emitter_->emit_raw(raw);
}

void StreamWriter::end_mapping() {
  yaml_event_t raw;
  yaml_mapping_end_event_initialize(&raw);
  emitter_->emit_raw(raw);
}

void StreamWriter::start_sequence() {
  yaml_event_t raw;
  yaml_sequence_start_event_initialize(&raw, nullptr, nullptr, 1, YAML_ANY_SEQUENCE_STYLE);
  emitter_->emit_raw(raw);
}

void StreamWriter::end_sequence() {
  yaml_event_t raw;
  yaml_sequence_end_event_initialize(&raw);
  emitter_->emit_raw(raw);
}

void StreamWriter::write_string(const std::string& value) {
  // Built once and deliberately never freed, so strings do not each rebuild the tag and it stays
  // valid during exit.
  static const auto* tag = new std::optional<std::string>(Constants::Tag::get_STR());
  yaml_event_t raw;
  ScalarNode::create_raw_event(raw, std::nullopt, *tag, value, true, false, ScalarStyle::ANY);
  emitter_->emit_raw(raw);
}

void StreamWriter::write_key(const std::string& key) {
  yaml_event_t raw;
  ScalarNode::create_raw_event(raw, std::nullopt, std::nullopt, key, true, false, ScalarStyle::ANY);
  emitter_->emit_raw(raw);
}

}  // namespace Quillory::Yaml
