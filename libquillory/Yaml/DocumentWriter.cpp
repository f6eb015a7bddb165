/*
 * Walks a node tree and feeds its events to one emitter, which produces the text. The stream start
 * is sent with the first document and the stream end by the destructor, so several documents share
 * one stream. Each document becomes a start event, the events of its root in depth-first order,
 * and an end event.
 */
#include "libquillory/Yaml/DocumentWriter.h"

#include <glib.h>
#include <yaml.h>

#include "libquillory/Yaml/Events/DocumentEnd.h"
#include "libquillory/Yaml/Events/DocumentStart.h"
#include "libquillory/Yaml/Events/EventEmitter.h"
#include "libquillory/Yaml/Events/MappingEnd.h"
#include "libquillory/Yaml/Events/SequenceEnd.h"
#include "libquillory/Yaml/Events/StreamEnd.h"
#include "libquillory/Yaml/Events/StreamStart.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/SequenceNode.h"
#include "libquillory/YamlError.h"

namespace Quillory::Yaml {

namespace {

// Tells whether a node contributes no event; a missing node counts the same as one of kind NONE.
bool writes_nothing(const std::shared_ptr<Node>& node) {
  return !node || node->get_node_type() == NodeType::NONE;
}

}  // namespace

DocumentWriter::DocumentWriter(FILE* output, Events::EncodingType encoding)
    : emitter_(std::make_unique<Events::EventEmitter>(output)), encoding_(encoding) {}

DocumentWriter::DocumentWriter(std::string& sb, Events::EncodingType encoding)
    : emitter_(std::make_unique<Events::EventEmitter>(sb)), encoding_(encoding) {}

DocumentWriter::~DocumentWriter() {
  if (!stream_started_) return;
  // An exception leaving a destructor would end the program, so a YamlError from the stream end is
  // logged instead.
  try {
    emitter_->emit(Events::StreamEnd());
  } catch (const YamlError& error) {
    g_critical("DocumentWriter: uncaught error: %s (%s, %d)", error.what(),
               g_quark_to_string(YamlError::quark()), static_cast<int>(error.code()));
  }
}

void DocumentWriter::write_document(const Document& document) {
  if (!stream_started_) {
    emitter_->emit(Events::StreamStart(encoding_));
    // Set only once the emit has succeeded; if it throws, the destructor sends no stream end.
    stream_started_ = true;
  }
  emitter_->emit(*document.get_start_event());
  if (document.get_root()) {
    write_node(*document.get_root());
  } else {
    g_critical("DocumentWriter::write_document: assertion 'root != NULL' failed");
  }
  emitter_->emit(*document.get_end_event());
}

void DocumentWriter::flush() { emitter_->flush(); }

void DocumentWriter::write_node(const Node& node) {
  yaml_event_t raw;
  switch (node.get_node_type()) {
    case NodeType::SCALAR:
      node.create_raw_event(raw);
      emitter_->emit_raw(raw);
      break;
    case NodeType::SEQUENCE:
      node.create_raw_event(raw);
      emitter_->emit_raw(raw);
      // An item of kind NONE emits nothing and so disappears: the items a, NONE, b are written as
      // a sequence of two.
      for (const auto& item : static_cast<const SequenceNode&>(node).items()) {
        write_node(*item);
      }
      yaml_sequence_end_event_initialize(&raw);
      emitter_->emit_raw(raw);
      break;
    case NodeType::MAPPING:
      node.create_raw_event(raw);
      emitter_->emit_raw(raw);
      // Keys and values are told apart only by their alternation. With the pairs a: 1, NONE: 2 and
      // c: 3, writing the 2 alone would make it a key with c as its value.
      for (const auto& pair : static_cast<const MappingNode&>(node).pairs()) {
        // A key written alone would pair itself with the next key's value.
        if (writes_nothing(pair.key) || writes_nothing(pair.value)) {
          g_critical("DocumentWriter::write_node: a mapping pair without key or value is skipped");
          continue;
        }
        write_node(*pair.key);
        write_node(*pair.value);
      }
      yaml_mapping_end_event_initialize(&raw);
      emitter_->emit_raw(raw);
      break;
    case NodeType::NONE:
      break;
  }
}

std::string DocumentWriter::write_to_string(const Document& document) {
  std::string sb;
  std::string text;
  {
    // sb is declared outside this block because the writer's destructor may still append to it.
    DocumentWriter writer(sb);
    writer.write_document(document);
    // The emitter may hold text back until it is flushed, so sb is complete only after this.
    writer.flush();
    // The stream end written at destruction is not part of the text.
    text = std::move(sb);
  }
  return text;
}

}  // namespace Quillory::Yaml
